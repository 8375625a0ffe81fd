// The older day/night switcher: night lightmaps lent by sectors, the forced day of the menu, the light vectors
// handed to the shaders, and the single main instance.
#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "platform/camera.h"
#include "platform/shader.h"
#include "world/lighting/DebugLightMapIngame.h"
#include "world/lighting/EditorOnly.h"
#include "world/lighting/LightMapGlobalSwitcher.h"
#include "world/lighting/RealTimeLightSettings.h"

namespace {

// The name is what tells one map from another: Night() reads it back from the renderer's property
// block.
std::shared_ptr<Texture2D> OlderMap(const char* name)
{
    auto texture = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    texture->SetName(name);
    return texture;
}

// Reference lights as built-in objects: day from the east-south-east, night from the west.
void RegisterReferenceLights(Engine& engine)
{
    // Builds a template function for one pair of yaws. The inner lambda copies both angles because
    // the engine calls it later, when the outer call has long returned.
    const auto lights = [](float dayYaw, float nightYaw) {
        return [dayYaw, nightYaw](GameObject& root) {
            auto& settings = root.AddComponent<RealTimeLightSettings>();
            // Day and night share the 45 degree pitch and differ in yaw, colour and intensity. The
            // tests below rely on the intensities of 2.0 and 0.5.
            for (const bool day : {true, false}) {
                GameObject& child = root.engine().CreateGameObject(day ? "Day" : "Night", root.transform());
                child.transform().SetRotation(Quaternion::Euler(45.0f, day ? dayYaw : nightYaw, 0.0f));
                Light& light = child.AddComponent<Light>();
                light.SetType(LightType::Directional);
                light.SetColor(day ? Color(1.0f, 0.9f, 0.8f, 1.0f) : Color(0.2f, 0.3f, 0.5f, 1.0f));
                light.SetIntensity(day ? 2.0f : 0.5f);
                (day ? settings.dayLight : settings.nightLight) = light;
            }
        };
    };
    // The car set is turned 10 degrees away from the scene set but has the same colours and
    // intensities.
    engine.RegisterTemplate(LightMapGlobalSwitcher::kSceneLightsResource, lights(110.0f, 270.0f));
    engine.RegisterTemplate(LightMapGlobalSwitcher::kCarLightsResource, lights(100.0f, 260.0f));
}

// A scene with three day lightmaps and a main switcher that has night maps for the first two,
// which leaves the third free for a sector to fill. Lightmaps and reference lights are in place
// before the switcher is created, and the closing frame lets it start up, so each test begins with
// a running day. The raw pointers only refer to objects living in the game.
struct OlderRun {
    OlderRun()
    {
        world = &RenderWorld::Install(game.engine(), MakeNullRenderBackend());
        world->lightmaps().Append(1, {{OlderMap("day0"), nullptr}, {OlderMap("day1"), nullptr}, {OlderMap("day2"), nullptr}});
        RegisterReferenceLights(game.engine());
        // Index / 2 turns lightmap 0 into slot 0 and lightmap 2 into slot 1, so Night(1) speaks of
        // the third lightmap, not the second.
        for (int index : {0, 2}) {
            GameObject& lit = game.engine().CreateGameObject("Lit");
            lit.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
            renderers[index / 2] = &lit.AddComponent<MeshRenderer>();
            renderers[index / 2]->SetLightmapIndex(index);
        }
        switcher = &game.engine().CreateGameObject("Switcher").AddComponent<LightMapGlobalSwitcher>();
        // The list is filled after AddComponent but before the first frame, so the switcher has to
        // hand the maps to the renderers during that frame.
        switcher->nightLightmapColor = {OlderMap("night0"), OlderMap("night1")};
        game.frames(1);
    }
    // Returns the name of the night map bound to one renderer, or "-" when none is bound, so a
    // missing map shows up as a readable difference.
    std::string Night(int which) const
    {
        MaterialPropertyBlock block;
        renderers[which]->GetPropertyBlock(block);
        const auto texture = block.GetTexture("_NightLM");
        return texture ? texture->name() : std::string("-");
    }
    // Reads the value the shaders get, 0 for day and 1 for night, which the tests compare
    // separately from the switcher's own lerpDayNight field.
    float Blend() const { return world->shaderGlobals().GetGlobalFloat("_lerpDayNight"); }

    GameHarness game;
    RenderWorld* world = nullptr;
    LightMapGlobalSwitcher* switcher = nullptr;
    MeshRenderer* renderers[2] = {};
};

}  // namespace

