// The matchmaking queues; a ticket names its queue by the member's name.
#pragma once

#include <string_view>
#include <utility>

#include "platform/enum_names.h"

enum class QueueName : int { freeMode = 10, FreeModeBundle = 50, DevAQueue = 990, DevBQueue = 991, DevCQueue = 992 };

template <>
struct EnumNames<QueueName> {
    static constexpr std::pair<QueueName, std::string_view> kNames[] = {
        {QueueName::freeMode, "freeMode"},   {QueueName::FreeModeBundle, "FreeModeBundle"},
        {QueueName::DevAQueue, "DevAQueue"}, {QueueName::DevBQueue, "DevBQueue"},
        {QueueName::DevCQueue, "DevCQueue"}};
};
