// Triggered level of detail: switchers fading their levels through "_AlphaCrossFade", and the spawners that pull
// their prop with the first detector sphere, pick its level by the sphere count and give it back with the last.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "world/props/LodSwitcher.h"
#include "world/props/LodSwitcherSimpleTrigger.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/quality/PerformanceManager.h"

using namespace TriggerLod;

namespace {
constexpr const char* kLodPack = "props_lod";

float Alpha(const Renderer& renderer)
{
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat("_AlphaCrossFade");
}

// Gives a switcher `count` levels, each one renderer on its own child; returns the renderers by level.
std::vector<MeshRenderer*> BuildLevels(LodSwitcher& switcher, int count)
{
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < count; ++i) {
        GameObject& child = switcher.engine().CreateGameObject("Lod" + std::to_string(i), switcher.transform());
        renderers.push_back(&child.AddComponent<MeshRenderer>());
        LodElement element;
        element.renders.emplace_back(renderers.back());
        switcher.lodGroup.push_back(element);
    }
    return renderers;
}

// Whether each level's renderer is on screen (enabled with some alpha).
std::vector<bool> Shown(const std::vector<MeshRenderer*>& renderers)
{
    std::vector<bool> shown;
    for (const MeshRenderer* r : renderers) shown.push_back(r->enabled() && Alpha(*r) > 0.0f);
    return shown;
}

struct SwitcherRig {
    explicit SwitcherRig(LodSwitcher::LodMode mode, int levels = 3)
    {
        switcher = &game->CreateGameObject("Prop").AddComponent<LodSwitcher>();
        switcher->mode = mode;
        renderers = BuildLevels(*switcher, levels);
        switcher->UnShowAllInstant();
    }
    GameHarness game;
    LodSwitcher* switcher = nullptr;
    std::vector<MeshRenderer*> renderers;
};
}  // namespace

// A transparent switch fades the old level out while the new one fades in; both show mid-way, and at the end
// the new level holds the shared alpha-1 block and the old one is switched off.
TEST(LodSwitcher, TransparentSwitchCrossFadesBothLevels)
{
    SwitcherRig rig(LodSwitcher::LodMode::Transparent);
    rig.switcher->ShowLod(2);
    rig.game.seconds(0.5);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, false, true}));
    EXPECT_FLOAT_EQ(Alpha(*rig.renderers[2]), 1.0f);

    rig.switcher->ShowLod(1);
    rig.game.seconds(0.15);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, true, true}));
    EXPECT_GT(Alpha(*rig.renderers[1]), 0.0f);
    EXPECT_LT(Alpha(*rig.renderers[1]), 1.0f);
    rig.game.seconds(0.4);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(rig.switcher->currentLod, 1);
}

// Nothing shown yet: the stand-in (last element) fades in first, then the level replaces it at once. Four
// elements asked for 3 show 2, and later switches between levels are instant and each one sticks.
TEST(LodSwitcher, OpaqueModeFadesTheStandInFirstAndNeverShowsItAsALevel)
{
    SwitcherRig rig(LodSwitcher::LodMode::Opaque, 4);
    rig.switcher->ShowLod(3);
    rig.game.frames(3);
    EXPECT_TRUE(rig.switcher->fading);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, false, false, true}));
    rig.game.seconds(0.5);
    EXPECT_FALSE(rig.switcher->fading);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, false, true, false}));

    rig.switcher->ShowLod(1);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, true, false, false}));
    rig.switcher->ShowLod(2);
    EXPECT_EQ(Shown(rig.renderers), (std::vector<bool>{false, false, true, false}));
}

TEST(LodSwitcher, HidingWithNothingShownFadesLevelZeroOut)
{
    SwitcherRig rig(LodSwitcher::LodMode::Transparent);
    rig.switcher->lodGroup[0].ShowInstant();
    rig.switcher->UnShowAllTransparent();
    rig.game.seconds(0.15);
    EXPECT_TRUE(rig.renderers[0]->enabled());
    rig.game.seconds(0.4);
    EXPECT_FALSE(rig.renderers[0]->enabled());
    EXPECT_EQ(rig.switcher->currentLod, -1);
}

