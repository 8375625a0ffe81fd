/*
 * Builds a car's prices and unlock alternatives from one garage row and answers lookups over them.
 * The constructor reads the id and the challenges first, because the unlock tokens are turned into
 * requirements from those fields. Each unlock text becomes one alternative, and hard-currency and
 * video-token prices above zero add one each. The lookups walk the alternatives in that same order
 * and take the first match.
 */
#include "playerdata/CarConfig.h"

#include <charconv>
#include <cmath>
#include <string>

#include "frame/Conversor.h"
#include "frame/remote_config/EnumMemberName.h"
#include "platform/log.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/CurrencyReq.h"
#include "playerdata/HardCurrencyReq.h"
#include "playerdata/MetersReq.h"
#include "playerdata/VideoTokenReq.h"

namespace {
// The parts are views into the given text, which must outlive them. Empty parts are kept: "a,,b"
// gives three parts, and an empty text gives one empty part.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// Invariant float text: surrounding blanks, a sign, a decimal point and an exponent are allowed; anything
// else reads as 0, and milestones at 0 are skipped where milestones are built.
float ParseInvariantFloat(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes no leading plus, so it is dropped here. "+-5" keeps its plus and therefore
    // fails, instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The number must fill the whole text: "12.5" gives 12.5, while "12.5m" stops early and gives
    // 0. A value out of range gives 0 too.
    if (text.empty() || error != std::errc{} || stop != end) return 0.0f;
    return value;
}
}  // namespace

CarConfig::CarConfig() = default;

CarConfig::CarConfig(const ABTest_garage_config::CarConfigData& row, Logger& log)
{
    // An id that names no car leaves car_id at its default, car_000, and the rest of the row is
    // still read.
    if (const std::optional<CarID> car = ParseMemberName<CarID>(row.car_id)) car_id = *car;
    else log.Error("CheckInput_ID wasn't found");
    setToOwned = row.is_owned;
    isActive = row.is_active;
    garageOrder = row.garage_order;

    const std::vector<std::string_view> challenges = SplitAtCommas(row.challenge);
    // The list gets its full length before parsing, so entries not reached hold none. With three
    // texts of which the second is unknown, the result is the first challenge, none, none.
    challenge_list.assign(challenges.size(), ChallengeID::none);
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        const std::optional<ChallengeID> challenge = ParseMemberName<ChallengeID>(challenges[i]);
        if (!challenge) {
            log.Error("ChallengeID wasn't found");
            break;   // this entry and every later one stay none
        }
        challenge_list[i] = *challenge;
    }

    currencyPrice = row.currency_price;
    hardCurrencyPrice = row.hard_currency_price;
    videoTokenPrice = row.video_token_price;
    // An empty text leaves the optional unset, which tells a row without milestones from one whose
    // parts all read as 0.
    if (!row.milestone_meters.empty()) {
        milestone_meters.emplace();
        for (std::string_view part : SplitAtCommas(row.milestone_meters))
            milestone_meters->push_back(ParseInvariantFloat(part));
    }

    // The order of these four steps is the order in which the alternatives are evaluated, and that
    // evaluation carries a result from one to the next. They must follow the reading of
    // challenge_list and car_id.
    AddRequierement(row.unlock_1, row);
    AddRequierement(row.unlock_2, row);
    if (hardCurrencyPrice > 0) requirements.push_back({std::make_shared<HardCurrencyReq>(hardCurrencyPrice, row.car_id)});
    if (videoTokenPrice > 0) requirements.push_back({std::make_shared<VideoTokenReq>(videoTokenPrice, row.car_id)});
}

void CarConfig::AddRequierement(std::string_view tokens, const ABTest_garage_config::CarConfigData& row)
{
    if (tokens.empty()) return;
    std::vector<std::shared_ptr<Requirement>> alternative;
    for (std::string_view token : SplitAtCommas(tokens)) {
        if (token == "meters") {
            alternative.push_back(std::make_shared<MetersReq>(row.meters, row.car_id));
        } else if (token == "currency") {
            alternative.push_back(std::make_shared<CurrencyReq>(row.currency_price, row.car_id));
        } else if (token == "challenge") {
            // One "challenge" token adds a requirement for each listed challenge, so all of them
            // must be completed for the alternative to hold. Entries left at none are added as
            // well.
            for (ChallengeID challenge : challenge_list) alternative.push_back(std::make_shared<ChallengeReq>(challenge, car_id));
        }
    }
    requirements.push_back(std::move(alternative));   // an alternative of unknown tokens only is empty and never holds
}

int CarConfig::GetCurrencyToUnlock(RequirementType type) const
{
    // When several requirements share the type, the first in alternative order gives the value.
    for (const auto& alternative : requirements)
        for (const auto& requirement : alternative)
            if (requirement->requirementType == type) return requirement->valueToFinish;
    return -1;
}

int CarConfig::GetMetersToUnlock() const
{
    return GetCurrencyToUnlock(RequirementType::distance);
}

int CarConfig::GetDistanceToUnlock() const
{
    // Without a distance requirement the input is -1 metre, a small negative fraction of a display
    // unit, which truncation turns into 0.
    const float distance =
        DAREdovu::Utils::Conversor::FromMettersTotUnit(static_cast<float>(GetMetersToUnlock()), false, false);
    return static_cast<int>(std::trunc(distance));
}

const Requirement* CarConfig::GetChallengeReq(ChallengeType type) const
{
    for (const auto& alternative : requirements) {
        for (const auto& requirement : alternative) {
            // The type test must come before the cast, which is unchecked. The returned pointer
            // belongs to this config's requirements and must not outlive them.
            if (requirement->requirementType != RequirementType::challenge) continue;
            if (static_cast<const ChallengeReq&>(*requirement).type == type) return requirement.get();
        }
    }
    return nullptr;
}
