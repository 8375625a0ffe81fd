// The day/night clock and the lightmap, sky and light blending of the driving scene's switcher.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/shader.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "world/lighting/DayNightManager.h"
#include "world/lighting/DayNightManagerHD.h"
#include "world/lighting/LakeSkybox.h"
#include "world/lighting/LerpUtils.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/lighting/SetLightmapsManually.h"

namespace {

using State = DayNightManagerHD::DayNightState;
using Force = DayNightManagerHD::ForceCycleState;

// The name is the texture's identity in these tests: Pair() and the sector checks compare names,
// so every map in a set needs its own.
std::shared_ptr<Texture2D> Map(const char* name)
{
    auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    texture->SetName(name);
    return texture;
}

}  // namespace

// The listed durations add up to 800 s. The clock's state, time and event are static, so the
// run-wide reset comes first and the handler is added before ResetState, whose own announcement is
// the first of the nine entries.
TEST(DayNightClock, DefaultCycleStepsThroughEightStatesIn800Seconds)
{
    ResetRunWideState();
    DayNightManagerHD clock;
    std::vector<State> seen;
    DayNightManagerHD::StateChanged.Add(EventKey::Explicit(&seen, 1), [&seen](State s) { seen.push_back(s); });
    DayNightManagerHD::ResetState();
    const float durations[] = {180, 60, 180, 60, 100, 60, 100, 60};
    for (int step = 0; step < 8; ++step) {
        const std::size_t before = seen.size();
        // Reaching the duration exactly must not switch; only passing it does. The 0.01 s of
        // overshoot must also be dropped at the switch: if it carried over, the next full-length
        // step would already pass its limit and this expectation would fail one state later.
        DayNightManagerHD::Update(durations[step]);   // not past the duration yet
        EXPECT_EQ(seen.size(), before) << "state " << step;
        DayNightManagerHD::Update(0.01f);
        ASSERT_EQ(seen.size(), before + 1) << "state " << step;
    }
    EXPECT_EQ(seen.back(), State::Day);
    EXPECT_EQ(seen.size(), 9u);   // the reset, then one per step

    struct Blend {
        State state;
        float time;
        float expected;
    };
    // Transitions here last 60 s. Thirty seconds into DayToAfternoon is half of the way from 0 to
    // 0.5, so 0.25, while SunriseToDay runs back down from 0.5 and is also at 0.25 halfway. The 90
    // s entry lies beyond the length of its transition and must be held at 1.0.
    const Blend blends[] = {{State::NightToSunrise, 30, 0.75f}, {State::SunriseToDay, 30, 0.25f},
                            {State::SunriseToDay, 0, 0.5f},     {State::DayToAfternoon, 30, 0.25f},
                            {State::AfternoonToNight, 90, 1.0f}, {State::Sunrise, 10, 0.5f}};
    for (const Blend& b : blends) {
        // ResetState takes the time as given, even past the state's duration; the state changes
        // only on a later Update.
        DayNightManagerHD::ResetState(b.state, b.time);
        EXPECT_FLOAT_EQ(DayNightManagerHD::GetDayNightTime(), b.expected) << static_cast<int>(b.state);
    }
    DayNightManagerHD::ResetState(State::Night);
    // The sunrise half of the cycle begins with Night itself, not with the transition out of it,
    // so a consumer choosing between the two halves must already change over here.
    EXPECT_TRUE(DayNightManagerHD::IsSunrise());
    DayNightManagerHD::ResetState(State::AfternoonToNight);
    EXPECT_FALSE(DayNightManagerHD::IsSunrise());
}

