/*
 * Parses the priceType text anew on each call and stores no result, so a field overwritten later
 * is honoured.
 */
#include "frame/remote_config/TierData.h"

#include <optional>

#include "frame/remote_config/EnumMemberName.h"
#include "platform/log.h"

TierData::PriceType TierData::GetPriceType(Logger& log) const
{
    if (const std::optional<PriceType> parsed = ParseMemberName<PriceType>(priceType)) return *parsed;
    log.Error("Could not parse price type (" + priceType + "), using by_default value");
    return PriceType::by_default;
}
