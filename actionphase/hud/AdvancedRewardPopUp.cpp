/*
 * Fills the popup with a reward, has its picture rendered and closes it by countdown or by button.
 * Setup stores the reward, the close callback and the auto-hide choice and starts the picture and
 * sound routines; ConfigurePostShow then reads that choice, so Setup has to come before it. Both
 * ways of closing go through Hide, which asks the navigator to go back, and the display cars are
 * removed in ConfigurePostHide.
 */
#include "actionphase/hud/AdvancedRewardPopUp.h"

#include <typeinfo>

#include "actionphase/hud/CarRewardItemPopUp.h"
#include "actionphase/hud/MegaSkinRewardItemPopUp.h"
#include "customization/thumbnails/CustomThumbnails.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "platform/engine.h"
#include "platform/render_texture.h"
#include "ui/navigation/UIBlankScreen.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UIUtils.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/car/CarStatus.h"

void AdvancedRewardPopUp::Setup(std::shared_ptr<RewardItemPopUp> reward, std::function<void()> onClose, bool autoHideOn)
{
    OnCloseCallback = std::move(onClose);
    data = reward;
    autoHide = autoHideOn;
    // Clearing isHide arms the clean-up in OnRewardPopUpHide again, so a popup that is reused
    // tidies up after each showing.
    isHide = false;
    setupIsReady = false;
    const bool car = dynamic_cast<CarRewardItemPopUp*>(reward.get()) != nullptr;
    const bool megaSkin = dynamic_cast<MegaSkinRewardItemPopUp*>(reward.get()) != nullptr;
    if (car || megaSkin) {
        StartOwnRoutine(Miniature(reward));
        if (text) text->SetText(ZUNO::UI::UIUtils::LocalizedText(car ? keyCarUnlock : keyMegaSkin));
    }
    StartOwnRoutine(Sound());
}

// A routine asked for while the object is inactive in the hierarchy is dropped, not kept for
// later.
void AdvancedRewardPopUp::StartOwnRoutine(Routine routine)
{
    if (gameObject().activeInHierarchy()) StartRoutine(std::move(routine));
}

Routine AdvancedRewardPopUp::Miniature(std::shared_ptr<RewardItemPopUp> reward)
{
    if (!CustomThumbnails::instance() && !P_Garage_Dummies.empty()) cachedGarageDummies = engine().Instantiate(P_Garage_Dummies);
    // The renderer is looked up again after this frame, so one that comes with the set just
    // created can be found.
    co_await NextFrame{};
    CarID car = CarID::none;
    std::string skin;
    RewardItemPopUp& item = *reward;
    // The match is on the exact type, while Setup uses dynamic_cast: a class derived from either
    // reward passes Setup but ends in the last branch, ready without a picture.
    if (typeid(item) == typeid(MegaSkinRewardItemPopUp)) {
        const auto& megaSkin = static_cast<const MegaSkinRewardItemPopUp&>(item);
        car = megaSkin.carID;
        skin = megaSkin.skinID;
    } else if (typeid(item) == typeid(CarRewardItemPopUp)) {
        car = static_cast<const CarRewardItemPopUp&>(item).carID;
    } else {
        setupIsReady = true;
        co_return;
    }
    CustomThumbnails* renderer = CustomThumbnails::instance();
    if (car != CarID::none && renderer) {
        // The photo may arrive when the popup is already destroyed; the reference then tests false
        // and the texture is let go.
        const Ref<AdvancedRewardPopUp> self(*this);
        renderer->TakeOnePhoto(car, skin, [self](std::shared_ptr<RenderTexture> photo) {
            if (!self) return;
            if (self->rawIcon) self->rawIcon->SetTexture(std::move(photo));
            self->setupIsReady = true;
        }, kPhotoWidth, kPhotoHeight);
    }
    setupIsReady = true;
}

Routine AdvancedRewardPopUp::Sound()
{
    // Waits in real time, so a slowed or paused game does not hold the sound back.
    co_await WaitForSecondsRealtime{kSoundDelaySeconds};
    if (audioPanel) audioPanel->ReproduceUISoundEffect();
}

// Counts real frame time, so the popup closes after 5 s even while the game is slowed or paused.
Routine AdvancedRewardPopUp::AutoHide(float seconds)
{
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await NextFrame{};
        elapsed += engine().time().unscaledDeltaTime();
    }
    Hide();
}

void AdvancedRewardPopUp::Hide()
{
    if (skipButton) skipButton->onClick.RemoveAllListeners();
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    // The auto-hide path switched input off in ConfigurePostShow; without this line the player
    // would be left unable to tap after the countdown.
    navigation->ToggleUserInput(true);
    navigation->Back();
    navigation->ForceUnstackScreen<UIBlankScreen>();
}

void AdvancedRewardPopUp::ConfigurePopUp(PopUpCallback callback)
{
    if (callback) callback(this);
}

void AdvancedRewardPopUp::ConfigurePostShow(PopUpCallback callback)
{
    isSowing = true;
    NavPopUp::ConfigurePostShow(std::move(callback));
    UINavigationManager* navigation = UINavigationManager::instance();
    if (autoHide) {
        if (navigation) navigation->ToggleUserInput(false);
        StartOwnRoutine(AutoHide(kAutoHideSeconds));
    } else {
        if (skipButton) {
            // Removing the listener first keeps a single Hide on the button however often the
            // popup is shown; two would send the navigator back twice.
            skipButton->onClick.Remove(EventKey::Member(this, &AdvancedRewardPopUp::Hide));
            skipButton->onClick.Add(this, &AdvancedRewardPopUp::Hide);
        }
        if (navigation) navigation->ToggleUserInput(true);
    }
    if (InputControllerManager* input = InputControllerManager::instance()) input->enableFTUEReward = true;
}

void AdvancedRewardPopUp::ConfigurePreHide(PopUpCallback callback)
{
    NavPopUp::ConfigurePreHide(std::move(callback));
    isSowing = false;
    if (InputControllerManager* input = InputControllerManager::instance()) input->enableFTUEReward = false;
}

void AdvancedRewardPopUp::ConfigurePostHide(PopUpCallback callback)
{
    // The base class finishes its own hiding first, and only then are the display cars behind the
    // picture destroyed.
    NavPopUp::ConfigurePostHide(std::move(callback));
    OnRewardPopUpHide();
}

// Once per showing: the display cars made for this popup go, then their set.
void AdvancedRewardPopUp::OnRewardPopUpHide()
{
    if (isHide) return;
    isHide = true;
    if (!cachedGarageDummies) return;
    if (auto* pool = cachedGarageDummies->GetComponentInChildren<GarageDummiesReferences>(true)) {
        for (const Ref<CarStatus>& car : pool->CarsPool) {
            if (car) engine().Destroy(car->gameObject());
        }
    }
    engine().Destroy(*cachedGarageDummies);
    cachedGarageDummies = nullptr;
}
