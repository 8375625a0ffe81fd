// What one preview copy of a car shows: the car and a megaskin id, or "CUSTOM_SKIN" for the car's own paint.
// A missing state is an empty optional; two missing states are equal, a missing and a present one are not.
#pragma once

#include <optional>
#include <string>

#include "playerdata/CarID.h"

namespace Customization {
class PreviewState {
public:
    PreviewState() = default;
    PreviewState(CarID car, std::string skin) : carID(car), skinPresetID(std::move(skin)) {}

    friend bool operator==(const PreviewState& a, const PreviewState& b)
    {
        return a.carID == b.carID && a.skinPresetID == b.skinPresetID;
    }

    CarID carID = CarID::car_000;
    std::string skinPresetID = "none";
};

inline bool SameState(const std::optional<PreviewState>& a, const std::optional<PreviewState>& b)
{
    if (!a || !b) return !a && !b;
    return *a == *b;
}
}  // namespace Customization
