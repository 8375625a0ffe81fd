// What both pause screens show of the player's progress: cars collected, challenges completed and distance
// driven, filled into the screens' text fields. Shared by UIPause and UIPauseChallenge.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui_text.h"

struct PauseScreenInfo {
    Ref<Text> challengesInfo;
    Ref<Text> carCollectionInfo;
    Ref<Text> distanceInfo;

    void Update() const;
    // "12.30" style: two decimals, whatever the locale.
    static std::string TwoDecimals(float value);
    // The localised text of `key` with "{0}" replaced by `value`.
    static std::string Formatted(const std::string& key, const std::string& value);
};
