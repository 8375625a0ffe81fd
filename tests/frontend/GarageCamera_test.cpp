/*
 * Runs the garage camera on a null render backend and checks which placements it picks for a
 * screen size, where it starts, how it glides and how a selected car changes its lenses. Each test
 * first adds candidate setups and, where it wants the main view at once, stores the consent; only
 * then does it call Init, which reads both. After that the camera is moved by direct calls or by
 * raised events, and the later tests let game time pass before they read the real camera's
 * position or field of view.
 */
#include <memory>

#include "../frame/startup/StartupFixture.h"
#include "frame/CoppaManager.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/render_backend.h"
#include "platform/rendering.h"
#include "playerdata/SaveCipherSettings.h"

namespace {
using Placement = GarageCamera::Placement;
using AspectRatio = GarageCamera::AspectRatio;

// Brings up the startup game with a protected store for the consent and one object that carries
// both the garage camera and the real camera.
struct CameraFixture : StartupFixture {
    std::unique_ptr<ProtectedPrefs> protectedPrefs;
    GarageCamera* garage = nullptr;
    Camera* real = nullptr;

    GameHostParts Parts() override
    {
        GameHostParts parts = StartupFixture::Parts();
        // Passes on whatever the pointer holds at that moment, null included, which is why
        // StartEngine fills it first.
        parts.protectedPrefs = protectedPrefs.get();
        return parts;
    }
    void StartEngine() override
    {
        const SaveCipherSettings& cipher = SaveCipherSettings::Build();
        // Created before the base starts the engine, so that the parts have a store to offer.
        protectedPrefs = std::make_unique<ProtectedPrefs>(dataDir + "/protected.json", cipher.key, cipher.iv, logger);
        StartupFixture::StartEngine();
    }
    void SetUp() override
    {
        StartupFixture::SetUp();
        // SetScreen reaches the screen through this world, so it has to be installed before a test
        // sets a size.
        RenderWorld::Install(engine(), MakeNullRenderBackend());
        GameObject& object = engine().CreateGameObject("Main Camera");
        garage = &object.AddComponent<GarageCamera>();
        // Sits on the same object as the garage camera, so both share one transform and the tests
        // can read the position from either.
        real = &object.AddComponent<Camera>();
        garage->camera = real;
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
    }
    // Appends one candidate in call order, which matters because the first match wins. The lens
    // belongs to its own scene object; the returned reference lets a test compare identity or read
    // the field of view. Call it before Init.
    VirtualCamera& AddSetup(Placement placement, AspectRatio aspect, Vector3 position, float fieldOfView = 40.0f)
    {
        GameObject& object = engine().CreateGameObject("Placement");
        object.transform().SetPosition(position);
        VirtualCamera& lens = object.AddComponent<VirtualCamera>();
        lens.lens.fieldOfView = fieldOfView;
        lens.SetEnabled(false);
        GarageCamera::CameraSetup setup;
        setup.camera = lens;
        setup.placement = placement;
        setup.aspect = aspect;
        setup.timeTransition = 0.3f;
        garage->camerasSetup.push_back(setup);
        return lens;
    }
    void SetScreen(int width, int height) { RenderWorld::Of(engine())->screen().SetSize(width, height); }
    // Has to come before Init, which chooses between the consent shot and the main view by this
    // flag.
    void StoreConsent() { protectedPrefs->SetBool(CoppaManager::kCoppaKey, true); }
};
}  // namespace

