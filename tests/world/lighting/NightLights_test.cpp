// Street-light effects and day flares following the day/night clock, and the flare's opacity rule.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/DisableFlareIfDay.h"
#include "world/lighting/FrontFlareLight.h"
#include "world/lighting/StreetLightFXOnlyNight.h"
#include "world/props/LodSwitcher.h"

namespace {
using State = DayNightManagerHD::DayNightState;
}  // namespace

// Both components have to react inside SetState itself. The loop reads the glow and the flare
// straight after each change with no frame run in between, so a version that polled the clock once
// a frame would fail here.
TEST(NightLights, StreetLightEffectsShowFromNightToTheEndOfNightToSunriseAndDayFlaresHideOnlyInDay)
{
    GameHarness game;
    // The clock state is static, so the hour is chosen before the components exist and they wake
    // up in the afternoon.
    DayNightManagerHD::SetState(State::Afternoon);
    GameObject& lamp = game->CreateGameObject("Lamp");
    // The lamp stays inactive while it is put together, so fxParent is already assigned when
    // SetActive(true) wakes the effect component.
    lamp.SetActive(false);
    GameObject& glow = game->CreateGameObject("Glow", lamp.transform());
    lamp.AddComponent<StreetLightFXOnlyNight>().fxParent = glow;
    lamp.SetActive(true);
    GameObject& flare = game->CreateGameObject("Flare");
    MeshRenderer& flareRenderer = flare.AddComponent<MeshRenderer>();
    // The renderer is added first because this component is handed no reference and has to find it
    // on its own object.
    flare.AddComponent<DisableFlareIfDay>();
    game.frames(1);
    EXPECT_FALSE(glow.activeSelf()) << "enabled in the afternoon";

    struct Case { State state; bool glowOn; bool flareOn; };
    // The rows follow the clock on from the afternoon. The glow must come on at Night, hold
    // through NightToSunrise and be gone at Sunrise. The flare goes off at Day, and the last row
    // checks that it comes back.
    const Case cases[] = {{State::AfternoonToNight, false, true}, {State::Night, true, true},
                          {State::NightToSunrise, true, true},    {State::Sunrise, false, true},
                          {State::SunriseToDay, false, true},     {State::Day, false, false},
                          {State::DayToAfternoon, false, true}};
    for (const Case& c : cases) {
        DayNightManagerHD::SetState(c.state);
        EXPECT_EQ(glow.activeSelf(), c.glowOn) << static_cast<int>(c.state);
        EXPECT_EQ(flareRenderer.enabled(), c.flareOn) << static_cast<int>(c.state);
    }
}

TEST(NightLights, AFlaresOpacityFollowsHowStraightItPointsAtTheCamera)
{
    struct Case { float v; float alpha; };
    // The 0.4 row is the one that tells the rule from a plain copy of the input: a copy would give
    // 0.4, while the expected opacity is 0.2. At 1, 0.5 and 0 the two agree.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.4f, 0.2f}, Case{0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(FrontFlareLight::AlphaFor(c.v), c.alpha) << c.v;
    }
}

// The glow's transparent switcher fades level 0 in at night and everything out again by day; photo mode shows
// the effects whatever the hour and puts back what it found when it closes.
TEST(NightLights, TheGlowFadesWithTheClockAndPhotoModeShowsItAtAnyHour)
{
    GameHarness game;
    DayNightManagerHD::SetState(State::Day);
    GameObject& lamp = game->CreateGameObject("Lamp");
    lamp.SetActive(false);
    GameObject& glow = game->CreateGameObject("Glow", lamp.transform());
    GameObject& halo = game->CreateGameObject("Halo", lamp.transform());
    // The switcher sits on the lamp next to the effect component and is never passed to it. It has
    // a single level holding the halo, so currentLod 0 means the halo is being shown.
    auto& switcher = lamp.AddComponent<TriggerLod::LodSwitcher>();
    switcher.lodGroup.resize(1);
    switcher.lodGroup[0].renders = {&halo.AddComponent<MeshRenderer>()};
    lamp.AddComponent<StreetLightFXOnlyNight>().fxParent = glow;
    lamp.SetActive(true);
    game.frames(1);

    DayNightManagerHD::SetState(State::Night);
    // The level is chosen at once, but the renderer is checked after 30 frames because the fade
    // needs time to run.
    EXPECT_EQ(switcher.currentLod, 0);
    game.frames(30);
    EXPECT_TRUE(halo.GetComponent<MeshRenderer>()->enabled());
    DayNightManagerHD::SetState(State::Sunrise);
    // At sunrise the effects object goes off immediately, whereas the halo is given another 30
    // frames to fade out.
    EXPECT_FALSE(glow.activeSelf());
    game.frames(30);
    EXPECT_FALSE(halo.GetComponent<MeshRenderer>()->enabled()) << "the glow fades out by day";

    DayNightManagerHD::SetState(State::Day);
    // The events are raised by hand and isEnabled is left alone, so this part exercises the
    // subscribed handlers and no polling of the flag.
    PhotoModeCamLogic::Opened.Raise(nullptr);
    EXPECT_TRUE(glow.activeSelf()) << "photo mode in full day";
    PhotoModeCamLogic::Closed.Raise(nullptr);
    EXPECT_FALSE(glow.activeSelf());
    // Second round with the glow already lit. A handler that simply hid the effects on closing
    // would pass the daytime round and fail here.
    DayNightManagerHD::SetState(State::Night);
    PhotoModeCamLogic::Opened.Raise(nullptr);
    PhotoModeCamLogic::Closed.Raise(nullptr);
    EXPECT_TRUE(glow.activeSelf()) << "closing at night keeps the lit effects";
}

// A car that does not reverse puts its reversing flare out on the next frame, but not while photo mode is
// open: the picture keeps the light as it was framed.
TEST(NightLights, AReversingLightStaysFrozenWhilePhotoModeIsOpen)
{
    GameHarness game;
    GameObject& car = game->CreateGameObject("Car");
    car.AddComponent<CarStatus_ActionPhase>();
    GameObject& quad = game->CreateGameObject("ReverseFlare", car.transform());
    MeshRenderer& renderer = quad.AddComponent<MeshRenderer>();
    auto& flare = quad.AddComponent<ReverseLight>();
    game.frames(1);
    // Nothing in the test assigns carStatus, so the flare must have found it on the parent car
    // during the first frame.
    ASSERT_TRUE(flare.carStatus);

    // The car is not reversing, so both values are forced on by hand. An ordinary frame would
    // clear them, which makes the two frames under photo mode a real check of the freeze.
    flare.shouldEnable = true;
    renderer.SetEnabled(true);
    PhotoModeCamLogic::isEnabled = true;
    game.frames(2);
    EXPECT_TRUE(flare.shouldEnable);
    EXPECT_TRUE(renderer.enabled());
    PhotoModeCamLogic::isEnabled = false;
    game.frames(1);
    EXPECT_FALSE(flare.shouldEnable);
    EXPECT_FALSE(renderer.enabled());
}
