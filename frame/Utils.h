// Small helpers: string joining, the platform's API level, list shuffling.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace DAREdovu::Utils {

class Utils {
public:
    static std::string ConcatenateStrings(const std::vector<std::string>& strings);
    // The Android API level of the build; 0 on the desktop.
    static int GetSDKInt();

    // In place: for n from the count down to 2, swap the item at a uniform index in 0..n-1 with item n-1.
    template <class T>
    static void ShuffleList(std::vector<T>& list)
    {
        for (std::size_t n = list.size(); n > 1; --n) {
            const auto i = static_cast<std::size_t>(rng().Next(static_cast<int>(n)));
            std::swap(list[i], list[n - 1]);
        }
    }

    // One generator for the run, seeded from the clock on first use.
    static SystemRandom& rng();
};

}  // namespace DAREdovu::Utils
