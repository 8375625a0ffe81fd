// Why a purchase failed, as the game reports it: the store's reasons with the same numbers, and the game's own
// ConnectionError (no internet at the start, or the payment wait ran out).
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class PurchaseFailureReasonCustom : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
    ConnectionError = 8,
};

template <>
struct EnumNames<PurchaseFailureReasonCustom> {
    using R = PurchaseFailureReasonCustom;
    static constexpr std::pair<R, std::string_view> kNames[] = {
        {R::PurchasingUnavailable, "PurchasingUnavailable"}, {R::ExistingPurchasePending, "ExistingPurchasePending"},
        {R::ProductUnavailable, "ProductUnavailable"},       {R::SignatureInvalid, "SignatureInvalid"},
        {R::UserCancelled, "UserCancelled"},                 {R::PaymentDeclined, "PaymentDeclined"},
        {R::DuplicateTransaction, "DuplicateTransaction"},   {R::Unknown, "Unknown"},
        {R::ConnectionError, "ConnectionError"}};
};
