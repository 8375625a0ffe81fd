/*
 * Runs a timed loop over a car's skins. SetNewCar builds the list and starts the rest period,
 * Update waits it out and starts a wipe, and SkinSwap's AnimationEnded event brings control back
 * to dress the car and start the next rest. The flags workToDo, paused and animActive together
 * decide whether Update may act. Init has to run before the first wipe, or its end goes unnoticed
 * and the car stays hidden.
 */
#include "frontend/garage/UIGarageCarPreview.h"

#include "customization/apply/ManagerCustomization.h"
#include "customization/apply/SkinSwap.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"
#include "playerdata/CarInfo.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "ui/widgets/UISound.h"
#include "vehicle/car/CarStatus.h"

namespace {
using Customization::CustomizationModule;
using Customization::ManagerCustomization;
constexpr const char* kCustomSkin = ManagerCustomization::CUSTOM_SKIN_ID;
}  // namespace

void UIGarageCarPreview::Init(CanvasGroup* megaSkinTag)
{
    Customization::SkinSwap* swap = skinSwapper.get();
    if (!swap) return;
    // Removing before adding keeps a single subscription when Init runs again; a second one would
    // advance skinIndex twice per wipe.
    swap->AnimationEnded.Remove(this, &UIGarageCarPreview::AnimationEndCallback);
    swap->AnimationEnded.Add(this, &UIGarageCarPreview::AnimationEndCallback);
    swap->megaSkinTag = megaSkinTag ? Ref<CanvasGroup>(*megaSkinTag) : Ref<CanvasGroup>();
}

void UIGarageCarPreview::SetNewCar(CarStatus& newCar)
{
    // Set before ShowCar below, which acts on carReference and would otherwise show the previous
    // car.
    carReference = newCar;
    CarDummyPhysics* physics = newCar.GetComponent<CarDummyPhysics>();
    carReferencePhysics = physics ? Ref<CarDummyPhysics>(*physics) : Ref<CarDummyPhysics>();
    startTime = engine().time().time();
    animActive = true;
    paused = false;
    ShowCar(true);
    orig.carID = next.carID = newCar.carID;
    // The car's own paint holds index 0, so each showcase starts from it and the list is never
    // empty.
    skinList = {kCustomSkin};
    if (carSkins) {
        for (std::string& skin : carSkins(newCar.carID)) skinList.push_back(std::move(skin));
    }
    currentSkin = skinList.front();
    // A car without extra skins has nothing to wipe to, so Update stays idle for it.
    workToDo = skinList.size() > 1;
    ManagerCustomization* customization = ManagerCustomization::instance();
    hasPaintSet = customization != nullptr;
    if (customization) nextPaintSet = customization->GetSavedData(newCar);
    skinIndex = 0;
}

void UIGarageCarPreview::Update()
{
    if (!workToDo || paused || !animActive) return;
    // With the default rest of 2 seconds, a rest begun at time 10 ends on the first update at 12
    // or later.
    if (engine().time().time() - startTime < stillTime) return;
    StartNextTransition();
}

void UIGarageCarPreview::StartNextTransition()
{
    Customization::SkinSwap* swap = skinSwapper.get();
    CarStatus* car = carReference.get();
    if (!swap || !car) return;
    const std::size_t count = skinList.size();
    // The modulo closes the loop. With three entries, index 0 wipes from entry 0 to 1, and index 2
    // wipes from entry 2 back to 0, the car's own paint.
    orig.skinPresetID = skinList[static_cast<std::size_t>(skinIndex) % count];
    next.skinPresetID = skinList[static_cast<std::size_t>(skinIndex + 1) % count];
    currentSkin = next.skinPresetID;
    // Blocks Update from starting a second wipe until AnimationEndCallback sets it again.
    animActive = false;
    ShowCar(false);
    swap->StartTransition(*car, orig, *car, next, animationTime);
    ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Garage_CarPreview);
}

void UIGarageCarPreview::AnimationEndCallback()
{
    startTime = engine().time().time();
    animActive = true;
    CarStatus* car = carReference.get();
    ManagerCustomization* customization = ManagerCustomization::instance();
    if (car && customization && hasPaintSet) {
        // Only the skin entry changes; the rest of the set stays as read from the saved data in
        // SetNewCar.
        nextPaintSet.SetValue(CustomizationModule::SKIN, next.skinPresetID);
        customization->ApplyCustomizationToCar(*car, nextPaintSet, true);
    }
    // Advances only now, so the skin just reached becomes the start of the next wipe.
    if (!skinList.empty()) skinIndex = (skinIndex + 1) % static_cast<int>(skinList.size());
    ShowCar(true);
}

// While a showcase is running, newCar is ignored and the current car gets a full new rest. A wipe
// already under way is not held up by a pause, which only Update checks.
void UIGarageCarPreview::Resume(CarStatus& newCar)
{
    if (!workToDo) {
        SetNewCar(newCar);
        return;
    }
    paused = false;
    startTime = engine().time().time();
}

// Puts the car back in its own paint and makes it visible. The reference is dropped last because
// the steps before it need the car, and clearing workToDo makes the next Resume start over through
// SetNewCar.
void UIGarageCarPreview::Stop()
{
    if (Customization::SkinSwap* swap = skinSwapper.get()) swap->CancelTransition();
    CarStatus* car = carReference.get();
    ManagerCustomization* customization = ManagerCustomization::instance();
    if (car && customization && hasPaintSet) {
        nextPaintSet.SetValue(CustomizationModule::SKIN, kCustomSkin);
        customization->ApplyCustomizationToCar(*car, nextPaintSet, true);
    }
    if (car) ShowCar(true);
    carReference = {};
    workToDo = false;
}

std::string UIGarageCarPreview::CurrentVisibleSkin() const
{
    // During a wipe this is already the skin being wiped to. With no showcase running, the answer
    // comes from the profile's selected car, not from carReference, and an empty saved id counts
    // as the custom skin.
    if (workToDo) return currentSkin;
    ManagerPlayerData* data = ManagerPlayerData::instance();
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* selected = data && cars ? cars->GetCarInfoByCarID(data->GetDefaultPlayerInfo().GetPlayerSelectedCar()) : nullptr;
    const std::string saved = selected && selected->carPersistentData ? selected->carPersistentData->skinID() : std::string();
    return saved.empty() ? kCustomSkin : saved;
}

// Hidden: the body stops and the object goes inactive, so only the preview copies show.
void UIGarageCarPreview::ShowCar(bool shown)
{
    CarStatus* car = carReference.get();
    if (!car) return;
    // Kinematic while hidden, back under physics when shown.
    if (Rigidbody* body = car->carRigidbody.get()) body->SetIsKinematic(!shown);
    car->gameObject().SetActive(shown);
}
