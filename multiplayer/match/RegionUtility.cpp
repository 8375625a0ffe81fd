/*
 * Chooses a hosting region for a player's country from a built-in table and the hosting service's
 * reply. ReadRows turns the reply's JSON into rows, BuildRegions groups those rows by region id,
 * and GetRegion looks up the country's region name and finds it among the groups. The table is
 * written as region to countries and inverted once for lookup by country. Those two static tables
 * are the only state kept here; failures come back as an empty optional with a reason, or as a
 * placeholder region.
 */
#include "multiplayer/match/RegionUtility.h"

#include <algorithm>

#include "platform/json.h"

namespace {
// The countries listed under "europe-west1". Despite the name they cover Africa, Asia, the
// Americas and Oceania too, and as the other regions list none, each country known to the table
// leads to "europe-west1". Spelling matters, since lookups compare the whole string exactly.
std::vector<std::string> RegionUtilityEuropeCountries()
{
    return {
        "Croatia", "Poland", "Lithuania", "Austria", "Vatican City", "Malta", "Liechtenstein", "Faroe Islands",
        "Albania", "Estonia", "Sweden", "Guernsey", "Bulgaria", "North Macedonia", "Bosnia and Herzegovina",
        "San Marino", "Jersey", "Italy", "Latvia", "Iceland", "Kosovo", "Czechia", "Montenegro", "France", "Norway",
        "Cyprus", "Russia", "Monaco", "Belarus", "Spain", "Luxembourg", "Svalbard and Jan Mayen", "United Kingdom",
        "Slovenia", "Portugal", "Ukraine", "Finland", "Gibraltar", "Ireland", "Isle of Man", "Denmark", "Moldova",
        "Hungary", "Romania", "Belgium", "Slovakia", "Switzerland", "Germany", "Serbia", "Greece", "Andorra",
        "Netherlands", "Cameroon", "Ivory Coast", "Namibia", "Seychelles", "Tunisia", "Libya", "Morocco",
        "South Africa", "Cabo Verde", "Benin", "Mauritius", "Burkina Faso", "Mauritania", "Niger", "Kenya", "Chad",
        "Comoros", "Liberia", "Somalia", "Eswatini", "Lesotho", "Mozambique", "Mayotte", "Equatorial Guinea",
        "Zambia", "Angola", "Togo", "Malawi", "Gabon", "DR Congo", "Rwanda", "Sudan", "Uganda", "South Sudan",
        "Saint Helena", "Zimbabwe", "Burundi", "Botswana", "Sierra Leone", "Western Sahara", "Tanzania", "Djibouti",
        "Senegal", "Guinea", "Egypt", "Congo Republic", "Guinea-Bissau", "The Gambia", "Central African Republic",
        "Mali", "Eritrea", "Madagascar", "Algeria", "Ethiopia", "Ghana", "Nigeria", "French Southern Territories",
        "South Georgia and South Sandwich Islands", "Heard and McDonald Islands", "Bouvet Island", "Antarctica",
        "Armenia", "Cocos (Keeling) Islands", "Laos", "Mongolia", "Japan", "Bhutan", "Iran", "Georgia", "Uzbekistan",
        "Taiwan", "Singapore", "South Korea", "Yemen", "Saudi Arabia", "North Korea", "Cambodia", "Kazakhstan",
        "India", "Myanmar", "Oman", "Philippines", "Bahrain", "Maldives", "Macao", "Kuwait", "Malaysia", "Nepal",
        "Afghanistan", "Israel", "Indonesia", "Pakistan", "Hong Kong", "Vietnam", "Palestine", "Tajikistan", "Qatar",
        "British Indian Ocean Territory", "Bangladesh", "Syria", "Sri Lanka", "Kyrgyzstan", "Lebanon", "China",
        "Thailand", "Brunei", "Azerbaijan", "Iraq", "Turkmenistan", "Turkey", "Jordan", "United Arab Emirates",
        "United States", "Anguilla", "Honduras", "Antigua and Barbuda", "Grenada", "Dominican Republic",
        "El Salvador", "Puerto Rico", "Costa Rica", "Saint Pierre and Miquelon", "Dominica",
        "British Virgin Islands", "Haiti", "Trinidad and Tobago", "Montserrat", "Sint Maarten", "Panama", "Canada",
        "Aruba", "Greenland", "Bahamas", "Mexico", "Saint Martin", "Nicaragua", "St Vincent and Grenadines",
        "Jamaica", "Cuba", "Bermuda", "Guatemala", "Cayman Islands", "Martinique", "Turks and Caicos Islands",
        "U.S. Virgin Islands", "Saint Lucia", "Barbados", "Belize", "St Kitts and Nevis", "Guadeloupe",
        "Bonaire, Sint Eustatius, and Saba", "Bolivia", "Falkland Islands", "Chile", "Ecuador", "Suriname",
        "Uruguay", "Peru", "Guyana", "French Guiana", "Venezuela", "Argentina", "Brazil", "Colombia", "Paraguay",
        "Nauru", "New Zealand", "Kiribati", "Fiji", "Northern Mariana Islands", "Vanuatu", "Papua New Guinea",
        "French Polynesia", "Micronesia", "American Samoa", "Tonga", "New Caledonia", "Palau", "Wallis and Futuna",
        "Marshall Islands", "Norfolk Island", "Solomon Islands", "Guam", "Tuvalu", "Christmas Island", "Timor-Leste",
        "Australia", "Cook Islands", "Samoa", "Niue", "Pitcairn Islands", "U.S. Outlying Islands", "Tokelau",
        // Stored with U+FFFD in place of the accented letter, as the table has always held them.
        "S\uFFFDo Tome and Principe", "\uFFFDland", "R\uFFFDunion", "Cura\uFFFDao", "Saint Barth\uFFFDlemy",
    };
}

// Reads one text member of a row. A missing member or one that is not a string gives "", so an
// incomplete row is kept with blanks and does not fail the whole reply.
std::string RegionUtilityMember(const JsonValue& row, std::string_view name)
{
    const JsonValue* member = row.Find(name, true);
    return member && member->type() == JsonValue::Type::String ? member->AsString() : std::string();
}
}  // namespace