TEST(OlderLightMapSwitcher, ASectorLendsItsNightLightmapsWhileItLives)
{
    OlderRun run;
    EXPECT_EQ(run.Night(0), "night0");
    EXPECT_EQ(run.Night(1), "-") << "no night map for the third lightmap yet";

    GameObject& sector = run.game.engine().CreateGameObject("SectorSwitcher");
    // The sector is assembled while inactive because sceneIsAdditive must be set before it wakes.
    // A second switcher without that flag counts as a main one and removes itself, as
    // ASecondMainSwitcherRemovesItself shows.
    sector.SetActive(false);
    auto& additive = sector.AddComponent<LightMapGlobalSwitcher>();
    additive.sceneIsAdditive = true;
    additive.nightLightmapColor = {OlderMap("sectorNight")};
    GameObject& ownCar = run.game.engine().CreateGameObject("SectorCarLight");
    additive.realTimeCar_Light = ownCar.AddComponent<Light>();
    sector.SetActive(true);
    run.game.frames(1);
    EXPECT_EQ(LightMapGlobalSwitcher::instance(), run.switcher) << "an additive switcher never becomes the instance";
    // The main list already holds night0 and night1, so the sector's map lands at index 2, exactly
    // the lightmap the second cube uses.
    EXPECT_EQ(additive.lightMapStartIndex, 2);
    EXPECT_EQ(run.Night(1), "sectorNight");
    // The sector's own car light is switched off.
    EXPECT_FALSE(additive.realTimeCar_Light->enabled());

    run.game.engine().Destroy(sector);
    // Destruction takes effect with the frame, after which the list is back to the main switcher's
    // own two maps.
    run.game.frames(1);
    EXPECT_EQ(run.switcher->nightLightmapColor.size(), 2u);
    run.switcher->RemoveLightMaps(1, 50);
    EXPECT_EQ(run.switcher->nightLightmapColor.size(), 1u) << "a range past the end removes what is there";
}

TEST(OlderLightMapSwitcher, ForcedDayHoldsUntilRestoredAndTheCycleGoesOnFromThere)
{
    OlderRun run;
    // 485 seconds in steps of 0.25 bring the clock into the change from day to night.
    run.game.seconds(485.0, 0.25f);
    ASSERT_EQ(DayNightManager::GetState(), DayNightManager::DayNightState::DayToNight);
    const float dusk = run.switcher->lerpDayNight;
    // The blend has to be clearly between the two ends. At 0 ForceDay would have nothing to
    // change, and the restored value below would prove nothing.
    ASSERT_GT(dusk, 0.2f);
    ASSERT_LT(dusk, 0.8f);

    run.switcher->ForceDay();
    // No frame has run yet, so ForceDay must write the shader value itself.
    EXPECT_EQ(run.Blend(), 0.0f);
    // A running clock would have left dusk by now, since 10 seconds after the restore are enough
    // to reach Night.
    run.game.seconds(30.0, 0.25f);
    EXPECT_EQ(run.switcher->lerpDayNight, 0.0f);
    EXPECT_EQ(run.Blend(), 0.0f);
    EXPECT_EQ(DayNightManager::GetState(), DayNightManager::DayNightState::DayToNight) << "the clock stood still";

    run.switcher->RestoreDayNightCicle();
    // Exact equality is intended: the blend is put back as it was, not worked out again from the
    // clock.
    EXPECT_EQ(run.switcher->lerpDayNight, dusk);
    EXPECT_TRUE(run.switcher->_updateRealTime);
    run.game.seconds(10.0, 0.25f);
    EXPECT_EQ(DayNightManager::GetState(), DayNightManager::DayNightState::Night);
    EXPECT_FLOAT_EQ(run.Blend(), 1.0f);
}

