/*
 * Decorates the roofs of the city's tallest buildings. Build takes them from the city plan, gives
 * each a mast made on the spot and marks the first few with a sign spot. A sign spot holds no
 * geometry, only the name of an object and of its bundle; BuildPack puts that object into the
 * bundle, and Register must have hooked it up before the bundle is built. Meshes and the pack's
 * mixer are made once, on first use, and shared by all roofs.
 */
#include "content/city/BuildingDetails.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityPlan.h"
#include "content/sectors/SectorKit.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/DetailsManager.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/asset_packs.h"
#include "platform/audio.h"
#include "platform/audio_mixer.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/lod.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/resources.h"
#include "world/props/AssetBundleAudioSource.h"
#include "world/props/DLS_DetailsObject.h"
#include "world/props/DetailsEnabler.h"
#include "world/props/DynamicLODGroup.h"

namespace {
using namespace BuildingDetails;

// The tallest first; equal heights in plan order, so the same buildings are picked every run.
std::vector<const CityBuilding*> TallestBuildings(std::size_t count)
{
    // These point into the plan's own building lists, so they are good only while those lists stay
    // unchanged.
    std::vector<const CityBuilding*> all;
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        for (const CityBuilding& building : block.buildings) all.push_back(&building);
    }
    std::stable_sort(all.begin(), all.end(), [](const CityBuilding* a, const CityBuilding* b) { return a->size.y > b->size.y; });
    // The min matters: resizing a shorter list up to `count` would pad it with null pointers,
    // which Build dereferences.
    all.resize(std::min(count, all.size()));
    return all;
}

// The full height is added, not half, so `centre` counts as the middle of the footprint at ground
// level: a centre at y 0 and a height of 30 give a roof at y 30.
Vector3 RoofOf(const CityBuilding& building)
{
    return building.centre + Vector3(0.0f, building.size.y, 0.0f);
}

// A mast's three looks, each one mesh shared by every roof: with its two dishes, the bare pole, a short stub.
const std::shared_ptr<Mesh>& MastMesh(int level)
{
    // Boxes are given by centre and size, so a pole 8 high centred at y 4 stands with its foot at
    // 0, on the roof. `level` is not checked: kMastLevels must not exceed the three entries here.
    static const std::shared_ptr<Mesh> meshes[] = {
        [] {
            MeshBuilder shape;
            shape.AddBeveledBox({0.0f, 4.0f, 0.0f}, {0.3f, 8.0f, 0.3f}, 0.05f);
            shape.AddBeveledBox({0.5f, 5.5f, 0.0f}, {0.2f, 1.2f, 1.2f}, 0.05f);
            shape.AddBeveledBox({-0.5f, 3.5f, 0.0f}, {0.2f, 0.9f, 0.9f}, 0.05f);
            return shape.Build("RooftopMast");
        }(),
        [] {
            MeshBuilder shape;
            shape.AddBeveledBox({0.0f, 4.0f, 0.0f}, {0.3f, 8.0f, 0.3f}, 0.05f);
            return shape.Build("RooftopMastPole");
        }(),
        [] {
            MeshBuilder shape;
            shape.AddBeveledBox({0.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 0.4f}, 0.05f);
            return shape.Build("RooftopMastStub");
        }(),
    };
    return meshes[level];
}

// The mast is seen from the street far below: its level-of-detail group is built the way a tall building's is,
// from one parent object per look.
void AddMastLevels(GameObject& mast)
{
    const auto material = SectorKit::Surface(Color(0.55f, 0.56f, 0.58f, 1.0f), 0.4f);
    auto& builder = mast.AddComponent<DynamicLODGroup>();
    // The order counts: level 0, the mast with its dishes, goes in first and the stub last, from
    // most to least detail.
    for (int level = 0; level < kMastLevels; ++level) {
        GameObject& look = mast.engine().CreateGameObject("MastLOD" + std::to_string(level), mast.transform());
        look.AddComponent<MeshFilter>().SetSharedMesh(MastMesh(level));
        look.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        builder.parentLod.emplace_back(&look);
    }
    builder.lodGroup = mast.AddComponent<LODGroup>();
    builder.crossFadetype = LodCrossFadeType::Vertical_Buildings;
    builder.numLods = kMastLevels;
    // Last, because it works from the parents, the group, the fade type and the count set above.
    builder.ApplyLOD_VerticalBuildings();
}

