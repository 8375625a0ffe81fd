// A car's picture for the interface when the car has none of its own: a side view painted by code in the car's
// body colours (body in colour A, roof in colour B, dark glass and tyres).
#pragma once

#include <memory>

#include "platform/texture.h"

class CarInfo;

class CarMiniature {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 64;

    // The car's picture: its own thumbnail's texture when it has one, else a painted miniature.
    static std::shared_ptr<Texture> PictureOf(const CarInfo& car);
    // The painted side view, a new texture on each call.
    static std::shared_ptr<Texture2D> Paint(const CarInfo& car);
};
