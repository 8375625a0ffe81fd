// A zone cinematic in the driving scene with the city sector: the city's border trigger towards the airport
// parks the car 1 m over its car point and plays "City_Airport" under the airport's title; untouched, the
// camera returns in 2.5 s; a tap after 1 s freezes the fly-over at 90 % with the narrator's tip, and a key or
// 12 s of tip time end it with the quick return; a second garage trigger in a run disarms itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdsRig.h"
#include "../actionphase/DriveRun.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "content/sectors/WorldLayout.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/key_code.h"
#include "platform/physics_collider.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "platform/animator.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/UITipBoxController.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
// Plays cinematics inside a full drive and follows them through the controller's static start and
// complete events, which fill `started` and `completed` with animation names. SetUp subscribes
// once the car is there, so the lists begin empty for each test. A test picks or builds a trigger,
// moves the car into it with DriveInto, then advances time and compares the lists, the fly-over
// animator, the screen and the car's controls. DriveInto waits on `started`, so that list must be
// empty before each call.
struct ZoneCinematic : ::testing::Test {
    DriveRun drive;
    std::vector<std::string> started;
    std::vector<std::string> completed;
    Refactor::TorvaneAds* ads = nullptr;

    void SetUp() override
    {
        // Started before the drive loads, so the ads already exist when the driving scene comes
        // up.
        ads = &AdsRig::Start(drive.harness());
        drive.LoadDrive();
        ASSERT_TRUE(drive.UntilCar());
        drive.harness().seconds(0.7);
        CinematicController::CinematicStart.Add(EventKey::Explicit(this), [this](CinematicTrigger* t) {
            started.push_back(t ? t->GetAnimationTriggerName() : "");
        });
        CinematicController::CinematicComplete.Add(EventKey::Explicit(this), [this](CinematicTrigger* t) {
            completed.push_back(t ? t->GetAnimationTriggerName() : "");
        });
    }

    CinematicTrigger* Trigger(const std::string& name)
    {
        for (CinematicTrigger* t : drive.engine().FindObjectsOfType<CinematicTrigger>(true)) {
            // A trigger that has fired is disabled and no longer found. When several share a name,
            // as the two "Garage" ones do, the first enabled one is returned.
            if (t->GetAnimationTriggerName() == name && !t->disabled) return t;
        }
        return nullptr;
    }
    // Puts the car into the trigger's volume and waits for the cinematic to begin.
    void DriveInto(const CinematicTrigger& trigger)
    {
        // The car is set 1.5 m below the trigger's position and takes the trigger's rotation.
        drive.driver()->RespawnCar(trigger.transform().position() - Vector3(0.0f, 1.5f, 0.0f), trigger.transform().rotation());
        // Leaves on the frame the start event arrives and gives up after ten frames without a
        // failure, so callers check `started` themselves.
        for (int i = 0; i < 10 && started.empty(); ++i) drive.harness().frames(1);
    }
    Vector3 CarPosition() { return drive.driver()->PlayerCar->transform().position(); }
    CinematicController& Controller() { return *drive.engine().FindObjectOfType<CinematicController>(); }
    Animator& FlyOver() { return *Controller().cinematicCameraAnimator; }
    const AnimatorStateInfo& State() { return FlyOver().GetCurrentAnimatorStateInfo(); }
    // The car's input is inactive while a cinematic holds the car, which makes this the sign that
    // the player can drive again.
    bool ControlsBack() { return drive.driver()->currentCarInput->isActive; }
};
}  // namespace

