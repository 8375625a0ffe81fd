// The player's server region: the country table, the choice among the fleet's regions and the reading of the
// hosting service's reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/match/RegionUtility.h"

namespace {
const std::string kFallback = "fallback-id";

std::vector<Region> RegionUtilityTestFleet(const std::string& body)
{
    // A failed read is reported with its error and gives an empty fleet, so the caller's own
    // checks still run. ASSERT_TRUE cannot be used here because it returns without a value, and
    // this function returns one.
    std::string error;
    const auto rows = RegionUtility::ReadRows(body, error);
    EXPECT_TRUE(rows) << error;
    return rows ? RegionUtility::BuildRegions(*rows) : std::vector<Region>{};
}
}  // namespace

TEST(RegionUtility, TableSendsEveryListedCountryToEuropeWestAndLeavesTheOtherRegionsEmpty)
{
    const auto& table = RegionUtility::regionCountryPair();
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].first, "europe-west1");
    EXPECT_EQ(table[0].second.front(), "Croatia");
    EXPECT_EQ(table[7].first, "australia-southeast1");
    // The loop starts at 1 because row 0 is europe-west1, the one row with countries.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_TRUE(table[i].second.empty()) << table[i].first;
    // The reverse map holds one entry for each country. Equal sizes therefore mean that no country
    // is listed twice, since a duplicate would collapse into one key.
    EXPECT_EQ(RegionUtility::countryRegionPair().size(), table[0].second.size());
    for (const char* country : {"Japan", "Germany", "United States", "Australia", "Tokelau"})
        EXPECT_EQ(RegionUtility::countryRegionPair().at(country), "europe-west1") << country;
    // Country names are looked up by exact case.
    EXPECT_FALSE(RegionUtility::countryRegionPair().contains("germany"));
}

TEST(RegionUtility, GetRegionMatchesTheTableNameAmongTheFleetsRegions)
{
    // The second row spells its keys in other cases and carries an unknown field, and must still
    // be read. The third repeats the name under another id, so the expected "X" shows that the
    // first match wins.
    const std::vector<Region> fleet = RegionUtilityTestFleet(
        R"([{"MultiplayRegionId":"U","MultiplayRegionName":"us-east1","QoSRegionId":"q0"},
            {"multiplayregionid":"X","MULTIPLAYREGIONNAME":"europe-west1","qosRegionId":"q1","extra":7},
            {"MultiplayRegionId":"Y","MultiplayRegionName":"europe-west1","QoSRegionId":"q2"}])");
    const std::vector<Region> noEurope = RegionUtilityTestFleet(
        R"([{"MultiplayRegionId":"U","MultiplayRegionName":"us-east1","QoSRegionId":"q0"}])");
    const std::vector<Region> empty;
    // The regions are held by pointer so that a case can pass null, which gives a different result
    // from an empty list.
    struct Case {
        const char* country;
        const std::vector<Region>* regions;
        std::string name, id;
    };
    // There are three outcomes. A listed country whose region is in the fleet gets that region's
    // id. An unlisted country or a null list gives "Unknown" with "----". A listed country whose
    // region the fleet lacks keeps the table's name and takes the fallback id.
    for (const Case& c : std::vector<Case>{
             {"Germany", &fleet, "europe-west1", "X"},
             {"Japan", &fleet, "europe-west1", "X"},
             {"Atlantis", &fleet, "Unknown", "----"},
             {"germany", &fleet, "Unknown", "----"},
             {"Germany", nullptr, "Unknown", "----"},
             {"Germany", &empty, "europe-west1", kFallback},
             {"Germany", &noEurope, "europe-west1", kFallback},
         }) {
        SCOPED_TRACE(c.country);
        const Region region = RegionUtility::GetRegion(c.country, c.regions, kFallback);
        EXPECT_EQ(region.Name, c.name);
        EXPECT_EQ(region.ID, c.id);
        // The ping and loss are fixed values, not measurements. The QoS list is empty even for
        // "X", whose fleet row has "q1", so the result is a fresh record and not the fleet's own
        // entry.
        EXPECT_EQ(region.averagePingMS, 50);
        EXPECT_EQ(region.packetLossPercent, 0);
        EXPECT_TRUE(region.QoSRegionIds.empty());
    }
}

TEST(RegionUtility, RowsOfOneRegionIdMakeOneRegionWithTheirQoSIdsInOrder)
{
    // The two rows of "A" are split by "B", so grouping has to go by id and not by neighbouring
    // rows. Regions keep the order in which their ids first appear, and the name of the first row
    // stands.
    const std::vector<Region> fleet = RegionUtilityTestFleet(
        R"([{"MultiplayRegionId":"A","MultiplayRegionName":"europe-west1","QoSRegionId":"Q1"},
            {"MultiplayRegionId":"B","MultiplayRegionName":"us-west1","QoSRegionId":"Q3"},
            {"MultiplayRegionId":"A","MultiplayRegionName":"ignored","QoSRegionId":"Q2"}])");
    ASSERT_EQ(fleet.size(), 2u);
    EXPECT_EQ(fleet[0].ID, "A");
    EXPECT_EQ(fleet[0].Name, "europe-west1");
    EXPECT_EQ(fleet[0].QoSRegionIds, (std::vector<std::string>{"Q1", "Q2"}));
    EXPECT_EQ(fleet[1].QoSRegionIds, (std::vector<std::string>{"Q3"}));
}

TEST(RegionUtility, ReplyThatIsNotABoundedJsonArrayGivesNoRows)
{
    // Apart from its length this is a valid empty array: spaces between brackets, two bytes over
    // the limit. It is refused for its size alone.
    const std::string huge = "[" + std::string(RegionUtility::kMaxReplyBytes, ' ') + "]";
    for (const std::string& body : {std::string(R"({"MultiplayRegionId":"A"})"), std::string("not json"),
                                    std::string("\"text\""), std::string(""), huge}) {
        // The trace is cut to 40 characters so that a failure does not print the whole oversized
        // body.
        SCOPED_TRACE(body.substr(0, 40));
        std::string error;
        EXPECT_FALSE(RegionUtility::ReadRows(body, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Inside a valid array a bad element does not fail the reply. The number 7 still counts as a
    // row, and an id that is not a string is read as empty.
    const auto rows = RegionUtility::ReadRows(R"([7, {"MultiplayRegionId": 3}])", error);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1].MultiplayRegionId, "");
}
