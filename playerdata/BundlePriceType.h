// How a car pack is paid: with hard currency, as a store product, or either.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class BundlePriceType : int {
    none = 0,
    currency = 1,
    iap = 2,
    currency_or_iap = 3
};

template <>
struct EnumNames<BundlePriceType> {
    static constexpr std::pair<BundlePriceType, std::string_view> kNames[] = {
        {BundlePriceType::none, "none"},
        {BundlePriceType::currency, "currency"},
        {BundlePriceType::iap, "iap"},
        {BundlePriceType::currency_or_iap, "currency_or_iap"}
    };
};
