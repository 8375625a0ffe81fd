// The minimap: the rig over the local car, its camera only while the online HUD shows, the frame's viewport,
// and the cars' markers near their car or pinned to the range circle.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/ui/UiBuild.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/hud/MiniMap.h"
#include "multiplayer/hud/MinimapIndicator.h"
#include "multiplayer/hud/RectTransformMiniMap.h"
#include "multiplayer/ui/UI_MultiPause.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/transform.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Fixture for a scene with one local car. Members are built in declaration order, so the harness
// must stay above the reference to the local car, whose initialiser already creates objects in it.
// Tests add further cars and markers through the two helpers, then run frames and read the
// resulting transforms.
class MiniMapTest : public ::testing::Test {
protected:
    GameHarness game;
    NetVehicleController& local = Car("Local", true, 1);

    NetVehicleController& Car(const std::string& name, bool owner, std::uint64_t id)
    {
        NetVehicleController& car = game->CreateGameObject(name).AddComponent<NetVehicleController>();
        car.IsOwner = owner;
        car.ownerClientId = id;
        // These cars never go through CompleteCarSetUp, so the static owner slot is filled by
        // hand. Only an owner writes it, which keeps a remote car created later from replacing the
        // local one.
        if (owner) NetVehicleController::ownerNetVehicleController = car;
        return car;
    }

    // A marker as the pack makes it: the indicator under the car, a near and a far icon with a sprite each.
    MinimapIndicator& Marker(NetVehicleController& car)
    {
        // The marker is a child of its car and would move with it unaided, so the tests compare
        // world positions to see when it is held back.
        MinimapIndicator& marker = game->CreateGameObject("Marker", car.transform()).AddComponent<MinimapIndicator>();
        marker.icon = &game->CreateGameObject("Icon", marker.transform());
        marker.icon->AddComponent<SpriteRenderer>();
        marker.farIcon = &game->CreateGameObject("FarIcon", marker.transform());
        marker.farIcon->AddComponent<SpriteRenderer>();
        // The far icon starts hidden, which is the state a test finds when it looks before the
        // first frame.
        marker.farIcon->SetActive(false);
        return marker;
    }
};
}  // namespace

TEST_F(MiniMapTest, MarkersStayOnTheirCarWithinRangeAndArePinnedToTheCircleBeyond)
{
    NetVehicleController& other = Car("Other", false, 2);
    other.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    MinimapIndicator& own = Marker(local);
    MinimapIndicator& marker = Marker(other);
    struct Case {
        const char* what;
        Vector3 local, direction;
        float distance;
        bool near;
    };
    // A unit vector, since 0.36 + 0.64 = 1, so multiplying it by a distance gives a point at
    // exactly that distance.
    const Vector3 diagonal(0.6f, 0.0f, 0.8f);
    // The range of 165.2 is inclusive: a car at 165.2 is near and one at 165.21 is far. In the far
    // case the car stands at (1210, 0, 1620), while its marker belongs at (10 + 99.12, 0, 20 +
    // 132.16) = (109.12, 0, 152.16).
    for (const Case& c : {Case{"exactly at the range", {}, Vector3::forward(), 165.2f, true},
                          Case{"a centimetre beyond", {}, Vector3::forward(), 165.21f, false},
                          Case{"far away", {10.0f, 0.0f, 20.0f}, diagonal, 2000.0f, false},
                          Case{"close", {10.0f, 0.0f, 20.0f}, diagonal, 5.0f, true}}) {
        SCOPED_TRACE(c.what);
        local.transform().SetPosition(c.local);
        const Vector3 carAt = c.local + c.direction * c.distance;
        other.transform().SetPosition(carAt);
        game.frames(1);
        EXPECT_EQ(marker.icon->activeSelf(), c.near);
        EXPECT_EQ(marker.farIcon->activeSelf(), !c.near);
        const Vector3 expected = c.near ? carAt : c.local + c.direction * 165.2f;
        EXPECT_LT(Vector3::Distance(marker.transform().position(), expected), 1e-3f);
        const Vector3 facing = marker.transform().rotation() * Vector3::forward();
        // The other car is turned 90 degrees, so its forward is the world's right. A pinned marker
        // must drop that turn even though its parent still has it.
        EXPECT_LT(Vector3::Distance(facing, c.near ? Vector3::right() : Vector3::forward()), 1e-3f)
            << "the car's heading near, no turn on the circle";
        EXPECT_TRUE(own.icon->activeSelf()) << "the local car's own marker is always in range";
        EXPECT_LT(Vector3::Distance(own.transform().position(), local.transform().position()), 1e-4f);
    }

    // At 11 m the car is far beyond 10 but well within the old 165.2. If only the plain range
    // changed and a stored square stayed at about 27291, the squared distance of 121 would still
    // count as near.
    marker.SetMaxDist(10.0f);
    other.transform().SetPosition(local.transform().position() + Vector3(0.0f, 0.0f, 11.0f));
    game.frames(1);
    EXPECT_TRUE(marker.farIcon->activeSelf()) << "a new range takes its square with it";
}

