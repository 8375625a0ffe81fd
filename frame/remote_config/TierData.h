// The price tier of customisation items: how an item of the tier is paid and its two prices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/enum_names.h"

class Logger;

struct TierData {
    enum class PriceType : int {
        by_default = 0,
        currency = 1,
        currency_or_video = 2,
        vip = 3,
        iap = 4,
        currency_or_hard = 5,
        hard = 6
    };

    std::int32_t ID = 0;
    std::string tierName;
    std::string priceType;
    std::int32_t price1 = 0;
    std::int32_t price2 = 0;

    // An unknown name is logged and read as by_default.
    PriceType GetPriceType(Logger& log) const;

    template <class V>
    void Fields(V& v)
    {
        v("ID", ID);
        v("tierName", tierName);
        v("priceType", priceType);
        v("price1", price1);
        v("price2", price2);
    }
};

template <>
struct EnumNames<TierData::PriceType> {
    static constexpr std::pair<TierData::PriceType, std::string_view> kNames[] = {
        {TierData::PriceType::by_default, "by_default"},
        {TierData::PriceType::currency, "currency"},
        {TierData::PriceType::currency_or_video, "currency_or_video"},
        {TierData::PriceType::vip, "vip"},
        {TierData::PriceType::iap, "iap"},
        {TierData::PriceType::currency_or_hard, "currency_or_hard"},
        {TierData::PriceType::hard, "hard"}};
};
