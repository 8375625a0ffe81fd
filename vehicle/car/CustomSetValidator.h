// Checks a customization set that came from outside this game (another player's car in an online match)
// before a car stores or wears it. Every id must name a look the car's inventory offers of that kind and that
// the preset database (the wheel library for wheels) holds; an unknown or
// over-long id becomes the kind's default (an unknown skin becomes "CUSTOM_SKIN", the car's own paint). Later
// code looks presets up only through the ids this returns, so a peer's text never reaches a pack or file name.
#pragma once

#include <cstddef>
#include <string>

#include "customization/model/CarCustomizationSet.h"
#include "playerdata/CarID.h"

class CustomSetValidator {
public:
    static constexpr std::size_t kMaxIdLength = 64;
    static constexpr const char* kCustomSkin = "CUSTOM_SKIN";

    static Customization::CarCustomizationSet Validated(const Customization::CarCustomizationSet& set, CarID car);

private:
    static bool IsKnown(Customization::CustomizationModule kind, const std::string& id, CarID car);
    static std::string DefaultFor(Customization::CustomizationModule kind);
};
