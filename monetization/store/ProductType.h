// The store service's kind of product.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class ProductType : int {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2
};

// Supplies the text for each value; an enumerator added above needs a row here too, or it has no
// name to look up.
template <>
struct EnumNames<ProductType> {
    static constexpr std::pair<ProductType, std::string_view> kNames[] = {
        {ProductType::Consumable, "Consumable"},
        {ProductType::NonConsumable, "NonConsumable"},
        {ProductType::Subscription, "Subscription"}
    };
};
