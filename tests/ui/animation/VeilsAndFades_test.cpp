// Full-screen fades on cameras and the veils that tint the scene behind a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameHarness.h"
#include "platform/rendering.h"
#include "platform/tween.h"
#include "ui/animation/VeilActivation.h"
#include "ui/animation/ZAV_Fade.h"

namespace {

// The fades find their shader in the game's own library, as they do in the game.
struct Fades : ::testing::Test {
    // A 0.5 s fade needs five of these frames. 0.1 is not exact in binary, so the tests step at
    // least one frame beyond the nominal end before expecting exact final colours.
    static constexpr float kFrame = 0.1f;

    GameHarness harness;
    std::unique_ptr<NullRenderBackend> made = MakeNullRenderBackend();
    // Members are initialised in the order they are declared, so this reference is bound before
    // the pointer is moved into the render world below. The move changes the owner and not the
    // object, so the reference still reaches the backend, while the pointer itself is null from
    // then on. Reordering these members would break that.
    NullRenderBackend& backend = *made;
    RenderWorld& world = RenderWorld::Install(harness.engine(), std::move(made));

    ZAV_Fade& FadedCamera(const std::string& name)
    {
        GameObject& object = harness->CreateGameObject(name);
        object.AddComponent<Camera>();
        return object.AddComponent<ZAV_Fade>();
    }
    void Step(int frames) { harness.frames(frames, kFrame); }
    // Looks at the latest frame alone and recognises a quad by the start of its operation text, so
    // a frame has to run after a change before the count reflects it.
    int QuadsDrawn() const
    {
        const auto& operations = backend.lastFrame().operations;
        return static_cast<int>(std::count_if(operations.begin(), operations.end(),
                                              [](const std::string& op) { return op.starts_with("quad "); }));
    }
    // Compares without tolerance, so it suits colours that were set outright, such as a fade's end
    // value. Colours reached part way are checked with EXPECT_NEAR instead.
    static void ExpectColor(const Color& actual, const Color& expected)
    {
        EXPECT_EQ(actual.r, expected.r);
        EXPECT_EQ(actual.g, expected.g);
        EXPECT_EQ(actual.b, expected.b);
        EXPECT_EQ(actual.a, expected.a);
    }
};

// A screen object with a veil below it, both on a headless renderer. The tests start a fade
// through the activation component, let time run and judge the result by the renderer's property
// block, which shows what was really applied and not just what the veil's fields hold.
struct Veils : ::testing::Test {
    GameHarness harness;
    RenderWorld& world = RenderWorld::Install(harness.engine(), MakeNullRenderBackend());
    QX_Veil* veil = nullptr;
    VeilActivation* activation = nullptr;

    void SetUp() override
    {
        GameObject& owner = harness->CreateGameObject("Screen");
        activation = &owner.AddComponent<VeilActivation>();
        GameObject& veilObject = harness->CreateGameObject("Veil", owner.transform());
        // The veil stays off until its offsets and colours are set, so switching it on applies
        // these values and not the defaults.
        veilObject.SetActive(false);
        veilObject.AddComponent<MeshRenderer>();
        veil = &veilObject.AddComponent<QX_Veil>();
        veil->OffsetL = -0.2f;
        veil->OffsetR = 0.3f;
        veil->ColorF = {1.0f, 0.0f, 0.0f, 0.8f};
        veil->ColorF2 = {0.0f, 0.0f, 1.0f, 1.0f};
        veilObject.SetActive(true);
        activation->FrontVeil = veil;
    }
    // Fetches the current values on each call. A block kept from before a time step does not
    // follow the animation, so call this again after stepping.
    MaterialPropertyBlock Block() const
    {
        MaterialPropertyBlock block;
        veil->_Renderer->GetPropertyBlock(block);
        return block;
    }
};

}  // namespace