TEST_F(MiniMapTest, AColourSetBeforeTheFarIconWasShownTintsItToo)
{
    MinimapIndicator& marker = Marker(Car("Other", false, 2));
    const Color blue(0.2f, 0.4f, 1.0f, 1.0f);
    // No frame has run and the far icon is still inactive, so the colour has to reach both
    // renderers directly and not wait for the icon to be shown.
    marker.SetColor(blue);
    EXPECT_EQ(marker.icon->GetComponent<SpriteRenderer>()->color(), blue);
    EXPECT_EQ(marker.farIcon->GetComponent<SpriteRenderer>()->color(), blue);
}

TEST_F(MiniMapTest, TheRigFollowsTenMetresAboveItsTargetTurnedWithItsHeadingOnly)
{
    MiniMap& rig = game->CreateGameObject("MiniMapRig").AddComponent<MiniMap>();
    game.frames(1);
    EXPECT_EQ(rig.transform().position(), Vector3::zero()) << "without a target nothing moves";
    GameObject& car = game->CreateGameObject("Car");
    rig.target = car;
    // Pitch and roll are added to the 45 degree heading so that a rig copying the whole rotation
    // would fail. The expected height is 1 + 10 = 11.
    car.transform().SetPositionAndRotation({5.0f, 1.0f, -3.0f}, Quaternion::Euler(-20.0f, 45.0f, 10.0f));
    game.frames(1);
    EXPECT_LT(Vector3::Distance(rig.transform().position(), {5.0f, 11.0f, -3.0f}), 1e-4f);
    const Vector3 forward = rig.transform().rotation() * Vector3::forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "level";
    // A heading of 45 degrees points equally along x and z. The tolerance here is in degrees, not
    // metres.
    EXPECT_NEAR(Vector3::Angle(forward, Vector3(1.0f, 0.0f, 1.0f)), 0.0f, 0.05f) << "along the car's heading";
    // The level forward above rules out pitch, and an unchanged up vector rules out roll as well.
    EXPECT_LT(Vector3::Distance(rig.transform().rotation() * Vector3::up(), Vector3::up()), 1e-4f);
}

TEST_F(MiniMapTest, TheCameraDrawsIntoTheFrameOnlyWhileTheOnlineHudShows)
{
    InstallHeadlessUi(game.engine()).screen().SetSize(1280, 720);
    SceneUiRoot ui = BuildSceneUiRoot(game.engine(), "OnlineCanvas", UiScaling::ConstantPixels);
    GameObject& frameObject = game->CreateGameObject("MiniMapFrame", ui.object.transform());
    // Anchored to the top left corner with its centre at (160, -200), the frame covers x from 32
    // to 288 and, measured from the top, y from 40 to 360.
    RectTransform& frameRect = Anchored(frameObject, {0.0f, 1.0f}, {160.0f, -200.0f}, {256.0f, 320.0f});
    RectTransformMiniMap& frame = frameObject.AddComponent<RectTransformMiniMap>();
    frame.m_rect = frameRect;
    MiniMap& rig = game->CreateGameObject("MiniMapRig").AddComponent<MiniMap>();
    Camera& camera = game->CreateGameObject("MiniMapCamera", rig.transform()).AddComponent<Camera>();
    UI_PanelHUD& hud = game->CreateGameObject("UI_PanelHUD").AddComponent<UI_PanelHUD>();
    UI_MultiPause& pause = game->CreateGameObject("UI_MultiPause").AddComponent<UI_MultiPause>();
    game.frames(1);
    EXPECT_FALSE(camera.enabled()) << "the rig comes before the HUD first shows";
    EXPECT_EQ(rig.rect.get(), &frame) << "found in the scene";

    // The event is raised by hand and no frame runs before the check, so the rig has to react
    // within the handler.
    UINavigationManager::ScreenShowed.Raise(&hud);
    EXPECT_TRUE(camera.enabled());
    const Rect viewport = camera.rect();
    EXPECT_NEAR(viewport.x, (160.0f - 128.0f) / 1280.0f, 1e-4f);
    // The viewport is normalised and counts from the bottom: 720 - 200 - 160 = 360 pixels, which
    // is 0.5. The left edge is 32 / 1280 = 0.025 and the width 0.2.
    EXPECT_NEAR(viewport.y, (720.0f - 200.0f - 160.0f) / 720.0f, 1e-4f);
    EXPECT_NEAR(viewport.width, 256.0f / 1280.0f, 1e-4f);
    EXPECT_NEAR(viewport.height, 320.0f / 720.0f, 1e-4f);

    UINavigationManager::ScreenShowed.Raise(&pause);
    EXPECT_TRUE(camera.enabled()) << "another screen shown over the HUD does not count";
    UINavigationManager::ScreenHidden.Raise(&hud);
    EXPECT_FALSE(camera.enabled()) << "the pause screen hides the HUD, and the minimap with it";
    // The frame moves while the HUD is hidden, so showing the HUD must compute the viewport again:
    // (400 - 128) / 1280 = 0.2125.
    frameRect.SetAnchoredPosition({400.0f, -200.0f});
    UINavigationManager::ScreenShowed.Raise(&hud);
    EXPECT_TRUE(camera.enabled());
    EXPECT_NEAR(camera.rect().x, (400.0f - 128.0f) / 1280.0f, 1e-4f) << "back at the frame's current place";

    rig.gameObject().SetActive(false);
    UINavigationManager::ScreenHidden.Raise(&hud);
    // The flag read here is the camera's own, which the inactive parent does not change. It would
    // be false if the hide event had still reached the rig.
    EXPECT_TRUE(camera.enabled()) << "a disabled rig no longer listens";
}