// A renderer two levels share, held at 0.8 by one, is left alone by the other's fade-in until it passes 0.8.
TEST(LodSwitcher, AFadeInNeverLowersARendererShownMoreStrongly)
{
    SwitcherRig rig(LodSwitcher::LodMode::Transparent);
    MeshRenderer& shared = *rig.renderers[0];
    rig.switcher->lodGroup[1].renders.emplace_back(&shared);
    MaterialPropertyBlock held;
    held.SetFloat("_AlphaCrossFade", 0.8f);
    shared.SetPropertyBlock(held);

    rig.switcher->CrossFade(1, LodElement::FadeMode::FadeIn);
    rig.game.seconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(shared), 0.8f);
    EXPECT_GT(Alpha(*rig.renderers[1]), 0.3f);
    rig.game.seconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(shared), 1.0f);
}

namespace {
// A pool serving a prop whose root switcher has three transparent levels, from a built-in template or from a
// pack delivered later; three detector spheres on the detector layer.
struct SpawnerRig {
    SpawnerRig()
    {
        performance = &game.Spawn<PerformanceManager>();
        library = std::make_shared<PoolManagerLibrary>();
        library->objects = {
            {PropType::Traffic_Sign, "LodSign", "", "", ""},
            {PropType::StreetLamp, "", kLodPack, "Lamp", "Lamp_HD"},
        };
        game->RegisterTemplate("LodSign", &SpawnerRig::BuildProp<PropType::Traffic_Sign>);
        GameObject& host = game->CreateGameObject("Pools");
        host.SetActive(false);
        manager = &host.AddComponent<PoolManager>();
        manager->prefabLibrary = library;
        host.SetActive(true);
        spawner = &game->CreateGameObject("Spot").AddComponent<LodSwitcherSpawner>();
        spawner->propType = PropType::Traffic_Sign;
        for (int i = 0; i < 3; ++i) {
            GameObject& sphere = game->CreateGameObject("Detector" + std::to_string(i));
            sphere.SetLayer(kLodDetectorLayer);
            spheres.push_back(&sphere.AddComponent<SphereCollider>());
        }
    }

    template <PropType Type>
    static void BuildProp(GameObject& root)
    {
        root.AddComponent<PropElement>().propType = Type;
        BuildLevels(root.AddComponent<LodSwitcher>(), 3);
        root.AddComponent<ZAV_CrashableObject>();
    }
    void DeliverPack()
    {
        auto bundle = std::make_shared<AssetBundle>(kLodPack);
        bundle->AddObject("Lamp", &SpawnerRig::BuildProp<PropType::StreetLamp>);
        DeliveryLoader::loadedBundles[kLodPack] = bundle;
        library->OnBundleLoaded(kLodPack);
    }
    void Enter(int i) { ComponentHooks::TriggerEnter(*spawner, *spheres[static_cast<std::size_t>(i)]); }
    void Leave(int i) { ComponentHooks::TriggerExit(*spawner, *spheres[static_cast<std::size_t>(i)]); }
    std::vector<MeshRenderer*> Levels()
    {
        std::vector<MeshRenderer*> out;
        for (const LodElement& element : spawner->high_lodGroup->lodGroup) {
            out.push_back(static_cast<MeshRenderer*>(element.renders[0].get()));
        }
        return out;
    }

    GameHarness game;
    PerformanceManager* performance = nullptr;
    std::shared_ptr<PoolManagerLibrary> library;
    PoolManager* manager = nullptr;
    LodSwitcherSpawner* spawner = nullptr;
    std::vector<SphereCollider*> spheres;
};
}  // namespace