// Mend: a fade between two colours of equal alpha ends exactly on its target and stops there.
TEST_F(Fades, FadeThatKeepsTheAlphaEndsOnItsTargetAndStops)
{
    ZAV_Fade& fade = FadedCamera("Camera");
    // A time of zero puts red on at once, which gives the next fade a known colour to start from.
    ZAV_Fade::Start({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    ZAV_Fade::Start({0.0f, 0.0f, 1.0f, 1.0f}, 0.5f);
    Step(3);
    // Three frames of 0.1 s are 0.3 / 0.5 = 0.6 of the way from red to blue.
    EXPECT_NEAR(fade.GetCurrentColor().b, 0.6f, 1e-5f);
    Step(3);
    ExpectColor(fade.GetCurrentColor(), {0.0f, 0.0f, 1.0f, 1.0f});
    ExpectColor(fade.deltaColor, Color::clear());
    // If a per-frame change were left over, ten more frames would carry the colour away from its
    // target.
    Step(10);
    ExpectColor(fade.GetCurrentColor(), {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(fade.enabled());   // an opaque cover stays drawn
    ExpectColor(ZAV_Fade::fadeMaterial->GetColor("fadeColor"), {0.0f, 0.0f, 1.0f, 1.0f});
}

TEST_F(Fades, BlackAtOnceThenClearsOnRealTimeAndSwitchesOff)
{
    ZAV_Fade& fade = FadedCamera("Camera");
    EXPECT_FALSE(fade.enabled());
    // At time scale 0 game time stands still, so progress below can come from real time alone.
    harness.SetTimeScale(0.0f);
    ZAV_Fade::FadeOut(0.3f);   // from black back to the picture
    ExpectColor(fade.GetCurrentColor(), Color::black());
    EXPECT_TRUE(fade.enabled());
    Step(2);
    // After 0.2 s of 0.3 s two thirds of the black are gone, which leaves an alpha of 1/3.
    EXPECT_NEAR(fade.GetCurrentColor().a, 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(QuadsDrawn(), 1) << "the fade covers the picture";
    Step(2);
    EXPECT_EQ(fade.GetCurrentColor().a, 0.0f);
    EXPECT_FALSE(fade.enabled());
    // The count belongs to the last frame drawn, so one more frame runs after the switch-off
    // before no quad is expected.
    Step(1);
    EXPECT_EQ(QuadsDrawn(), 0);
}

TEST_F(Fades, FlashHoldsItsColourAndEveryFadedCameraFollows)
{
    ZAV_Fade& first = FadedCamera("First");
    ZAV_Fade& second = FadedCamera("Second");
    ZAV_Fade::Start({1.0f, 1.0f, 1.0f, 0.7f}, 0.1f);
    // The flash is over after one frame. The further frames show that a fade ending on a visible
    // alpha holds its colour and stays enabled, unlike one that ends at alpha 0.
    Step(5);
    for (ZAV_Fade* fade : {&first, &second}) {
        ExpectColor(fade->GetCurrentColor(), {1.0f, 1.0f, 1.0f, 0.7f});
        EXPECT_TRUE(fade->enabled());
    }
    ZAV_Fade::FadeIn(0.2f);   // to black
    Step(3);
    ExpectColor(second.GetCurrentColor(), Color::black());
}

TEST_F(Veils, FadeInEndsItsCallbackWithTheColoursAndTheEdgesFollowOnTheirOwnTime)
{
    int completions = 0;
    EXPECT_EQ(Block().GetFloat("_OffsetL"), -0.2f);   // the parameters are applied at creation
    activation->AnimateFrontVeilTransparency(true, [&completions] { ++completions; });
    // The fade's starting values are on the renderer as soon as the call returns, before a frame
    // has run, so the veil does not show one frame at full strength.
    EXPECT_EQ(Block().GetColor("_ColorF").a, 0.0f);
    EXPECT_EQ(Block().GetFloat("_OffsetL"), -1.0f);
    // At 0.55 s the colour fade is done and has called back, while the right edge is still on its
    // way to 0.3. The callback therefore does not mean that the edges have arrived; they do so by
    // 1.05 s.
    harness.seconds(0.55);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Block().GetColor("_ColorF").a, 0.8f);
    EXPECT_LT(Block().GetFloat("_OffsetR"), 0.99f);
    EXPECT_GT(Block().GetFloat("_OffsetR"), 0.3f);
    harness.seconds(0.5);
    EXPECT_FLOAT_EQ(Block().GetFloat("_OffsetR"), 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens(harness.engine()).ActiveTweens(), 0);   // the veil's tweens die when done

    activation->AnimateFrontVeilTransparency(false, [&completions] { ++completions; });
    harness.seconds(1.1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Block().GetColor("_ColorF").a, 0.0f);
    // Fading out takes the alpha to 0 and leaves the red of the colour as it was.
    EXPECT_FLOAT_EQ(Block().GetColor("_ColorF").r, 1.0f);
    EXPECT_FLOAT_EQ(Block().GetFloat("_OffsetL"), -1.0f);
}

TEST_F(Veils, ColourPresetsCrossFadeOverHalfASecond)
{
    bool done = false;
    veil->ChangeColor2([&done] { done = true; });
    harness.seconds(0.55);
    EXPECT_TRUE(done);
    // ColorF started as red and ColorF2 is blue, so blue at 1 and red at 0 mean that the front
    // colour has taken over the second preset.
    const Color front = Block().GetColor("_ColorF");
    EXPECT_FLOAT_EQ(front.b, 1.0f);
    EXPECT_FLOAT_EQ(front.r, 0.0f);
}

TEST_F(Veils, FrontVeilMovesToTheSceneAnchorAndBackAfterItsFadeOut)
{
    activation->SetUpFrontVeil();   // no anchor in the scene: the veil stays where it was
    EXPECT_EQ(veil->transform().parent(), &activation->transform());
    activation->AnimateFrontVeilTransparency(true, nullptr);
    harness.seconds(1.1);
    EXPECT_FLOAT_EQ(Block().GetColor("_ColorF").a, 0.8f);

    GameObject& anchorObject = harness->CreateGameObject("FrontAnchor");
    anchorObject.transform().SetPosition({0.0f, 2.0f, 0.0f});
    GameObject& cameraObject = harness->CreateGameObject("VeilCamera", anchorObject.transform());
    Camera& veilCamera = cameraObject.AddComponent<Camera>();
    // Switched off first, so that finding it enabled later proves that SetUpFrontVeil turned it
    // on.
    veilCamera.SetEnabled(false);
    anchorObject.AddComponent<VeilFront_CameraPosition>().VeilCameraRef = &veilCamera;
    activation->SetUpFrontVeil();
    EXPECT_EQ(veil->transform().parent(), &anchorObject.transform());
    EXPECT_EQ(veil->transform().position(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_TRUE(veilCamera.enabled());

    // Resetting from the callback keeps the veil at the anchor until its colour has faded. Calling
    // it right after starting the fade would take the veil away while it is still visible.
    activation->AnimateFrontVeilTransparency(false, [this] { activation->ResetFrontVeil(); });
    harness.seconds(0.6);
    EXPECT_EQ(veil->transform().parent(), &activation->transform());
    EXPECT_FALSE(veil->gameObject().activeSelf());
    EXPECT_EQ(veil->transform().position(), Vector3(0.0f, 2.0f, 0.0f));   // its world placement is kept
}