TEST(OlderLightMapSwitcher, TheReferenceLightsReachTheShadersAsVectorsAndBlendTheCarLight)
{
    OlderRun run;
    ShaderGlobals& globals = run.world->shaderGlobals();
    // The rig never assigns these lights, so a non-null pointer shows the switcher built them from
    // the registered templates.
    const Light* day = run.switcher->dayLight.get();
    ASSERT_NE(day, nullptr) << "taken from the built-in reference lights";
    ASSERT_NE(run.switcher->nightLight_car.get(), nullptr);
    // The reference object stays inactive: it supplies direction, colour and intensity but does
    // not light the scene itself.
    EXPECT_FALSE(day->gameObject().activeSelf());
    // Shaders want the direction towards the light, hence the negated forward, and w is 0 because
    // it is a direction and not a position.
    const Vector3 towards = -day->transform().forward();
    const Vector4 direction = globals.GetGlobalVector("_LightDirection");
    EXPECT_FLOAT_EQ(direction.x, towards.x);
    EXPECT_FLOAT_EQ(direction.y, towards.y);
    EXPECT_EQ(direction.w, 0.0f);
    const Vector4 nightColour = globals.GetGlobalVector("_LightColor_night");
    // Blue 0.5 times intensity 0.5 gives 0.25, and alpha 1.0 times 0.5 gives 0.5.
    EXPECT_FLOAT_EQ(nightColour.z, 0.25f) << "colour times intensity";
    EXPECT_FLOAT_EQ(nightColour.w, 0.5f) << "alpha too";
    EXPECT_EQ(globals.GetGlobalColor("_AmbientColorCar"), run.switcher->colorDayAmbient_comp);

    const Light* car = run.switcher->realTimeCar_Light.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->gameObject().name(), "realTimeCarLight");
    EXPECT_EQ(car->cullingMask(), 9216u);
    EXPECT_FLOAT_EQ(car->intensity(), 2.0f) << "day: the car light is the car's day reference";

    // With real time off and manual on, the next frame uses the blend set here instead of the
    // clock's.
    run.switcher->_updateRealTime = false;
    run.switcher->_updateManual = true;
    run.switcher->lerpDayNight = 0.5f;
    run.game.frames(1);
    // Halfway between 2.0 by day and 0.5 by night: (2.0 + 0.5) / 2 = 1.25.
    EXPECT_FLOAT_EQ(car->intensity(), 1.25f);
    const Vector3 halfway = run.switcher->GetLightDirection();
    // The expected value is the plain mean of the two directions. Its length is below one because
    // they differ, so GetLightDirection must not normalise its result.
    const Vector3 expected = -(day->transform().forward() + run.switcher->nightLight->transform().forward()) * 0.5f;
    EXPECT_NEAR(halfway.x, expected.x, 1e-5f);
    EXPECT_NEAR(halfway.z, expected.z, 1e-5f);
}

TEST(OlderLightMapSwitcher, ASecondMainSwitcherRemovesItself)
{
    OlderRun run;
    auto& second = run.game.engine().CreateGameObject("Second").AddComponent<LightMapGlobalSwitcher>();
    // The Ref turns false once the component is destroyed, where a plain reference would dangle.
    const Ref<LightMapGlobalSwitcher> kept(second);
    run.game.frames(1);
    EXPECT_FALSE(kept);
    EXPECT_EQ(LightMapGlobalSwitcher::instance(), run.switcher);
    EXPECT_EQ(run.game.engine().FindObjectsOfType<LightMapGlobalSwitcher>().size(), 1u);
}

TEST(LightingUtilities, EditorObjectsGoOffAndTheLightmapViewSwapsTheMainCamerasShader)
{
    OlderRun run;
    GameObject& editorOnly = run.game.engine().CreateGameObject("Gizmos");
    editorOnly.AddComponent<EditorOnly>();
    // No frame has run, so the object must switch off as soon as the component is added.
    EXPECT_FALSE(editorOnly.activeSelf());

    GameObject& view = run.game.engine().CreateGameObject("Main Camera");
    // The debug component gets no camera reference, so the tag is what leads it to this one.
    view.SetTag("MainCamera");
    Camera& camera = view.AddComponent<Camera>();
    auto lightmapsOnly = std::make_shared<Shader>("Debug/LightmapOnly");
    // The unforced pass comes first, while camera and quality settings are still untouched. The
    // forced pass changes both, and nothing here sets them back.
    for (const bool force : {false, true}) {
        GameObject& debug = run.game.engine().CreateGameObject("DebugLightMap");
        debug.SetActive(false);
        auto& component = debug.AddComponent<DebugLightMapIngame>();
        component.force = force;
        component.onlyLightmapShader = lightmapsOnly;
        debug.SetActive(true);
        run.game.frames(1);
        EXPECT_EQ(camera.replacementShader() == lightmapsOnly, force);
        EXPECT_EQ(run.world->quality().lodBias, force ? 10.0f : 1.0f);
    }
    // Left over from the forced pass, the last one to run.
    EXPECT_EQ(camera.replacementTag(), "RenderType");
}
