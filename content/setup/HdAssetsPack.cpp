/*
 * Supplies the contents of the high-detail pack and the scene objects that load them. BuildPack
 * fills the bundle with replacement materials and with three builders of street furniture, which
 * walk the city plan's blocks and merge all their pieces into one mesh each. AddCityLoaders and
 * AddGarageLoader create the loader objects, which receive the low materials and refer to the
 * furniture by name and pack. The names on both sides have to agree, so both use the same
 * constants.
 */
#include "content/setup/HdAssetsPack.h"

#include <string>

#include "content/city/CityBuilder.h"
#include "content/city/CityMeshBuilder.h"
#include "content/city/CityPlan.h"
#include "content/lighting/DayNightLooks.h"
#include "frame/assetpacks/AssetBundle.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/hd/MaterialLoaderManager.h"
#include "frame/assetpacks/hd/ProfileLoader.h"
#include "platform/asset_packs.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "platform/texture.h"

namespace {
using WorldLayout::Area;

// Blocks are raised by the kerb, so furniture stands at this height rather than at zero.
constexpr float kKerbTop = CityPlan::kKerbHeight;

std::shared_ptr<Material> HdAssetsPackSurface(const std::string& name, const Color& colour, float glossiness,
                                              float metallic)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetName(name);
    material->SetColor(colour);
    material->SetFloat("_Glossiness", glossiness);
    material->SetFloat("_Metallic", metallic);
    return material;
}

std::shared_ptr<Material> HdAssetsPackGarageSky()
{
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetName("MT_Sky_Garage");
    sky->SetColor("_TopColor", Color(0.07f, 0.09f, 0.13f, 1.0f));
    sky->SetColor("_BottomColor", Color(0.3f, 0.32f, 0.37f, 1.0f));
    return sky;
}

// The twins: the city's street and block surfaces with a soft sheen and its facades (the same window bay) catching
// the sky, the garage floor polished, and the two skies in finer cube maps and a deeper gradient.
void AddTwins(AssetBundle& bundle)
{
    auto facades = HdAssetsPackSurface("MT_CityFacades", Color::white(), 0.72f, 0.05f);
    facades->SetMainTexture(CityBuilder::WindowTexture());
    bundle.AddAsset("MT_CityFacades", facades);
    bundle.AddAsset("MT_CityPlain", HdAssetsPackSurface("MT_CityPlain", Color::white(), 0.62f, 0.0f));
    bundle.AddAsset("MT_GarageFloor", HdAssetsPackSurface("MT_GarageFloor", Color(0.16f, 0.17f, 0.19f, 1.0f), 0.92f, 0.25f));
    bundle.AddAsset(DayNightLooks::kHdSkyMaterial, DayNightLooks::HdSky());
    bundle.AddAsset("MT_Sky_Garage", HdAssetsPackGarageSky());
}

// One drawn-only object of the city's street furniture, its parts in world positions round the origin.
void Furniture(GameObject& root, const CityMeshBuilder& mesh)
{
    // Created on first use and then shared by all the furniture objects; the colours come from
    // what is painted into each mesh, which the white leaves unchanged.
    static const std::shared_ptr<Material> material =
        HdAssetsPackSurface("PO_CityFurniture", Color::white(), 0.25f, 0.0f);
    root.AddComponent<MeshFilter>().SetSharedMesh(mesh.Build(root.name()));
    root.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

// A concrete planter with a shrub on each pavement corner of every block.
void BuildPlanters(GameObject& root)
{
    CityMeshBuilder mesh;
    // The shrub's outline as radius and height. It starts at 0.5, the top of the planter, is
    // widest at 1.0 and closes at 1.4.
    static constexpr Vector2 kShrub[] = {{0.0f, 0.5f}, {0.55f, 0.7f}, {0.6f, 1.0f}, {0.35f, 1.3f}, {0.0f, 1.4f}};
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        const Area& k = block.kerb;
        // Two units inside the kerb on each side: a block from 0 to 100 gets planters at 2 and 98.
        for (const float x : {k.minX + 2.0f, k.maxX - 2.0f}) {
            for (const float z : {k.minZ + 2.0f, k.maxZ - 2.0f}) {
                const Vector3 foot{x, kKerbTop, z};
                mesh.Paint(Color(0.7f, 0.69f, 0.66f, 1.0f));
                // The box is placed by its centre, so half its height of 0.5 is added to rest it
                // on the pavement.
                mesh.Box(foot + Vector3(0.0f, 0.25f, 0.0f), {1.2f, 0.5f, 1.2f}, 0.05f);
                mesh.Paint(Color(0.22f, 0.45f, 0.18f, 1.0f));
                mesh.Lathe(foot, kShrub, 7);
            }
        }
    }
    Furniture(root, mesh);
}