// StateChanged is raised while currentTime is still 0, and the requested start time is written
// afterwards. A handler that reads currentTime therefore sees 0 even for a reset to 30 s.
// Constructing another clock replaces the shared durations but leaves the shared state and time
// alone.
TEST(DayNightClock, ResetWithTimeAnnouncesAtZeroAndASecondClockKeepsStateAndTime)
{
    ResetRunWideState();
    float timeSeen = -1;
    DayNightManagerHD::StateChanged.Add(EventKey::Explicit(&timeSeen, 1),
                                        [&timeSeen](State) { timeSeen = DayNightManagerHD::currentTime; });
    DayNightManagerHD::ResetState(State::Night, 30);
    EXPECT_EQ(timeSeen, 0.0f);
    EXPECT_EQ(DayNightManagerHD::currentTime, 30.0f);

    StateDuration shorter;
    shorter.Night = 40;
    DayNightManagerHD second(shorter);
    EXPECT_EQ(DayNightManagerHD::GetState(), State::Night);
    EXPECT_EQ(DayNightManagerHD::currentTime, 30.0f);
    // The time stands at 30, so 11 more gives 41, just past the new Night length of 40. The
    // default length of 100 would have kept the state at Night.
    DayNightManagerHD::Update(11);
    EXPECT_EQ(DayNightManagerHD::GetState(), State::NightToSunrise) << "the new duration counts";
    // A zero-length transition starts where it begins and ends on the next positive step.
    StateDuration instant;
    instant.NightToSunrise = 0;
    DayNightManagerHD third(instant);
    DayNightManagerHD::ResetState(State::NightToSunrise);
    // Elapsed time over length would be 0 / 0 here, which is not a number, so a zero length needs
    // a branch of its own. The expected 0.5 is the same value the blend table above gives for
    // Sunrise.
    EXPECT_FLOAT_EQ(DayNightManagerHD::GetDayNightTime(), 0.5f);
    DayNightManagerHD::Update(0.001f);
    EXPECT_EQ(DayNightManagerHD::GetState(), State::Sunrise);
}

// The constructor takes the two long phases first and then one length shared by both transitions,
// hence 480, 10, 220, 10 from the arguments 480, 220, 10. The enum values must follow the running
// order, because the loop compares the state with the step number.
TEST(DayNightClock, TheOlderClockRuns480_10_220_10)
{
    ResetRunWideState();
    DayNightManager clock(480, 220, 10);
    DayNightManager::ResetState();
    const float durations[] = {480, 10, 220, 10};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(static_cast<int>(DayNightManager::GetState()), step);
        clock.Update(durations[step]);
        EXPECT_EQ(static_cast<int>(DayNightManager::GetState()), step);
        clock.Update(0.01f);
    }
    EXPECT_EQ(DayNightManager::GetState(), DayNightManager::DayNightState::Day);
    // NextState must also restart the elapsed time: 5 s of the 10 s transition gives exactly 0.5,
    // whereas any time left over from Day would push it higher.
    clock.NextState();
    clock.Update(5);
    EXPECT_FLOAT_EQ(clock.GetDayNightTime(), 0.5f);
}

