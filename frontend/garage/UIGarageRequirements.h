// The requirement list of a car in the garage, on the pause screens and in the reward popups: a fixed set of
// rows (its capacity), filled in order, and a status line with the mean completion of the filled rows in
// percent. Callers clear it, add each requirement, then update the status.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween_handle.h"
#include "platform/ui_text.h"

class CarInfo;
class PlayerInfo;
class Requirement;
class UIGarageRequirement;

class UIGarageRequirements : public Component {
public:
    static constexpr const char* STATUS_FORMAT = "{0} <color=#FFC400>{1}%</color>";
    static constexpr const char* kStatusKey = "str_garage_unlock_status";
    static constexpr float kUnlockSeconds = 0.5f;

    void ClearRequirementList();
    // A requirement past the last row is dropped.
    void AddRequirement(const Requirement& requirement, const CarInfo& currentSelectedCarInfo,
                        const PlayerInfo* currentPlayerInfo);
    void UpdateUnlockStatus();
    float GetAverageCompletion() const { return tempRes; }
    // The list scales up from nothing and fades in, 0.5 s; a running unlock animation ends first.
    void AnimateUnlock();
    // The short form the pause screens and the progress popups show: the first requirement of the car's first
    // alternative and, when that alternative has more, its second; then the status.
    void ShowFirstRequirements(const CarInfo& car);

    Ref<Text> lbStatus;
    std::vector<Ref<UIGarageRequirement>> requirements;
    int currentIndex = 0;
    std::vector<float> completionRates;
    float tempRes = 0.0f;
    Tween unlockScaleTween, unlockFadeTween;
};
