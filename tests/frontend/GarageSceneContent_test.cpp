// The garage scene as built: every placement has a virtual camera for the screen at hand, the menu shots pick
// their 4:3 or 16:9 form by the screen, the workshop tabs look at their targets, and a listed car's lens widens
// every current placement and an unlisted one restores it exactly. Also the display car's small parts: front
// lights by day and night, and the banner state kept while popups are open.
#include "GarageFixture.h"

#include "frontend/garagescene/CarDummyLights.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/garagescene/HideBannerWhilePopUps.h"
#include "platform/rendering.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
using Placement = GarageCamera::Placement;
using Aspect = GarageCamera::AspectRatio;

// Reloads the garage for a given screen and returns its camera after Init. The size is set before
// the load because the scene is built for the screen it finds. The load replaces the scene from
// SetUp, so the fixture's `dummies` and `menu` must not be used afterwards, and a further call
// replaces the returned camera too.
GarageCamera& FreshCamera(GarageFixture& fixture, int width, int height)
{
    RenderWorld::Of(fixture.engine())->screen().SetSize(width, height);
    fixture.engine().scenes().LoadScene(SceneName(Scenes::LA_01_GarageMenu_01));
    fixture.game->frames(1);
    GarageCamera& camera = *GarageCamera::instance();
    camera.Init();
    return camera;
}
}  // namespace

TEST_F(GarageFixture, TheScenesPlacementsFollowTheScreenAndEveryViewHasOne)
{
    struct Case { int width, height; Aspect aspect; };
    // 2048 / 1536 is 1.33, or 4:3, and 1920 / 1080 is 1.78, or 16:9.
    for (const Case c : {Case{2048, 1536, Aspect::AR_4_3}, Case{1920, 1080, Aspect::AR_16_9}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        GarageCamera& camera = FreshCamera(*this, c.width, c.height);
        EXPECT_EQ(camera.currentAspect, c.aspect);
        // Walking the values from 0 to Workshop_neon relies on the enumerators being consecutive;
        // a placement added after Workshop_neon needs a new upper bound here.
        for (int p = 0; p <= static_cast<int>(Placement::Workshop_neon); ++p) {
            const GarageCamera::CameraSetup setup = camera.GetCameraByPlacement(static_cast<Placement>(p));
            ASSERT_TRUE(setup.camera) << "placement " << p;
            EXPECT_FALSE(setup.camera->isActiveAndEnabled()) << "a placement is only a pose";
            EXPECT_TRUE(setup.aspect == c.aspect || setup.aspect == Aspect::Common);
        }
        // Stricter than the loop above: a Common camera is not enough for the main view.
        EXPECT_EQ(camera.GetCameraByPlacement(Placement::Main).aspect, c.aspect);
        camera.TweenTo(Placement::Workshop_wheel, {1.0f, 1.0f, 1.0f}, nullptr);
        // Read with no frame in between, so the target has to change within TweenTo itself.
        EXPECT_EQ(camera.GetTarget(), camera.wheelTarget->transform().position());
    }
}

TEST_F(GarageFixture, AListedCarWidensEveryPlacementAndAnUnlistedOneRestoresThem)
{
    GarageCamera& camera = FreshCamera(*this, 1920, 1080);
    ASSERT_GE(camera.fov_Cars.size(), 2u);
    // Set here so that the expected factor does not depend on the scene's own table.
    camera.fov_Cars.front().fovMultiplier = 1.2f;
    // A copy, so the comparison values stay fixed whatever the camera does to its own list. Entry
    // i belongs to currentCameras[i].
    const std::vector<float> stored = camera.virtualCamerasOriginalFOV;
    GameObject& object = engine().CreateGameObject("ListedCar");
    CarStatus& car = object.AddComponent<CarStatus>();
    car.carID = camera.fov_Cars.front().carid;
    MainMenuLogic::CarSelected.Raise(&car);
    for (std::size_t i = 0; i < camera.currentCameras.size(); ++i) {
        // A stored 40 degrees, for example, has to become 48.
        EXPECT_FLOAT_EQ(camera.currentCameras[i].camera->lens.fieldOfView, stored[i] * 1.2f);
    }
    car.carID = CarID::car_000;
    MainMenuLogic::CarSelected.Raise(&car);
    for (std::size_t i = 0; i < camera.currentCameras.size(); ++i) {
        // Compared exactly, unlike the widened values: dividing by 1.2 again could leave a
        // rounding error, and repeated selections would let it build up.
        EXPECT_EQ(camera.currentCameras[i].camera->lens.fieldOfView, stored[i]);
    }
}

TEST_F(GarageFixture, FrontLightsFollowDayAndNightAndLeaveTransitionsAlone)
{
    GameObject& carObject = engine().CreateGameObject("Car");
    CarDummyLights& lights = carObject.AddComponent<CarDummyLights>();
    GameObject& lamps = engine().CreateGameObject("FrontLights", carObject.transform());
    lights.lightsObject = lamps;
    using State = DayNightManagerHD::DayNightState;
    struct Step { State state; bool lit; };
    // The order matters, as each transition has to keep what the state before it set:
    // NightToSunrise stays lit after Night, and AfternoonToNight stays dark after Day.
    for (const Step step : {Step{State::Night, true}, Step{State::NightToSunrise, true}, Step{State::Day, false},
                            Step{State::AfternoonToNight, false}}) {
        DayNightManagerHD::ResetState(step.state);
        lights.CheckLights();
        EXPECT_EQ(lamps.activeSelf(), step.lit) << static_cast<int>(step.state);
    }
}

TEST_F(GarageFixture, BannerShowsAndHidesCountOnlyWhileNoPopupIsOpen)
{
    HideBannerWhilePopUps& banner = engine().CreateGameObject("Banner").AddComponent<HideBannerWhilePopUps>();
    banner.OnBannerShowed();
    EXPECT_TRUE(banner.bannerRestoreState);
    UINavigationManager::PopUpShowed.Raise(nullptr);
    banner.OnBannerHidden();
    EXPECT_TRUE(banner.bannerRestoreState) << "hidden for the popup: comes back after it";
    UINavigationManager::PopUpHidden.Raise(nullptr);
    // The same call as during the popup, but now it is recorded, because PopUpHidden has ended the
    // hold.
    banner.OnBannerHidden();
    EXPECT_FALSE(banner.bannerRestoreState);
    banner.gameObject().SetActive(false);
    UINavigationManager::PopUpShowed.Raise(nullptr);
    // The flag was cleared by the earlier PopUpHidden, so a listener still attached would have set
    // it again.
    EXPECT_FALSE(banner.isPopUpActive) << "no longer listening";
}