TEST_F(CameraFixture, TheScreenPicksThePlacementsAndTheFirstMatchWins)
{
    VirtualCamera& wide = AddSetup(Placement::Main, AspectRatio::AR_16_9, {1.0f, 0.0f, 0.0f});
    VirtualCamera& narrow = AddSetup(Placement::Main, AspectRatio::AR_4_3, {2.0f, 0.0f, 0.0f});
    VirtualCamera& common = AddSetup(Placement::Garage, AspectRatio::Common, {3.0f, 0.0f, 0.0f});
    AddSetup(Placement::Garage, AspectRatio::AR_16_9, {4.0f, 0.0f, 0.0f});   // after a Common one: never chosen
    // The border lies at a ratio of 1.7: 1700 x 1000 counts as 16:9 and 1699 x 1000 as 4:3. A 4:3
    // screen keeps two setups, its own and the common one; a 16:9 screen keeps three, because the
    // second garage setup also fits but is never the first match.
    struct Case { int width, height; AspectRatio aspect; VirtualCamera* main; std::size_t current; };
    const Case cases[] = {{2048, 1536, AspectRatio::AR_4_3, &narrow, 2}, {1920, 1080, AspectRatio::AR_16_9, &wide, 3},
                          {1699, 1000, AspectRatio::AR_4_3, &narrow, 2}, {1700, 1000, AspectRatio::AR_16_9, &wide, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SetScreen(c.width, c.height);
        // Init works only once, so without this the second screen would keep the list of the
        // first.
        garage->inited = false;
        StoreConsent();
        garage->Init();
        EXPECT_EQ(garage->currentAspect, c.aspect);
        EXPECT_EQ(garage->GetCameraByPlacement(Placement::Main).camera.get(), c.main);
        EXPECT_EQ(garage->GetCameraByPlacement(Placement::Garage).camera.get(), &common);
        EXPECT_EQ(garage->currentCameras.size(), c.current);
        // A placement nobody set up gives a setup with an empty camera.
        EXPECT_EQ(garage->GetCameraByPlacement(Placement::Workshop_neon).camera.get(), nullptr);
    }
}

TEST_F(CameraFixture, WithTheConsentStoredTheCameraOpensOnTheMainPlacement)
{
    AddSetup(Placement::Coppa, AspectRatio::Common, {0.0f, 8.0f, -10.0f}, 30.0f);
    AddSetup(Placement::Main, AspectRatio::Common, {4.0f, 1.5f, -6.0f}, 50.0f);
    StoreConsent();
    garage->Init();
    EXPECT_EQ(garage->mode, GarageCamera::CameraMode::Tween);
    // Read without a frame in between: the opening is a cut to the main view, lens included.
    EXPECT_EQ(real->transform().position(), Vector3(4.0f, 1.5f, -6.0f));
    EXPECT_FLOAT_EQ(real->fieldOfView(), 50.0f);
    garage->Init();   // once only
    // With the consent already stored this event has nothing to start; a glide from the consent
    // shot would show in the position two seconds later.
    CoppaManager::CoppaLoadingDisabled.Raise();
    game->seconds(2.0);
    EXPECT_EQ(real->transform().position(), Vector3(4.0f, 1.5f, -6.0f));
}

TEST_F(CameraFixture, BeforeTheConsentTheCameraGlidesFromTheConsentShotOnceThePopupHasGone)
{
    AddSetup(Placement::Coppa, AspectRatio::Common, {0.0f, 8.0f, -10.0f}, 30.0f);
    AddSetup(Placement::Main, AspectRatio::Common, {4.0f, 1.5f, -6.0f}, 50.0f);
    int finished = 0;
    GarageCamera::CoppaTransitionFinished.Add(EventKey::Explicit(this), [&finished] { ++finished; });
    garage->Init();
    EXPECT_EQ(real->transform().position(), Vector3(0.0f, 8.0f, -10.0f));
    // Time alone does not release the consent shot; only the event below does.
    game->seconds(1.0);
    EXPECT_EQ(real->transform().position(), Vector3(0.0f, 8.0f, -10.0f));

    CoppaManager::CoppaLoadingDisabled.Raise();
    game->frames(1);
    EXPECT_NE(real->transform().position(), Vector3(4.0f, 1.5f, -6.0f)) << "a glide, not a cut";
    game->realTime(0.7);   // three smooth times of 0.25 s have not passed yet
    game->frames(1);
    EXPECT_EQ(finished, 0);
    // 0.7 s and 0.1 s together pass the 0.75 s mark, so the finish is due now. The position is
    // read only after three more seconds, when the glide has settled.
    game->seconds(0.1);
    EXPECT_EQ(finished, 1);
    game->seconds(3.0);
    EXPECT_LT((real->transform().position() - Vector3(4.0f, 1.5f, -6.0f)).magnitude(), 0.01f);
    EXPECT_NEAR(real->fieldOfView(), 50.0f, 0.05f);
}

TEST_F(CameraFixture, ArrivalCallsBackOnceAndANewMoveDropsTheOldCallback)
{
    AddSetup(Placement::Main, AspectRatio::Common, {0.0f, 1.0f, 0.0f});
    AddSetup(Placement::Garage, AspectRatio::Common, {5.0f, 1.0f, 0.0f});
    AddSetup(Placement::Garage_purchase, AspectRatio::Common, {-5.0f, 1.0f, 0.0f});
    StoreConsent();
    garage->Init();
    int garageReached = 0;
    int purchaseReached = 0;
    garage->TweenTo(Placement::Garage, Vector3::zero(), [&garageReached] { ++garageReached; });
    // Long enough to be under way but not to arrive, so the second move replaces one that is still
    // running.
    game->frames(5);
    garage->TweenTo(Placement::Garage_purchase, Vector3::zero(), [&purchaseReached] { ++purchaseReached; });
    game->seconds(5.0);
    EXPECT_EQ(garageReached, 0);
    EXPECT_EQ(purchaseReached, 1);
    EXPECT_TRUE(garage->reachedTarget);
    // A squared distance of 0.0001 is 0.01 units.
    EXPECT_LE((real->transform().position() - Vector3(-5.0f, 1.0f, 0.0f)).sqrMagnitude(), 0.0001f);
}

TEST_F(CameraFixture, ACarsFieldOfViewMultiplierNeverCompounds)
{
    VirtualCamera& main = AddSetup(Placement::Main, AspectRatio::Common, {0.0f, 1.0f, 0.0f}, 40.0f);
    VirtualCamera& garageLens = AddSetup(Placement::Garage, AspectRatio::Common, {1.0f, 1.0f, 0.0f}, 50.0f);
    // Only car_005 has an entry; a car without one gets the plain lenses back.
    garage->fov_Cars = {{CarID::car_005, 1.2f}};
    StoreConsent();
    garage->Init();
    GameObject& carObject = engine().CreateGameObject("Car");
    CarStatus& car = carObject.AddComponent<CarStatus>();
    car.carID = CarID::car_005;
    MainMenuLogic::CarSelected.Raise(&car);
    // Selecting the same car again must start from the original lens: 40 x 1.2 = 48 and 50 x 1.2 =
    // 60, where compounding would give 57.6 and 72.
    MainMenuLogic::CarSelected.Raise(&car);
    EXPECT_FLOAT_EQ(main.lens.fieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(garageLens.lens.fieldOfView, 60.0f);
    car.carID = CarID::car_006;
    MainMenuLogic::CarSelected.Raise(&car);
    EXPECT_FLOAT_EQ(main.lens.fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(garageLens.lens.fieldOfView, 50.0f);
}

TEST_F(CameraFixture, AfterForceGarageTheConsentTransitionLeavesTheCameraAlone)
{
    AddSetup(Placement::Coppa, AspectRatio::Common, {0.0f, 8.0f, -10.0f});
    AddSetup(Placement::Main, AspectRatio::Common, {4.0f, 1.5f, -6.0f});
    AddSetup(Placement::Garage, AspectRatio::Common, {-4.0f, 1.4f, -5.0f});
    // No consent is stored, so the camera waits at the consent shot with its transition still to
    // come.
    garage->Init();
    garage->ForceGarage();
    // ForceGarage cuts at once, with no frame needed, and the late event must not pull the camera
    // to the main view.
    EXPECT_EQ(real->transform().position(), Vector3(-4.0f, 1.4f, -5.0f));
    CoppaManager::CoppaLoadingDisabled.Raise();
    game->seconds(2.0);
    EXPECT_EQ(real->transform().position(), Vector3(-4.0f, 1.4f, -5.0f));
    garage->mode = GarageCamera::CameraMode::None;
    // The move is asked for, but the mode goes back to None before a frame runs, so the tween is
    // not carried out.
    garage->TweenTo(Placement::Main, Vector3::zero(), nullptr);
    garage->mode = GarageCamera::CameraMode::None;   // another owner holds the camera: it stays put
    game->seconds(1.0);
    EXPECT_EQ(real->transform().position(), Vector3(-4.0f, 1.4f, -5.0f));
}
