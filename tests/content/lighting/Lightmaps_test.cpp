// The outer sectors' four lightmap sets and the menu's held day: what the day/night switchers get from content.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "content/Content.h"
#include "content/lighting/DayNightLooks.h"
#include "content/lighting/MenuLighting.h"
#include "content/lighting/NightLook.h"
#include "frame/GameHost.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/physics.h"
#include "platform/renderer.h"
#include "platform/rendering.h"
#include "platform/scene_manager.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "world/lighting/LightMapGlobalSwitcher.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/lighting/SetLightmapsManually.h"
#include "platform/light.h"
#include "platform/shader.h"
#include "world/quality/FlareTransition.h"
#include "world/quality/WarmUpShaderVariants.h"
#include "playerdata/ManagerPlayerData.h"
#include "world/quality/PerformanceManager.h"

namespace {

// Engine, host scope, render world and the two managers that the lighting tests share. Member
// order matters: scope is built from game's engine, so game must be declared first, and it is then
// also destroyed last.
struct LightingRig {
    // Content is registered before a test loads a scene by name or builds a look. The null backend
    // draws nothing, yet lightmaps, shader globals and settings can still be read from the world.
    LightingRig() : scope(GameHostParts{&game.engine()})
    {
        AddPhysics(game.engine());
        world = &RenderWorld::Install(game.engine(), MakeNullRenderBackend());
        RegisterContent(game.engine());
        game.Spawn<PerformanceManager>();
        game.Spawn<ManagerPlayerData>();
    }

    EngineHarness game;
    GameHostScope scope;
    // Not owned: it points at the world installed in the engine and is set in the constructor's
    // body.
    RenderWorld* world = nullptr;
};

// Reads the renderer's own property block, not its material, since the switched lightmap is set
// per renderer. A slot without a texture gives "-", so a failed comparison shows a readable name.
std::string Slot(const Renderer& renderer, const char* slot)
{
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    const auto texture = block.GetTexture(slot);
    return texture ? texture->name() : std::string("-");
}

}  // namespace

TEST(SectorLightmaps, EachOuterSectorBringsFourSetsOfTheSameSizesAndGivesItsBlockBackWhenItGoes)
{
    LightingRig rig;
    // Both sectors load in the same rig, so the second pass also proves the first one's lightmaps
    // were released: a leftover block would make the table 4 long instead of 2.
    for (const char* sector : {"LA_02_SceneAIRPORT", "LA_02_SceneOFFROAD"}) {
        rig.game->scenes().LoadScene(sector);
        rig.game.frames(2);
        const auto& table = rig.world->lightmaps().lightmaps();
        ASSERT_EQ(table.size(), 2u) << sector << ": the earlier sector's block went with it";
        LightMapGlobalSwitcherHD* main = LightMapGlobalSwitcherHD::instance();
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(main->sceneIsAdditive);
        // These three sets and the registered day set make four. One lightmap index serves them
        // all, so entry i must have the same size in each.
        for (const auto* set : {&main->afternoon_LightmapColor, &main->nightLightmapColor, &main->sunrise_LightmapColor}) {
            ASSERT_EQ(set->size(), 2u) << sector;
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ((*set)[i]->width(), table[i].lightmapColor->width()) << sector;
                EXPECT_EQ((*set)[i]->height(), table[i].lightmapColor->height()) << sector;
            }
        }
        const auto marked = rig.game->FindObjectsOfType<SetLightmapsManually>();
        ASSERT_FALSE(marked.empty()) << sector;
        const Renderer* ground = marked.front()->r.get();
        ASSERT_NE(ground, nullptr);
        // A negative index, the mark of a renderer without a lightmap, turns into a huge unsigned
        // number and fails the range check below, before it can index the table.
        const auto index = static_cast<std::size_t>(ground->lightmapIndex());
        ASSERT_LT(index, 2u);
        EXPECT_EQ(Slot(*ground, "_LM_01"), table[index].lightmapColor->name()) << "day: the registered set";

        // Forcing the state spares running the clock to night; one frame is enough for the
        // switcher to put the night map in the same slot.
        main->forceCycleState = DayNightManagerHD::ForceCycleState::Night;
        rig.game.frames(1);
        EXPECT_EQ(Slot(*ground, "_LM_01"), main->nightLightmapColor[index]->name());
        // Ends the forced night before the loop moves on to the next sector.
        main->forceCycleState = DayNightManagerHD::ForceCycleState::Cycle;
        rig.game.frames(1);
    }
}

