// The popup that shows the car a challenge requirement unlocks: the car's picture and that one requirement row.
#pragma once

#include "platform/object.h"
#include "ui/navigation/NavPopUp.h"

class RawImage;
class Requirement;
class UIGarageRequirements;

class UIChallengeUnlockReward : public NavPopUp {
public:
    // Anything but a challenge requirement, or one of a car the catalogue does not hold, leaves the popup as it is.
    void SetupChallengeUnlock(const Requirement& requirement);

    Ref<RawImage> spCarIconRaw;
    Ref<UIGarageRequirements> requirements;
};
