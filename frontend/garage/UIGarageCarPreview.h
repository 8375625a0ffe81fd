// The skin showcase of a display car: after a rest it wipes from the car's own paint to each of its skins in
// turn and round again, hiding the car behind the two preview copies while a wipe runs and dressing it in the
// skin shown once the wipe has ended. Whoever owns the showcase drives it (SetNewCar, Pause, Resume, Stop).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "customization/apply/PreviewState.h"
#include "customization/model/CarCustomizationSet.h"
#include "platform/component.h"
#include "platform/object.h"
#include "playerdata/CarID.h"

class CanvasGroup;
class CarDummyPhysics;
class CarStatus;

namespace Customization {
class SkinSwap;
}

class UIGarageCarPreview : public Component {
public:
    void Init(CanvasGroup* megaSkinTag);
    void SetNewCar(CarStatus& newCar);
    void Pause() { paused = true; }
    void Resume(CarStatus& newCar);
    void Stop();
    std::string CurrentVisibleSkin() const;
    void AnimationEndCallback();

    // The car's skin ids, unordered; set by the car inventory's owner. Without it a car has no skins.
    static inline std::function<std::vector<std::string>(CarID)> carSkins;

    Ref<Customization::SkinSwap> skinSwapper;
    float stillTime = 2.0f;
    float animationTime = 2.0f;
    double startTime = 0.0;
    bool animActive = false;
    bool workToDo = false;
    bool paused = false;
    Ref<CarStatus> carReference;
    Ref<CarDummyPhysics> carReferencePhysics;
    Customization::PreviewState orig, next;
    std::vector<std::string> skinList;
    std::string currentSkin = "CUSTOM_SKIN";
    int skinIndex = 0;
    Customization::CarCustomizationSet nextPaintSet;
    bool hasPaintSet = false;

protected:
    void Update() override;

private:
    void ShowCar(bool shown);
    void StartNextTransition();
};