TEST(LerpUtils, ThreeKeyBlendsAndLightBlends)
{
    const Color a(0, 0, 0, 0), b(1, 0.5f, 0, 1), c(1, 1, 1, 1);
    struct Case {
        float t;
        Color expected;
    };
    // The middle key sits at 0.5, so each half of the range is a blend of its own. At 0.25 the
    // result is halfway from a to b, at 0.75 halfway from b to c, and 1.5 is held at c instead of
    // running past it.
    for (const Case& k : {Case{0, a}, Case{0.25f, Color(0.5f, 0.25f, 0, 0.5f)}, Case{0.5f, b},
                          Case{0.75f, Color(1, 0.75f, 0.5f, 1)}, Case{1, c}, Case{1.5f, c}}) {
        EXPECT_EQ(LerpUtils::Lerp3Colors(a, b, c, k.t), k.expected) << k.t;
    }
    EXPECT_FLOAT_EQ(LerpUtils::Lerp3Float(0, 10, 30, 0.75f), 20.0f);

    GameHarness game;
    const auto light = [&game](float intensity, float yaw) {
        GameObject& object = game.engine().CreateGameObject("L");
        object.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        Light& made = object.AddComponent<Light>();
        made.SetIntensity(intensity);
        return &made;
    };
    Light* day = light(1, 0);
    Light* mid = light(0.5f, 90);
    Light* night = light(0.1f, 180);
    Light* target = light(0, 0);
    // A quarter of the way is half of the first leg: intensity (1 + 0.5) / 2 = 0.75 and a yaw of
    // 45 degrees between 0 and 90.
    LerpUtils::LerpDirLights({day, mid, night}, 0.25f, target);
    EXPECT_FLOAT_EQ(target->intensity(), 0.75f);
    EXPECT_NEAR(Quaternion::Angle(target->transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.5f);
    LerpUtils::LerpDirLights({day, mid, night}, 1.0f, target);
    EXPECT_FLOAT_EQ(target->intensity(), 0.1f);
    // The target still holds 0.1 from the blend at 1.0 just before. Any partial blend of the two
    // remaining lights would move it, so the unchanged value shows that one null entry cancels the
    // whole call.
    LerpUtils::LerpDirLights({day, nullptr, night}, 0.25f, target);
    EXPECT_FLOAT_EQ(target->intensity(), 0.1f) << "a missing light changes nothing";
}

namespace {

// Builds a driving scene with two lightmaps per look, a reference light for each look and one
// lightmapped cube. Everything is in place before the single frame at the end, so the tests start
// with the cube's textures already assigned.
struct SwitcherRun {
    SwitcherRun()
    {
        world = &RenderWorld::Install(game.engine(), MakeNullRenderBackend());
        // Day maps live in the world's lightmap list, while the other three looks come from the
        // switcher's own arrays. The same index must mean the same lightmap in all four, so every
        // list has two entries.
        world->lightmaps().Append(1, {{Map("day0"), nullptr}, {Map("day1"), nullptr}});
        GameObject& object = game.engine().CreateGameObject("Switcher");
        switcher = &object.AddComponent<LightMapGlobalSwitcherHD>();
        switcher->afternoon_LightmapColor = {Map("afternoon0"), Map("afternoon1")};
        switcher->nightLightmapColor = {Map("night0"), Map("night1")};
        switcher->sunrise_LightmapColor = {Map("sunrise0"), Map("sunrise1")};
        // Yaws 90 degrees apart give each reference light a different forward vector, so a
        // direction check can tell which light was used.
        const float yaws[] = {0, 90, 180, 270};
        Ref<GameObject>* holders[] = {&switcher->dayLightmapObjects, &switcher->afternoonLightMapObjects,
                                      &switcher->nightLightmapObjects, &switcher->sunriseLightmapObjects};
        for (int i = 0; i < 4; ++i) {
            GameObject& look = game.engine().CreateGameObject("Look");
            look.transform().SetRotation(Quaternion::Euler(40, yaws[i], 0));
            look.AddComponent<Light>().SetType(LightType::Directional);
            *holders[i] = look;
        }
        GameObject& lit = game.engine().CreateGameObject("Lit");
        lit.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
        renderer = &lit.AddComponent<MeshRenderer>();
        // Index 1 selects the second map of each look, which is why the expected names end in 1; a
        // fallback to index 0 would show up in the name.
        renderer->SetLightmapIndex(1);
        lit.AddComponent<SetLightmapsManually>();
        game.frames(1);
    }
    // Reads back what the cube is drawn with, as "from>to", from its property block rather than
    // from the switcher's fields. An empty slot reads as "-".
    std::string Pair() const
    {
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        const auto name = [&block](const char* slot) {
            const auto texture = block.GetTexture(slot);
            return texture ? texture->name() : std::string("-");
        };
        return name("_LM_01") + ">" + name("_LM_02");
    }

    GameHarness game;
    RenderWorld* world = nullptr;
    LightMapGlobalSwitcherHD* switcher = nullptr;
    MeshRenderer* renderer = nullptr;
};

}  // namespace

// The normalized position splits the cycle into quarters starting at day 0, afternoon 0.25, night
// 0.5 and sunrise 0.75. The texture pair belongs to the quarter, and LerpLM runs from 0 to 1
// inside it.
TEST(LightMapSwitcher, EachQuarterBlendsItsPairAndOnlyTheFactorMovesInside)
{
    SwitcherRun run;
    EXPECT_EQ(run.Pair(), "day1>afternoon1");
    DayNightManagerHD::ResetState(State::Afternoon);
    run.game.frames(1);
    EXPECT_FLOAT_EQ(run.switcher->LerpDayNighNormalized, 0.25f);
    EXPECT_FLOAT_EQ(run.switcher->LerpLM, 0.0f);
    EXPECT_EQ(run.Pair(), "afternoon1>night1");
    // A reset into the other half of the cycle takes that half's pair at once.
    DayNightManagerHD::ResetState(State::SunriseToDay, 30);
    EXPECT_EQ(run.Pair(), "sunrise1>day1");
    run.game.frames(2);   // the shader values follow a frame behind
    // Thirty of the 60 s is half of the last quarter: 0.75 + 0.125 = 0.875, with a lightmap factor
    // of 0.5. The two frames also move the clock on a little, so both checks allow a tolerance.
    EXPECT_NEAR(run.switcher->LerpDayNighNormalized, 0.875f, 0.01f);
    EXPECT_NEAR(run.world->shaderGlobals().GetGlobalFloat("_lerpLM"), 0.5f, 0.02f);

    struct Case {
        float position;
        int index;   // of the reference light GetLightDirection follows
    };
    // GetLightDirection reads the position at the time of the call, so no frame is needed. The
    // direction jumps between lights instead of blending: 0.375 and 0.625, on either side of
    // night, both use light 2, while 0.875 and 0.1 use light 0. The result is the reverse of that
    // light's forward vector.
    for (const Case& c : {Case{0.375f, 2}, Case{0.625f, 2}, Case{0.875f, 0}, Case{0.1f, 0}}) {
        run.switcher->LerpDayNighNormalized = c.position;
        const Light* expected = run.switcher->envLights[static_cast<std::size_t>(c.index)].get();
        EXPECT_EQ(run.switcher->GetLightDirection(), -expected->transform().forward()) << c.position;
    }
}

TEST(LightMapSwitcher, FixedLooksStopTheClockManualModeFollowsTheSliderAndCycleResumes)
{
    SwitcherRun run;
    DayNightManagerHD::ResetState(State::Day, 20);
    // Forcing a look changes what is drawn but not the clock's state: the cube shows the night
    // pair while GetState still says Day. When the cycle resumes, one second takes the time from
    // 20 to 21, so the 2 s spent in the forced look are not caught up.
    run.switcher->forceCycleState = Force::Night;
    run.game.seconds(2);
    EXPECT_EQ(run.Pair(), "night1>sunrise1");
    EXPECT_FLOAT_EQ(run.switcher->LerpDayNight, 1.0f);
    EXPECT_EQ(DayNightManagerHD::GetState(), State::Day);
    EXPECT_NEAR(DayNightManagerHD::currentTime, 20.0f, 0.02f) << "the clock stands while the look is forced";

    run.switcher->forceCycleState = Force::Cycle;
    run.game.seconds(1);
    EXPECT_NEAR(DayNightManagerHD::currentTime, 21.0f, 0.05f);
    EXPECT_EQ(run.Pair(), "day1>afternoon1");

    // Hand mode starts where the cycle stands; from then on the slider's position holds.
    run.switcher->forceCycleState = Force::ManualCycle;
    // This frame takes over the cycle's position, so the slider is moved only after it.
    run.game.frames(1);
    EXPECT_EQ(run.switcher->manualState, State::Day);
    // 0.6 falls in the quarter from 0.5 to 0.75. LerpDayNight peaks at 1 at night and drops by
    // twice the distance from 0.5, so 1 - 2 * 0.1 = 0.8.
    run.switcher->LerpDayNighNormalized = 0.6f;
    run.game.frames(1);
    EXPECT_EQ(run.switcher->manualState, State::NightToSunrise);
    EXPECT_TRUE(run.switcher->isSunrise);
    EXPECT_FLOAT_EQ(run.switcher->LerpDayNight, 0.8f);
    EXPECT_EQ(run.Pair(), "night1>sunrise1");
}

TEST(LightMapSwitcher, SectorSetsJoinAndLeaveByScene)
{
    SwitcherRun run;
    const Scene sectorA{7, "A"}, sectorB{8, "B"};
    LightMapGlobalSwitcherHD& main = *run.switcher;
    const auto set = [](const char* prefix, int count) {
        LightMapGlobalSwitcherHD::LightmapSet made;
        for (int i = 0; i < count; ++i) made.push_back(Map((std::string(prefix) + std::to_string(i)).c_str()));
        return made;
    };
    // AddLightMaps takes the night, afternoon and sunrise sets in that order and returns the index
    // where the sector's maps begin. The main switcher holds two per look, so A starts at 2 and B
    // at 2 + 3 = 5.
    EXPECT_EQ(main.AddLightMaps(sectorA, set("An", 3), set("Aa", 3), set("As", 3)), 2);
    EXPECT_EQ(main.AddLightMaps(sectorB, set("Bn", 2), set("Ba", 2), set("Bs", 2)), 5);
    run.renderer->SetLightmapIndex(6);   // B's second lightmap
    // Taking out A's three entries at 2 to 4 moves B's start from 5 to 2. The renderer at 6 must
    // drop by the same three to 3, or it would point past the end of the lists, which now hold
    // four.
    main.RemoveLightMaps(sectorA, 2, 3);
    ASSERT_EQ(main.nightLightmapColor.size(), 4u);
    EXPECT_EQ(main.nightLightmapColor[2]->name(), "Bn0");
    EXPECT_EQ(main.sunrise_LightmapColor[3]->name(), "Bs1");
    EXPECT_EQ(run.renderer->lightmapIndex(), 3) << "B's renderers follow their lightmaps down";
    // The same start and count now cover B's entries, so removal has to go by the scene and not by
    // the range alone.
    main.RemoveLightMaps(sectorA, 2, 3);
    EXPECT_EQ(main.nightLightmapColor.size(), 4u) << "a scene removed twice removes nothing more";

    // A sector switcher with an empty element lends nothing, and its own sun goes off.
    GameObject& sector = run.game.engine().CreateGameObject("Sector switcher");
    // The object stays inactive until its fields are filled, so the switcher first runs with its
    // sets already in place.
    sector.SetActive(false);
    Light& sun = sector.AddComponent<Light>();
    LightMapGlobalSwitcherHD& additive = sector.AddComponent<LightMapGlobalSwitcherHD>();
    additive.sceneIsAdditive = true;
    additive.realTimeEnvironmetLight = sun;
    // One null in one of the three sets is enough to refuse them all. Joining only the complete
    // ones would leave the looks with lists of different lengths.
    additive.nightLightmapColor = {Map("x"), nullptr};
    additive.afternoon_LightmapColor = {Map("y"), Map("y2")};
    additive.sunrise_LightmapColor = {Map("z"), Map("z2")};
    sector.SetActive(true);
    run.game.frames(1);
    EXPECT_EQ(main.nightLightmapColor.size(), 4u);
    EXPECT_FALSE(sun.enabled());

    // A complete sector set joins the main switcher, which stays the instance.
    GameObject& lender = run.game.engine().CreateGameObject("Complete sector switcher");
    lender.SetActive(false);
    LightMapGlobalSwitcherHD& complete = lender.AddComponent<LightMapGlobalSwitcherHD>();
    complete.sceneIsAdditive = true;
    complete.nightLightmapColor = set("Cn", 1);
    complete.afternoon_LightmapColor = set("Ca", 1);
    complete.sunrise_LightmapColor = set("Cs", 1);
    lender.SetActive(true);
    run.game.frames(1);
    EXPECT_EQ(LightMapGlobalSwitcherHD::instance(), &main);
    // The main lists held four entries, so the lent map goes to index 4 and the length becomes 5.
    EXPECT_EQ(complete.lightMapStartIndex, 4);
    EXPECT_EQ(main.nightLightmapColor.size(), 5u);
}

// The last cube pairs with the first, closing the cycle: Sunrise puts cube 4 in _CubeA and cube 1
// in _CubeB. No frame runs between ResetState and the checks, so sky and water must both be
// updated by the reset itself.
TEST(LightMapSwitcher, TheSkyAndTheLakeTakeTheQuartersCubePair)
{
    SwitcherRun run;
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Cubemap"));
    std::shared_ptr<Cubemap> cubes[4];
    const char* slots[4] = {"_Cube1", "_Cube2", "_Cube3", "_Cube4"};
    for (int i = 0; i < 4; ++i) {
        cubes[i] = std::make_shared<Cubemap>(2);
        sky->SetTexture(slots[i], cubes[i]);
    }
    run.world->settings().skybox = sky;
    GameObject& lake = run.game.engine().CreateGameObject("Lake");
    lake.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    MeshRenderer& water = lake.AddComponent<MeshRenderer>();
    water.SetSharedMaterial(std::make_shared<Material>(std::make_shared<Shader>("Water")));
    lake.AddComponent<LakeSkybox>().lakeRender = water;
    DayNightManagerHD::ResetState(State::Sunrise);
    EXPECT_EQ(sky->GetTexture("_CubeA"), cubes[3]);
    EXPECT_EQ(sky->GetTexture("_CubeB"), cubes[0]);
    EXPECT_EQ(water.sharedMaterial()->GetTexture("_CubeA"), cubes[3]);
    EXPECT_EQ(water.sharedMaterial()->GetTexture("_CubeB"), cubes[0]);

    // A sky without the four cubes is left as it is.
    auto plain = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    run.world->settings().skybox = plain;
    DayNightManagerHD::ResetState(State::Night);
    // The property must not even be created on a sky that lacks the source cubes.
    EXPECT_FALSE(plain->HasProperty("_CubeA"));
}