TEST_F(ZoneCinematic, TheAvenueBorderParksTheCarAndEasesBackUntouched)
{
    CinematicTrigger* border = Trigger("City_Airport");
    ASSERT_NE(border, nullptr);
    EXPECT_NEAR(border->transform().position().z, WorldLayout::kMainAvenueZ, 1.0f) << "on the main avenue";
    EXPECT_GT(border->transform().position().x, WorldLayout::kCity.maxX) << "just past the airport border";
    const Vector3 park = border->finalCarPoint->transform().position() + Vector3(0.0f, 1.0f, 0.0f);

    DriveInto(*border);
    ASSERT_EQ(started, std::vector<std::string>{"City_Airport"});
    EXPECT_TRUE(border->disabled);
    drive.harness().frames(2);
    EXPECT_NEAR((CarPosition() - park).magnitude(), 0.0f, 0.15f);
    EXPECT_FALSE(ControlsBack());
    EXPECT_TRUE(ads->IsActionPhaseCountdownPaused()) << "the driving scene's ads are off meanwhile";
    UINavigationManager* navigation = UINavigationManager::instance();
    auto* canvas = dynamic_cast<CinematicCanvas*>(navigation->GetCurrentScreen());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->txtZone->text(), "str_cinematic_airport") << "the localised title (no translations loaded here)";
    const int titleLength = static_cast<int>(canvas->txtZone->text().size());
    // The untranslated key has 21 characters, so fewer than 10 may be visible here. At 0.05 s each
    // the whole title takes about 1.05 s, well within the 2.5 s wait further down.
    EXPECT_LT(canvas->txtZone->maxVisibleCharacters(), titleLength / 2) << "the title types itself out";
    drive.harness().frames(1);
    EXPECT_TRUE(State().IsName("City_Airport"));
    EXPECT_FALSE(drive.driver()->vehicleCamera->targetCamera->enabled());

    // Read while the fly-over is the current state, because the waits below are worked out from
    // it. A length over 3 s also keeps the checks made after 2.5 s inside the flight.
    const float length = State().length;
    EXPECT_GT(length, 3.0f);
    drive.harness().seconds(2.5);
    EXPECT_EQ(canvas->txtZone->maxVisibleCharacters(), titleLength) << "a character every 0.05 s";
    const Transform& camera = FlyOver().transform();
    EXPECT_EQ(camera.parent(), &border->initialReferencePoint->transform()) << "flown relative to the border";
    EXPECT_GT(camera.localPosition().y, 15.0f) << "up over the border";
    EXPECT_GT(camera.localPosition().z, 20.0f) << "on into the airport";
    // Brings the time since the length was read to length + 2.3 s, 0.2 s before the 2.5 s return
    // ends. The 0.4 s wait after it lands 0.2 s beyond that end.
    drive.harness().seconds(length - 2.5 + 2.3);
    EXPECT_TRUE(completed.empty()) << "the position eases back over 2.5 s";
    EXPECT_FALSE(canvas->tipboxShown);
    drive.harness().seconds(0.4);
    EXPECT_EQ(completed, std::vector<std::string>{"City_Airport"});
    EXPECT_TRUE(ControlsBack());
    EXPECT_FALSE(ads->IsActionPhaseCountdownPaused());
    EXPECT_TRUE(drive.driver()->vehicleCamera->targetCamera->enabled());
    EXPECT_FALSE(FlyOver().gameObject().activeSelf());
    EXPECT_NE(dynamic_cast<CinematicCanvas*>(navigation->GetCurrentScreen()), canvas);
    EXPECT_FALSE(CinematicController::IsCinematicPlaying());
}

// The end of a tip-box cinematic: by a key press, or by 12 s of tip time without one.
struct ZoneCinematicEnd : ZoneCinematic, ::testing::WithParamInterface<bool> {};

// Both endings share the path up to the frozen fly-over and part only at `byKey`.
TEST_P(ZoneCinematicEnd, ATapAfterOneSecondFreezesTheFlyOverAndShowsTheTip)
{
    const bool byKey = GetParam();
    CinematicTrigger* border = Trigger("City_Airport");
    ASSERT_NE(border, nullptr);
    DriveInto(*border);
    ASSERT_EQ(started.size(), 1u);
    auto* canvas = dynamic_cast<CinematicCanvas*>(UINavigationManager::instance()->GetCurrentScreen());
    ASSERT_NE(canvas, nullptr);

    // This tap is dropped, not kept for later: 1.2 s on, past the one-second limit, there is still
    // no tip box. The same call made then takes effect.
    canvas->SkipCinematic();
    drive.harness().seconds(1.2);
    EXPECT_FALSE(canvas->tipboxShown) << "a tap in the first second does nothing";
    canvas->SkipCinematic();
    drive.harness().seconds(1.0);
    EXPECT_NEAR(State().normalizedTime, 0.9f, 1e-3f);
    EXPECT_EQ(FlyOver().speed, 0.0f);
    ASSERT_TRUE(canvas->tipboxShown);
    EXPECT_TRUE(UIActionPhaseLogic::instance()->inTipbox);
    EXPECT_TRUE(UITipBoxController::instance()->GetAutoHideState());

    drive.harness().seconds(5.0);
    EXPECT_NEAR(State().normalizedTime, 0.9f, 1e-3f) << "frozen until the end comes";
    if (byKey) {
        // The key is held for a single frame. The 0.3 s after it stays short of the 0.4 s that
        // fade and return need together, and the further 0.2 s goes past it.
        drive.input->PressKey(KeyCode::Space);
        drive.harness().frames(1);
        drive.input->ReleaseKey(KeyCode::Space);
        drive.harness().seconds(0.3);
        EXPECT_TRUE(completed.empty()) << "first 0.3 s to black, then a 0.1 s return";
        drive.harness().seconds(0.2);
    } else {
        // Since the second tap 1.0 + 5.0 + 6.0 = 12.0 s have gone by. Even a tip clock started at
        // the tap would only now run out, with fade and return still to come; the last 1.6 s
        // covers those and the delay before the tip appeared.
        drive.harness().seconds(6.0);
        EXPECT_TRUE(completed.empty()) << "12 s of tip time have not passed";
        drive.harness().seconds(1.6);
    }
    EXPECT_EQ(completed.size(), 1u);
    // The flag stays set after completion, which tells this quick ending from the untouched 2.5 s
    // return.
    EXPECT_TRUE(Controller().skip);
    EXPECT_TRUE(ControlsBack());
}

