// Street-light effects and day flares following the day/night clock, and the flare's opacity rule.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/DisableFlareIfDay.h"
#include "world/lighting/FrontFlareLight.h"
#include "world/lighting/StreetLightFXOnlyNight.h"

namespace {
using State = DayNightManagerHD::DayNightState;

struct ClockReset {
    ~ClockReset() { DayNightManagerHD::ResetForNewRun(); }
};
}  // namespace

TEST(NightLights, StreetLightEffectsShowFromNightToTheEndOfNightToSunriseAndDayFlaresHideOnlyInDay)
{
    ClockReset reset;
    GameHarness game;
    DayNightManagerHD::SetState(State::Afternoon);
    GameObject& lamp = game->CreateGameObject("Lamp");
    lamp.SetActive(false);
    GameObject& glow = game->CreateGameObject("Glow", lamp.transform());
    lamp.AddComponent<StreetLightFXOnlyNight>().fxParent = glow;
    lamp.SetActive(true);
    GameObject& flare = game->CreateGameObject("Flare");
    MeshRenderer& flareRenderer = flare.AddComponent<MeshRenderer>();
    flare.AddComponent<DisableFlareIfDay>();
    game.frames(1);
    EXPECT_FALSE(glow.activeSelf()) << "enabled in the afternoon";

    struct Case { State state; bool glowOn; bool flareOn; };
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
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.4f, 0.2f}, Case{0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(FrontFlareLight::AlphaFor(c.v), c.alpha) << c.v;
    }
}