void AddMast(Engine& engine, const CityBuilding& building, int index)
{
    GameObject& holder = engine.CreateGameObject("RooftopMast " + std::to_string(index));
    // A quarter of the footprint is halfway from the centre to the edge: on a 20 by 30 roof the
    // mast stands 5 and 7.5 metres off centre. The centre is left to the sign.
    holder.transform().SetPosition(RoofOf(building) - Vector3(building.size.x * 0.25f, 0.0f, building.size.z * 0.25f));
    GameObject& mast = engine.CreateGameObject("Mast", holder.transform());
    AddMastLevels(mast);
    // Only the mast is switched off. The holder stays active so that the enabler on it can run and
    // switch the mast on.
    mast.SetActive(false);
    holder.AddComponent<DetailsEnabler>().details = mast;
}

void AddSignSpot(Engine& engine, const CityBuilding& building, int index)
{
    GameObject& spot = engine.CreateGameObject("RooftopSign " + std::to_string(index));
    spot.transform().SetPosition(RoofOf(building));
    auto& detail = spot.AddComponent<DLS_DetailsObject>();
    // Must be the name BuildPack registers the sign under, in the same bundle.
    detail.bundleObject.name = kRooftopSign;
    detail.bundleObject.bundleName = DetailsManager::kDetailsBundle;
}

// The sign as the pack holds it: a lit panel on two posts, humming through the pack's own mixer, which the
// fix-up on the source swaps for the game's.
void BuildSign(GameObject& root)
{
    static const std::shared_ptr<Mesh> posts = [] {
        MeshBuilder shape;
        for (const float x : {-2.5f, 2.5f}) shape.AddBeveledBox({x, 1.5f, 0.0f}, {0.2f, 3.0f, 0.2f}, 0.03f);
        return shape.Build("RooftopSignPosts");
    }();
    // The panel spans y 2.7 to 4.5 and the posts end at 3, so they reach 0.3 into it and no gap
    // shows.
    static const std::shared_ptr<Mesh> panel = [] {
        MeshBuilder shape;
        shape.AddBeveledBox({0.0f, 3.6f, 0.0f}, {6.0f, 1.8f, 0.2f}, 0.05f);
        return shape.Build("RooftopSignPanel");
    }();
    static const std::shared_ptr<AudioMixer> packMixer = [] {
        auto mixer = AudioMixer::Create("hd_assets_mixer");
        mixer->AddGroup("FX_AMBIENT", *mixer->masterGroup());
        return mixer;
    }();
    Engine& engine = root.engine();
    GameObject& frame = engine.CreateGameObject("Posts", root.transform());
    frame.AddComponent<MeshFilter>().SetSharedMesh(posts);
    frame.AddComponent<MeshRenderer>().SetSharedMaterial(SectorKit::Surface(Color(0.3f, 0.3f, 0.32f, 1.0f), 0.3f));
    GameObject& lit = engine.CreateGameObject("Panel", root.transform());
    lit.AddComponent<MeshFilter>().SetSharedMesh(panel);
    lit.AddComponent<MeshRenderer>().SetSharedMaterial(SectorKit::Surface(Color(1.0f, 0.35f, 0.55f, 1.0f), 0.8f));
    GameObject& hum = engine.CreateGameObject("Hum", lit.transform());
    // The panel's object sits at the root's origin and only its mesh is raised, so the hum is
    // lifted to the panel's middle by hand.
    hum.transform().SetLocalPosition({0.0f, 3.6f, 0.0f});
    AudioSource& source = hum.AddComponent<AudioSource>();
    source.SetClip(Resources::Of(engine).Load<const AudioClip>("ambient_example1"));
    source.loop = true;
    source.SetVolume(0.15f);
    source.SetSpatialBlend(1.0f);
    source.maxDistance = 40.0f;
    // The same group name serves twice: to find the group in the pack's mixer here, and for the
    // fix-up to find its counterpart in the game's. Both mixers need a group of that name.
    source.SetOutputAudioMixerGroup(packMixer->FindGroup(kSignMixerGroup));
    hum.AddComponent<AssetBundleAudioSource>().mixerGroupName = kSignMixerGroup;
}
}  // namespace

void BuildingDetails::BuildPack(AssetBundle& bundle, const AssetPackContents& contents)
{
    // Packs with another name pass through untouched.
    if (contents.name != DetailsManager::kDetailsBundle) return;
    bundle.AddObject(kRooftopSign, BuildSign);
}

void BuildingDetails::Register(Engine&)
{
    DeliveryLoader::RegisterBundleBuilder("BuildingDetails", BuildPack);
}

void BuildingDetails::Build(Engine& engine)
{
    const std::vector<const CityBuilding*> tallest = TallestBuildings(kMastBuildings);
    for (std::size_t i = 0; i < tallest.size(); ++i) {
        AddMast(engine, *tallest[i], static_cast<int>(i));
        // The list runs from tallest down, so signs go to the very tallest, and each building with
        // a sign also has a mast.
        if (i < static_cast<std::size_t>(kSignBuildings)) AddSignSpot(engine, *tallest[i], static_cast<int>(i));
    }
}