TEST(MenuLighting, TheMenusOlderSwitcherHoldsFullDayWithTheBuiltInReferenceLights)
{
    LightingRig rig;
    MenuLighting::Build(rig.game.engine());
    // 500 s in steps of 0.25 s is 2000 frames, 20 s beyond the day's length, so a running cycle
    // would have left Day by now.
    rig.game.seconds(500.0, 0.25f);
    LightMapGlobalSwitcher* switcher = LightMapGlobalSwitcher::instance();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->lerpDayNight, 0.0f);
    EXPECT_EQ(rig.world->shaderGlobals().GetGlobalFloat("_lerpDayNight"), 0.0f);
    EXPECT_EQ(DayNightManager::GetState(), DayNightManager::DayNightState::Day) << "past the 480 s day: held";
    ASSERT_NE(switcher->dayLight.get(), nullptr);
    ASSERT_NE(switcher->nightLight_car.get(), nullptr);
    EXPECT_NE(rig.world->shaderGlobals().GetGlobalVector("_LightColor_car").x, 0.0f);

    switcher->RestoreDayNightCicle();
    // The same span as before, so the restored cycle is the only thing that can change the
    // outcome.
    rig.game.seconds(500.0, 0.25f);
    EXPECT_NE(DayNightManager::GetState(), DayNightManager::DayNightState::Day) << "restored, the cycle runs";
}

TEST(DayNightLooks, TheCityGetsFourSunFlaresAndAWarmUpForTheHdProfiles)
{
    LightingRig rig;
    GameObject& sunObject = rig.game->CreateGameObject("Sun");
    Light& sun = sunObject.AddComponent<Light>();
    sun.SetType(LightType::Directional);
    // The sun and its switcher are set up before Build, which is given only the engine and so has
    // to find them in the scene.
    sunObject.AddComponent<LightMapGlobalSwitcherHD>().realTimeEnvironmetLight = sun;
    DayNightLooks::Build(rig.game.engine());
    rig.game.frames(2);
    const FlareTransition* flares = rig.game->FindObjectOfType<FlareTransition>();
    ASSERT_NE(flares, nullptr);
    for (const auto& cfg : flares->flares) {
        ASSERT_NE(cfg.lensFlare.get(), nullptr);
        EXPECT_GT(cfg.defaultBrightness, 0.0f);
        // The flares are fully configured yet switched off: activeSelf reads the object's own
        // flag, whatever its parents are.
        EXPECT_FALSE(cfg.lensFlare->gameObject().activeSelf()) << "no profile allows the sun flare yet";
    }
    const WarmUpShaderVariants* warmUp = rig.game->FindObjectOfType<WarmUpShaderVariants>();
    ASSERT_NE(warmUp, nullptr);
    using P = PerformanceProfileRuntime::PerfomanceProfiles;
    // Vector equality fixes both content and order: High, then Ultra, and no other profile.
    EXPECT_EQ(warmUp->warmUpProfiles, (std::vector<P>{P::High, P::Ultra}));
    ASSERT_NE(warmUp->collection, nullptr);
    EXPECT_FALSE(warmUp->collection->isWarmedUp()) << "no HD profile in force";
}

// The city's night follows the switcher however it is moved: photo mode's slider (hand mode) at midnight darkens
// the ambient light and lights the windows, the lamp heads and the lamps' lights; noon puts them out again.
TEST(NightLook, TheCityLightsUpAtMidnightAndGoesOutAtNoon)
{
    LightingRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneCITY");
    rig.game.frames(2);
    LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    ASSERT_NE(switcher, nullptr);
    const NightLook* city = nullptr;
    // Several looks may exist; the city's is recognised by its two night-only groups. With no
    // match city stays null and the next check stops the test.
    for (const NightLook* look : rig.game->FindObjectsOfType<NightLook>()) city = look->nightOnly.size() == 2 ? look : city;
    ASSERT_NE(city, nullptr);
    GameObject* lamps = city->nightOnly[0].get();
    GameObject* windows = city->nightOnly[1].get();
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(lamps, nullptr);
    // Copied by value while it is still day, as the yardstick for both the midnight and the noon
    // checks.
    const Color dayAmbient = rig.world->settings().ambientLight;
    EXPECT_FALSE(windows->activeSelf());
    EXPECT_FALSE(lamps->activeSelf());
    // The lamps are inactive at this point, so true is needed to count the lights beneath them.
    EXPECT_GT(lamps->GetComponentsInChildren<Light>(true).size(), 20u);

    switcher->forceCycleState = DayNightManagerHD::ForceCycleState::ManualCycle;
    // Hand mode has to be in force before the slider is moved, or the running cycle would decide
    // the time of day.
    switcher->ForceCycle(switcher->forceCycleState);
    // The slider covers a whole day from noon: 0 is noon and 0.5 midnight.
    switcher->LerpDayNighNormalized = 0.5f;
    // Two frames let the look catch up with the switcher even if it updates first.
    rig.game.frames(2);
    const Color night = rig.world->settings().ambientLight;
    // Night must keep less than 30% of the day's summed channels: a day sum of 1.5 would need a
    // night below 0.45.
    EXPECT_LT(night.r + night.g + night.b, 0.3f * (dayAmbient.r + dayAmbient.g + dayAmbient.b));
    EXPECT_TRUE(windows->activeSelf());
    EXPECT_TRUE(lamps->activeSelf());

    switcher->LerpDayNighNormalized = 0.0f;
    rig.game.frames(2);
    // Noon must bring back the starting value itself, so darkening may not build up from one
    // change to the next.
    EXPECT_FLOAT_EQ(rig.world->settings().ambientLight.r, dayAmbient.r);
    EXPECT_FALSE(windows->activeSelf());
    EXPECT_FALSE(lamps->activeSelf());
}