// Per profile: the outer sphere pulls and fades level 2 in; the second shows level 1 at once on profile 0 and
// with a fade on others; the third brings level 0 only on profiles 2 and 3. The last sphere out returns the prop.
TEST(LodSwitcherSpawner, TheSphereCountPicksTheLevelByProfile)
{
    struct Case { int profile; bool secondFades; int innermost; };
    for (const Case c : {Case{0, false, 1}, Case{1, true, 1}, Case{2, true, 0}, Case{3, true, 0}}) {
        SCOPED_TRACE(c.profile);
        SpawnerRig rig;
        rig.performance->actualProfileIndex = c.profile;
        rig.Enter(0);
        ASSERT_TRUE(rig.spawner->propObject);
        const std::vector<MeshRenderer*> levels = rig.Levels();
        rig.game.frames(2);
        EXPECT_LT(Alpha(*levels[2]), 1.0f) << "level 2 fades in";
        rig.game.seconds(0.5);
        EXPECT_EQ(Shown(levels), (std::vector<bool>{false, false, true}));

        rig.Enter(1);
        EXPECT_EQ(Shown(levels)[2], c.secondFades) << "an instant switch hides level 2 at once";
        rig.game.seconds(0.5);
        EXPECT_EQ(Shown(levels), (std::vector<bool>{false, true, false}));

        rig.Enter(2);
        rig.game.seconds(0.5);
        EXPECT_EQ(rig.spawner->high_lodGroup->currentLod, c.innermost);

        PropElement* prop = rig.spawner->propObject.get();
        for (int i = 2; i >= 0; --i) rig.Leave(i);
        EXPECT_FALSE(rig.spawner->propObject);
        EXPECT_FALSE(rig.spawner->high_lodGroup);
        EXPECT_FALSE(prop->gameObject().activeSelf()) << "back in its pool";
        EXPECT_EQ(rig.spawner->lodState, LOD_State::Cull);
    }
}

// A hit prop leaving the last sphere stays out while it flies and goes back once it comes to rest.
TEST(LodSwitcherSpawner, AFlyingPropStaysUntilItRests)
{
    SpawnerRig rig;
    rig.Enter(0);
    ZAV_CrashableObject* crashable = rig.spawner->crashableLogic.get();
    ASSERT_NE(crashable, nullptr);
    crashable->KinematicStateChanged.Raise(false);
    rig.Leave(0);
    EXPECT_TRUE(rig.spawner->propObject);
    crashable->KinematicStateChanged.Raise(true);
    EXPECT_FALSE(rig.spawner->propObject);
    EXPECT_FALSE(rig.spawner->crashableLogic);
}

// A template that arrives late shows the level the spheres ask for by then; one that arrives after the last
// sphere left goes straight back to its pool, so no prop stands unseen and unreturned at the spot.
TEST(LodSwitcherSpawner, ALateTemplateFollowsTheSpheresOfItsArrival)
{
    {
        SpawnerRig rig;
        rig.spawner->propType = PropType::StreetLamp;
        rig.Enter(0);
        rig.Enter(1);
        EXPECT_FALSE(rig.spawner->propObject);
        rig.DeliverPack();
        ASSERT_TRUE(rig.spawner->propObject);
        rig.game.seconds(0.5);
        EXPECT_EQ(rig.spawner->high_lodGroup->currentLod, 1);
    }
    {
        SpawnerRig rig;
        rig.spawner->propType = PropType::StreetLamp;
        rig.Enter(0);
        rig.Leave(0);
        rig.DeliverPack();
        EXPECT_FALSE(rig.spawner->propObject);
        const auto lamps = rig.game->FindObjectsOfType<PropElement>(true);
        ASSERT_EQ(lamps.size(), 1u);
        EXPECT_FALSE(lamps[0]->gameObject().activeSelf());
    }
}

// A fixed prop on a low profile: the third sphere adds no level 0, and leaving switches back at once.
TEST(LodSwitcherSimpleTrigger, LowProfilesStopAtLevelOneAndSwitchBackAtOnce)
{
    SpawnerRig rig;
    rig.performance->actualProfileIndex = 1;
    GameObject& fixed = rig.game->CreateGameObject("Fixed");
    auto& switcher = fixed.AddComponent<LodSwitcher>();
    const std::vector<MeshRenderer*> levels = BuildLevels(switcher, 3);
    auto& trigger = fixed.AddComponent<LodSwitcherSimpleTrigger>();
    trigger.high_lodGroup = &switcher;
    for (SphereCollider* sphere : rig.spheres) ComponentHooks::TriggerEnter(trigger, *sphere);
    rig.game.seconds(0.5);
    EXPECT_EQ(switcher.currentLod, 1);
    ComponentHooks::TriggerExit(trigger, *rig.spheres[2]);
    ComponentHooks::TriggerExit(trigger, *rig.spheres[1]);
    EXPECT_EQ(Shown(levels), (std::vector<bool>{false, false, true}));
    fixed.SetActive(false);
    EXPECT_EQ(trigger.lodState, LOD_State::Cull);
}
