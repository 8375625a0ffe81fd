// A UI frame as a camera viewport: the frame's screen span over the screen size, placed from its centre, with the
// canvas scaled or not.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "multiplayer/hud/NormalizedScreenRect.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/transform.h"

// Checks the viewport computed for one frame under a canvas at two scales on a 1920 x 1080 screen.
// Each case sets scale and centre, then compares position and size as fractions of the screen, so
// all four values must follow the scale.
TEST(NormalizedScreenRect, FrameSpanOverTheScreenFromItsCentre)
{
    GameHarness game;
    Screen screen;
    screen.SetSize(1920, 1080);
    GameObject& canvas = game->CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    GameObject& frame = game->CreateGameObject("Frame", canvas.transform());
    auto& rect = frame.AddComponent<RectTransform>();
    rect.SetSizeDelta({400.0f, 200.0f});
    struct Case { float scale; Vector3 centre; Rect expected; };
    // At scale 1 the 400 x 200 frame centred on (960, 540) starts at (760, 440). At scale 0.5 it
    // spans 200 x 100, so a centre of (300, 200) gives (200, 150).
    for (const Case& c : {Case{1.0f, {960.0f, 540.0f, 0.0f}, {760.0f / 1920, 440.0f / 1080, 400.0f / 1920, 200.0f / 1080}},
                          Case{0.5f, {300.0f, 200.0f, 0.0f}, {200.0f / 1920, 150.0f / 1080, 200.0f / 1920, 100.0f / 1080}}}) {
        SCOPED_TRACE(c.scale);
        canvas.transform().SetLocalScale(Vector3::one() * c.scale);
        frame.transform().SetPosition(c.centre);
        const Rect viewport = NormalizedScreenRect(rect, nullptr, screen);
        EXPECT_NEAR(viewport.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(viewport.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(viewport.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(viewport.height, c.expected.height, 1e-5f);
    }
}
