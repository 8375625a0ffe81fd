// The purchase celebration and its car-unlocked page: the shots and their lens per car, the camera swap and
// input blocked only during the fades, an early skip that ends the camera part once, and the ways out.
#include "GarageScreenFixture.h"

#include "customization/workshop/UICameraCarPurchase.h"
#include "frontend/garage/CameraCarPurchase.h"
#include "frontend/garagescene/GarageCamera.h"
#include "platform/camera.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

namespace {
struct Celebration : GarageScreenFixture {
    void SetUp() override
    {
        GarageScreenFixture::SetUp();
        AddCar(CarID::car_001, 1, true);
        AddCar(CarID::car_004, 2, true);
        OpenGarage(CarID::car_001);
        celebration = CameraCarPurchase::instance();
        ASSERT_NE(celebration, nullptr);
    }
    UICameraCarPurchase* Page() { return navigation->GetScreen<UICameraCarPurchase>(); }
    bool GarageCameraOn() { return GarageCamera::instance()->camera->gameObject().activeSelf(); }

    CameraCarPurchase* celebration = nullptr;
};
}  // namespace

// About four seconds over three shots or more round the spot, each facing the car.
TEST_F(Celebration, TheSceneFilmsTheCarFromSeveralShotsForAboutFourSeconds)
{
    const PlayableDirector& director = *celebration->carPurchase_director;
    EXPECT_NEAR(director.duration(), 4.0, 0.5);
    std::vector<VirtualCamera*> shots = director.gameObject().GetComponentsInChildren<VirtualCamera>(true);
    ASSERT_GE(shots.size(), 3u);
    for (const VirtualCamera* shot : shots) {
        const Vector3 position = shot->State().position;
        EXPECT_GT(Vector2(position.x, position.z).magnitude(), 2.5f) << "outside the car";
    }
    EXPECT_FALSE(celebration->carPurchase_Camera->activeSelf());
}

TEST_F(Celebration, AFieldOfViewMultiplierAppliesToItsCarOnly)
{
    celebration->SetUp();
    ASSERT_GE(celebration->total_virtualCameras.size(), 2u);
    const float first = celebration->virtualCamerasOriginalFOV[0];
    const float second = celebration->virtualCamerasOriginalFOV[1];
    GarageCamera::instance()->fov_Cars = {{CarID::car_004, 0.8f}};
    celebration->OnCarSelected(CarID::car_004);
    EXPECT_FLOAT_EQ(celebration->total_virtualCameras[0]->lens.fieldOfView, first * 0.8f);
    EXPECT_FLOAT_EQ(celebration->total_virtualCameras[1]->lens.fieldOfView, second * 0.8f);
    celebration->OnCarSelected(CarID::car_001);
    EXPECT_FLOAT_EQ(celebration->total_virtualCameras[0]->lens.fieldOfView, first);
}

// Input is blocked during each pair of fades only; the purchase camera replaces the garage camera meanwhile.
TEST_F(Celebration, TheCameraPartBlocksInputOnlyDuringItsFades)
{
    CameraCarPurchase::ShowAnimation(nullptr, nullptr);
    EXPECT_FALSE(navigation->IsInputEnabled());
    EXPECT_EQ(CurrentScreen(), "UICameraCarPurchase");
    game->seconds(0.6);
    EXPECT_TRUE(navigation->IsInputEnabled());
    EXPECT_FALSE(GarageCameraOn());
    EXPECT_TRUE(celebration->carPurchase_Camera->activeSelf());
    EXPECT_TRUE(celebration->carPurchase_director->IsPlaying());
    EXPECT_FALSE(Page()->customizationEntry->activeSelf());
    game->seconds(4.0);
    EXPECT_TRUE(GarageCameraOn());
    EXPECT_FALSE(celebration->carPurchase_Camera->activeSelf());
    EXPECT_TRUE(Page()->customizationEntry->activeSelf());
    EXPECT_TRUE(Page()->canClose);
    EXPECT_TRUE(navigation->IsInputEnabled());
}

// Back during the camera part skips it once and leaves the page up; the end-of-timeline stop never follows.
TEST_F(Celebration, BackDuringTheCameraPartSkipsItOnce)
{
    int finished = 0;
    CameraCarPurchase::ShowAnimation(nullptr, [&finished] { ++finished; });
    game->seconds(0.6);
    EXPECT_FALSE(Page()->CanCloseScreen());
    EXPECT_FALSE(Page()->GetbackButtonAllowed());
    EXPECT_FALSE(Page()->CanCloseScreen());
    game->seconds(6.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CurrentScreen(), "UICameraCarPurchase");
    EXPECT_TRUE(Page()->customizationEntry->activeSelf());
    EXPECT_TRUE(navigation->IsInputEnabled());
}

// The page counts the unlocked cars; later goes through the interstitial, closes the page and runs the stored
// continuation once; showing the page again binds each button once.
TEST_F(Celebration, LaterLeavesThroughTheInterstitialAndRunsTheContinuationOnce)
{
    int continued = 0;
    CameraCarPurchase::ShowAnimation([&continued] { ++continued; }, nullptr);
    game->seconds(5.0);
    EXPECT_EQ(Page()->totalCarsLabel->text(), "2/2");
    EXPECT_EQ(Page()->btnClaim->onClick.Count(), 1u);
    ForgetPlacement();
    Page()->btnClaim->onClick.Raise();
    game->seconds(1.0);
    EXPECT_EQ(ads->lastPlacement(), Network_Analytic_Placement::i_v2_car_claimed);
    EXPECT_EQ(continued, 1);
    EXPECT_NE(CurrentScreen(), "UICameraCarPurchase");
    CameraCarPurchase::ShowAnimation(nullptr, nullptr);
    game->seconds(5.0);
    EXPECT_EQ(Page()->btnClaim->onClick.Count(), 1u);
    EXPECT_EQ(Page()->btnCustomize->onClick.Count(), 1u);
}