// Bool() gives false and true; the name function makes the tests end in TipTime and Key instead of
// a bare index.
INSTANTIATE_TEST_SUITE_P(ByKeyOrTipTime, ZoneCinematicEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Key" : "TipTime"; });

// The city holds its two outward border triggers and one before each of its two garages, each with its
// reference and car points.
TEST_F(ZoneCinematic, TheCitySectorHoldsItsBorderAndGarageTriggers)
{
    std::vector<std::string> names;
    // The argument brings in inactive objects too, so a trigger switched off in the scene is still
    // counted.
    for (CinematicTrigger* t : drive.engine().FindObjectsOfType<CinematicTrigger>(true)) {
        names.push_back(t->GetAnimationTriggerName());
        EXPECT_TRUE(t->initialReferencePoint && t->finalCarPoint && t->col) << names.back();
    }
    // Sorted because the order in which objects are found is not part of what is checked.
    // Duplicates stay, so both garages must be present.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"City_Airport", "City_Forest", "Garage", "Garage"}));
}

// Whichever garage is reached first plays the one garage cinematic of the run; the next only disarms itself.
TEST_F(ZoneCinematic, ASecondGarageTriggerInTheRunDisablesItself)
{
    std::vector<CinematicTrigger*> garages;
    // The volumes are 10 m wide, covering x from -65 to -55 and from -125 to -115, so the car
    // cannot touch both at once.
    for (float x : {-60.0f, -120.0f}) {
        GameObject& object = drive.engine().CreateGameObject("GarageTrigger");
        object.SetLayer(ActionPhaseLogic::detectPlayerLayer);
        object.transform().SetPosition({x, 2.0f, WorldLayout::kCitySpawnPosition.z});
        BoxCollider& volume = object.AddComponent<BoxCollider>();
        volume.SetSize({10.0f, 6.0f, 10.0f});
        volume.SetIsTrigger(true);
        CinematicTrigger& trigger = object.AddComponent<CinematicTrigger>();
        trigger.to = Zone::Garage;
        trigger.initialReferencePoint = object;
        trigger.finalCarPoint = drive.engine().CreateGameObject("CarPoint", object.transform());
        garages.push_back(&trigger);
    }
    int fired = 0;
    // Counts the event of the triggers themselves, apart from the controller's start event in
    // `started`; the second garage must raise neither.
    CinematicTrigger::OnCarTrigger.Add(EventKey::Explicit(&fired), [&fired](CinematicTrigger*) { ++fired; });
    DriveInto(*garages[0]);
    ASSERT_EQ(started, std::vector<std::string>{"Garage"});
    // One frame lets the animator enter the garage fly-over, so the length read next belongs to
    // it. The extra 3.0 s covers the 2.5 s return with half a second to spare.
    drive.harness().frames(1);
    drive.harness().seconds(State().length + 3.0);
    ASSERT_EQ(completed.size(), 1u);
    // With the first name left in the list, DriveInto would return without running a frame and the
    // second trigger would never be tested.
    started.clear();
    DriveInto(*garages[1]);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(garages[1]->disabled);
    EXPECT_EQ(fired, 1);
}