const std::vector<std::pair<std::string, std::vector<std::string>>>& RegionUtility::regionCountryPair()
{
    // Built on the first call and shared by reference afterwards. A region with an empty list adds
    // nothing to the inverse table; to send a country elsewhere, move its name from the first list
    // to that region's, so that it stands in one list only.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> table{
        {"europe-west1", RegionUtilityEuropeCountries()},
        {"us-central1", {}},
        {"us-east1", {}},
        {"us-west1", {}},
        {"asia-northeast1", {}},
        {"asia-southeast1", {}},
        {"asia-east1", {}},
        {"australia-southeast1", {}},
    };
    return table;
}

// The inverse of regionCountryPair, built on first use by walking it in table order. A country
// listed under two regions would end with the later one, because the assignment overwrites the
// earlier entry.
const std::unordered_map<std::string, std::string>& RegionUtility::countryRegionPair()
{
    static const std::unordered_map<std::string, std::string> inverse = [] {
        std::unordered_map<std::string, std::string> map;
        for (const auto& [region, countries] : regionCountryPair())
            for (const std::string& country : countries) map[country] = region;
        return map;
    }();
    return inverse;
}

// Goes from country to region name through the table, then from name to id through the offered
// regions. With "Japan" the name is "europe-west1"; if the list has a region of that name with id
// "r7", the result is "europe-west1" with "r7", otherwise the same name with fallbackRegionId. The
// result keeps the default latency and loss, and its QoSRegionIds stay empty even when the matched
// region has some.
Region RegionUtility::GetRegion(const std::string& country, const std::vector<Region>* regions,
                                const std::string& fallbackRegionId)
{
    Region result{.Name = "Unknown", .ID = "----"};
    const auto found = countryRegionPair().find(country);
    // The placeholder also covers a null list. An empty list is different: a known country then
    // finds no match and gets the fallback id.
    if (found == countryRegionPair().end() || !regions) return result;
    const std::string& name = found->second;
    // Names compare exactly, and the first region with the name wins if two ids share it.
    const auto match = std::find_if(regions->begin(), regions->end(), [&](const Region& r) { return r.Name == name; });
    if (match == regions->end()) return Region{.Name = "europe-west1", .ID = fallbackRegionId};
    result.Name = name;
    result.ID = match->ID;
    return result;
}

// Checks the size, then the JSON, then that the top level is an array, and stops at the first
// failure with its reason in error. On success error is left as it was, so callers must test the
// returned optional. An empty array is a success with no rows.
std::optional<std::vector<MultiplayQoSRegions>> RegionUtility::ReadRows(std::string_view body, std::string& error)
{
    // Checked before parsing, so an oversized body costs no parsing work.
    if (body.size() > kMaxReplyBytes) {
        error = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
        return std::nullopt;
    }
    const JsonParse parsed = JsonValue::Parse(body, {.maxBytes = kMaxReplyBytes, .maxDepth = 8});
    if (!parsed.value) {
        error = "reply is not JSON: " + parsed.error;
        return std::nullopt;
    }
    if (parsed.value->type() != JsonValue::Type::Array) {
        error = "reply is not a list of regions";
        return std::nullopt;
    }
    std::vector<MultiplayQoSRegions> rows;
    for (const JsonValue& row : parsed.value->AsArray())
        rows.push_back({.MultiplayRegionId = RegionUtilityMember(row, "MultiplayRegionId"),
                        .MultiplayRegionName = RegionUtilityMember(row, "MultiplayRegionName"),
                        .QoSRegionId = RegionUtilityMember(row, "QoSRegionId")});
    return rows;
}

// Groups rows by region id, keeping the order in which ids first appear. Rows (A, q1), (B, q2),
// (A, q3) give A with q1 and q3, then B with q2. The name comes from the first row of an id; a
// different name in a later row is ignored. Rows without an id share the id "" and so fall into
// one region.
std::vector<Region> RegionUtility::BuildRegions(const std::vector<MultiplayQoSRegions>& rows)
{
    std::vector<Region> regions;
    for (const MultiplayQoSRegions& row : rows) {
        auto region = std::find_if(regions.begin(), regions.end(),
                                   [&](const Region& r) { return r.ID == row.MultiplayRegionId; });
        // Inserting may move the vector's storage, so the iterator is replaced by the one insert
        // returns before it is used below.
        if (region == regions.end())
            region = regions.insert(regions.end(),
                                    Region{.Name = row.MultiplayRegionName, .ID = row.MultiplayRegionId});
        region->QoSRegionIds.push_back(row.QoSRegionId);
    }
    return regions;
}