// A bench in the middle of each pavement side, between its lamp and its tree, facing the street; none on the
// blocks' sides along the main avenue, where the sector's own dressing stands.
void BuildBenches(GameObject& root)
{
    CityMeshBuilder mesh;
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        const Area& k = block.kerb;
        const float midX = (k.minX + k.maxX) * 0.5f;
        const float midZ = (k.minZ + k.maxZ) * 0.5f;
        // True when the block's low-Z side borders the avenue, that is, when it starts less than
        // one block beyond the avenue's line. With the avenue at 0 and a block size of 100, a side
        // at 8 is skipped and one at 108 keeps its bench.
        const bool avenueSouth = k.minZ > WorldLayout::kMainAvenueZ && k.minZ < WorldLayout::kMainAvenueZ + WorldLayout::kBlockSize;
        // The mirror case: the high-Z side of the blocks just below the avenue.
        const bool avenueNorth = k.maxZ < WorldLayout::kMainAvenueZ && k.maxZ > WorldLayout::kMainAvenueZ - WorldLayout::kBlockSize;
        // A bench position: its centre at pavement level, whether its length runs along X, and
        // whether it is left out.
        struct Seat {
            Vector3 at;
            bool alongX;
            bool skip;
        };
        const Seat seats[] = {{{midX, kKerbTop, k.minZ + 3.0f}, true, avenueSouth},
                              {{midX, kKerbTop, k.maxZ - 3.0f}, true, avenueNorth},
                              {{k.minX + 3.0f, kKerbTop, midZ}, false, false},
                              {{k.maxX - 3.0f, kKerbTop, midZ}, false, false}};
        for (const Seat& seat : seats) {
            if (seat.skip) continue;
            // The long and short sides swap places with the direction, so no rotation is needed.
            const Vector3 seatSize = seat.alongX ? Vector3(1.8f, 0.08f, 0.5f) : Vector3(0.5f, 0.08f, 1.8f);
            const Vector3 backSize = seat.alongX ? Vector3(1.8f, 0.45f, 0.06f) : Vector3(0.06f, 0.45f, 1.8f);
            mesh.Paint(Color(0.45f, 0.3f, 0.18f, 1.0f));
            mesh.Box(seat.at + Vector3(0.0f, 0.45f, 0.0f), seatSize);
            mesh.Box(seat.at + Vector3(0.0f, 0.75f, 0.0f), backSize);
            mesh.Paint(Color(0.2f, 0.21f, 0.23f, 1.0f));
            // The legs stand 0.8 from the centre, just inside the seat's half length of 0.9.
            for (const float side : {-0.8f, 0.8f}) {
                const Vector3 leg = seat.alongX ? Vector3(side, 0.2f, 0.0f) : Vector3(0.0f, 0.2f, side);
                mesh.Box(seat.at + leg, {0.08f, 0.4f, 0.08f});
            }
        }
    }
    Furniture(root, mesh);
}

// Three bollards along each kerb at every block corner.
void BuildBollards(GameObject& root)
{
    CityMeshBuilder mesh;
    mesh.Paint(Color(0.25f, 0.26f, 0.28f, 1.0f));
    for (const CityBlock& block : CityPlan::Instance().blocks()) {
        const Area& k = block.kerb;
        for (const float x : {k.minX, k.maxX}) {
            for (const float z : {k.minZ, k.maxZ}) {
                // Points from the corner into the block. The exact comparison is sound because x
                // is a copy of one of these two values.
                const float inX = x == k.minX ? 1.0f : -1.0f;
                const float inZ = z == k.minZ ? 1.0f : -1.0f;
                for (int n = 1; n <= 3; ++n) {
                    // Gives 4.0, 5.5 and 7.0 from the corner, which leaves the corner itself open.
                    // On a block ending at 100 the posts stand at 96, 94.5 and 93.
                    const float step = 1.5f * static_cast<float>(n) + 2.5f;
                    // This row runs along X and the next along Z, each 0.4 inside its kerb, so a
                    // corner gets six posts.
                    mesh.Box({x + inX * step, kKerbTop + 0.45f, z + inZ * 0.4f}, {0.18f, 0.9f, 0.18f}, 0.04f);
                    mesh.Box({x + inX * 0.4f, kKerbTop + 0.45f, z + inZ * step}, {0.18f, 0.9f, 0.18f}, 0.04f);
                }
            }
        }
    }
    Furniture(root, mesh);
}

BundleObject HdAssetsPackObject(const char* name)
{
    BundleObject object;
    object.name = name;
    object.bundleName = HdAssetsPack::kPack;
    return object;
}

void AddSwapper(Engine& engine, std::vector<std::shared_ptr<Material>> lowMaterials)
{
    engine.CreateGameObject("MaterialLoaderManager").AddComponent<MaterialLoaderManager>().low_materials =
        std::move(lowMaterials);
}
}  // namespace

void HdAssetsPack::BuildPack(AssetBundle& bundle, const AssetPackContents& contents)
{
    // The builder answers only for its own pack and leaves other bundles as they are.
    if (contents.name != kPack) return;
    AddTwins(bundle);
    // The bundle gets the functions, not finished objects; no furniture mesh is built in this
    // call.
    bundle.AddObject(kMediumObject, BuildPlanters);
    bundle.AddObject(kHighObject, BuildBenches);
    bundle.AddObject(kUltraObject, BuildBollards);
}

void HdAssetsPack::Register()
{
    DeliveryLoader::RegisterBundleBuilder("HdAssetsPack", BuildPack);
}

void HdAssetsPack::AddCityLoaders(Engine& engine, std::vector<std::shared_ptr<Material>> lowMaterials)
{
    // The list is taken by value and moved on, so it reaches the loader without another copy.
    AddSwapper(engine, std::move(lowMaterials));
    ProfileLoader& objects = engine.CreateGameObject("ProfileLoader").AddComponent<ProfileLoader>();
    // Each quality level names one object of its own: planters for medium, benches for high,
    // bollards for ultra.
    objects.objectsToLoadMed = {HdAssetsPackObject(kMediumObject)};
    objects.objectsToLoadHig = {HdAssetsPackObject(kHighObject)};
    objects.objectsToLoadUlt = {HdAssetsPackObject(kUltraObject)};
}

// The garage has no street furniture, so it gets the material loader alone and no ProfileLoader.
void HdAssetsPack::AddGarageLoader(Engine& engine, std::vector<std::shared_ptr<Material>> lowMaterials)
{
    AddSwapper(engine, std::move(lowMaterials));
}
