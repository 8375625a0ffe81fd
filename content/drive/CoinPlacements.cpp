/*
 * Works out a fixed list of coin spots from the road layout and feeds two consumers from it: the
 * catalogue handed to ManagerCIG and the placement objects of the driving scene. Because both read
 * Spots(), their IDs, difficulties and default flags agree. The Add... functions choose points on
 * the road centre lines, and SpotList turns each into a numbered spot in a lane. The coin itself
 * is a separate template, assembled by BuildCoin and registered through RegisterTemplates. Meshes
 * and materials are created on first use and shared by the coins.
 */
#include "content/drive/CoinPlacements.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actionphase/collectibles/BlueprintListener.h"
#include "actionphase/collectibles/ItemCIG.h"
#include "actionphase/collectibles/ItemPlacement.h"
#include "actionphase/collectibles/ItemPlacementGroup.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/collectibles/RotateBlueprints.h"
#include "content/cars/ShadowLooks.h"
#include "content/sectors/WorldLayout.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiTheme.h"
#include "frame/audio/GameplayFX_AudioEvent.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"
#include "platform/rect_transform.h"
#include "platform/shader.h"
#include "platform/texture.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"

namespace CoinPlacements {
namespace {

using namespace WorldLayout;

// Offsets from the centre line to the middle of the first and second lane: half a lane width, then
// one and a half.
constexpr float kInnerLane = 0.5f * kLaneWidth;
constexpr float kOuterLane = 1.5f * kLaneWidth;
constexpr float kLabelScale = 0.01f;   // canvas units to metres on the countdown
// The order must follow the enum's values, since the site is used as the index. Numbering starts
// at base + 1, so a site has room for 1000 spots before its IDs meet the next site's; with base
// 1000 they run from 1001 to 2000.
constexpr int kSiteIdBase[] = {1000, 2000, 3000, 4000};   // by PlacementSite value

// Numbers the spots per site, so calls for different sites may be mixed without leaving gaps. It
// keeps a reference to the caller's vector, which has to outlive it.
class SpotList {
public:
    explicit SpotList(std::vector<Spot>& all) : spots(all) {}

    // Every third coin of a site is hard (outer lane), every fourth easy one a default placement.
    void Add(PlacementSite site, Vector3 onCentreLine, Vector3 right)
    {
        // The index counts hard and easy coins together. Indices 2, 5, 8 and 11 are hard; 0 and 4
        // are default placements, while 8 divides by four but is hard and so is not. The pattern
        // repeats every 12 coins.
        const int index = counts[static_cast<int>(site)]++;
        const bool hard = index % 3 == 2;
        Spot spot;
        spot.site = site;
        spot.ID = kSiteIdBase[static_cast<int>(site)] + 1 + index;
        spot.difficulty = hard ? PlacementDifficulty::HARD : PlacementDifficulty::EASY;
        spot.isDefault = !hard && index % 4 == 0;
        // The right vector must have length one and point to the right of the direction of travel,
        // or the coin misses its lane.
        spot.position = onCentreLine + right * (hard ? kOuterLane : kInnerLane) + Vector3(0.0f, kCoinHeight, 0.0f);
        spots.push_back(spot);
    }

private:
    std::vector<Spot>& spots;
    int counts[4] = {};
};

const Vector3 kEast{1.0f, 0.0f, 0.0f};
const Vector3 kNorth{0.0f, 0.0f, 1.0f};

// Serves for x and z positions alike, so both directions of the grid are measured from kCity.minX.
float StreetLine(int i) { return kCity.minX + static_cast<float>(i) * kBlockSize; }

// Mid-block spots of every city street; the travel direction alternates from block to block. The first stretch of
// the avenue ahead of the spawn holds the forced coin alone, and the blocks at the border roads belong to the
// transition zones.
void AddCityStreets(SpotList& list)
{
    constexpr float kSpawnStretch = 300.0f;
    // The first and last streets are the perimeter and are left out. With 5 streets, numbers 1 to
    // 3 are used, each crossed into 4 blocks.
    for (int street = 1; street + 1 < kStreetCount; ++street) {   // the streets inside the perimeter
        const float line = StreetLine(street);
        for (int block = 0; block + 1 < kStreetCount; ++block) {
            const float middle = StreetLine(block) + 0.5f * kBlockSize;
            // Forward means east on streets along x and north on streets along z. The right-hand
            // side is then south or east, which is why the two calls below pass different vectors.
            const bool forward = block % 2 == 0;
            // Both street tests compare positions within 1 m rather than for equality, so rounding
            // in StreetLine does no harm.
            const bool avenue = std::abs(line - kMainAvenueZ) < 1.0f;
            // The stretch is measured towards larger x, so it relies on the spawn facing east
            // along the avenue.
            const bool spawnStretch = middle > kCitySpawnPosition.x && middle < kCitySpawnPosition.x + kSpawnStretch;
            // Block middles lie half a block from the streets, so the second condition drops just
            // the last block before the city's eastern edge.
            const bool avenueSkip = avenue && (spawnStretch || middle > kCity.maxX - kBlockSize);
            // One line value gives two streets: here the one running along x at z = line, and
            // below the one running along z at x = line.
            if (!avenueSkip) list.Add(PlacementSite::City, {middle, 0.0f, line}, forward ? kNorth * -1.0f : kNorth);
            const bool borderStreet = std::abs(line - kCityOffroadBorder.x) < 1.0f && middle > kCity.maxZ - kBlockSize;
            if (!borderStreet) list.Add(PlacementSite::City, {line, 0.0f, middle}, forward ? kEast : kEast * -1.0f);
        }
    }
}

// The main avenue through the airport, both ways, past the transition zone.
void AddAirportAvenue(SpotList& list)
{
    // Each step adds a pair, one coin per direction, with the second 30 m further on. Coins are
    // thus 60 m apart within a direction and 30 m apart overall.
    for (float x = kAirport.minX + 187.5f; x < kAirport.maxX - 20.0f; x += 60.0f) {
        list.Add(PlacementSite::Airpoty, {x, 0.0f, kMainAvenueZ}, kNorth * -1.0f);
        list.Add(PlacementSite::Airpoty, {x + 30.0f, 0.0f, kMainAvenueZ}, kNorth);
    }
}

// Both sides of each border road: 50 m and 130 m from the border line, both ways.
void AddTransitionZones(SpotList& list)
{
    const struct {
        Vector3 border;
        Vector3 along;
    } borders[] = {{kCityAirportBorder, kEast}, {kCityOffroadBorder, kNorth}, {kAirportOffroadBorder, kNorth}};
    for (const auto& road : borders) {
        // Turns the road's direction a quarter to the right: east (1, 0, 0) gives (0, 0, -1),
        // south, and north (0, 0, 1) gives (1, 0, 0), east.
        const Vector3 right{road.along.z, 0.0f, -road.along.x};
        for (float distance : {-130.0f, -50.0f, 50.0f, 130.0f}) {
            list.Add(PlacementSite::TransitionZone, road.border + road.along * distance, right);
            // The opposite lane's coin is shifted 10 m along the road so the two do not stand side
            // by side. Four distances on three roads make 24 coins.
            list.Add(PlacementSite::TransitionZone, road.border + road.along * (distance + 10.0f), right * -1.0f);
        }
    }
}

// The dirt tracks north from both border roads and the track across, both halves; none on the bridge.
void AddOffroadTracks(SpotList& list)
{
    constexpr float kAcrossZ = 1300.0f;
    constexpr float kLakeX = 550.0f;
    // The 40 m margin covers the second coin of the pair: z stays below 1260, so z + 37.5 stays
    // below 1297.5, short of the track across at 1300.
    for (float z = kOffroad.minZ + 200.0f; z < kAcrossZ - 40.0f; z += 75.0f) {
        for (float x : {kCityOffroadBorder.x, kAirportOffroadBorder.x}) {
            list.Add(PlacementSite::OffRoad, {x, 0.0f, z}, kEast);
            list.Add(PlacementSite::OffRoad, {x, 0.0f, z + 37.5f}, kEast * -1.0f);
        }
    }
    for (float x = kCityOffroadBorder.x + 100.0f; x < kAirportOffroadBorder.x - 40.0f; x += 75.0f) {
        // A pair is dropped whole if either coin is less than 160 m from kLakeX. That spans 390 to
        // 710, so x values between 352.5 and 710 are skipped.
        if (std::abs(x - kLakeX) < 160.0f || std::abs(x + 37.5f - kLakeX) < 160.0f) continue;
        list.Add(PlacementSite::OffRoad, {x, 0.0f, kAcrossZ}, kNorth * -1.0f);
        list.Add(PlacementSite::OffRoad, {x + 37.5f, 0.0f, kAcrossZ}, kNorth);
    }
}

std::vector<Spot> MakeSpots()
{
    std::vector<Spot> spots;
    // The forced coin bypasses SpotList: it takes ID 1000, just below the first counted city ID,
    // and does not shift the hard and default pattern. Site and difficulty stay at Spot's
    // defaults, City and EASY. Its position starts from the spawn itself, so no lane offset is
    // added.
    Spot forced;
    forced.ID = kForcedPlacementID;
    forced.position = kCitySpawnPosition + kCitySpawnForward * kForcedAhead + Vector3(0.0f, kCoinHeight, 0.0f);
    spots.push_back(forced);
    // IDs follow the order of the Add calls. Inserting or removing a spot renumbers the later ones
    // of the same site and can change their difficulty and lane.
    SpotList list(spots);
    AddCityStreets(list);
    AddAirportAvenue(list);
    AddTransitionZones(list);
    AddOffroadTracks(list);
    return spots;
}

// One material for all coins, made on the first call. Changing it through one renderer's shared
// material changes every coin.
std::shared_ptr<Material> CoinMaterial()
{
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
        made->SetName("CoinGold");
        made->SetColor(Color(1.0f, 0.78f, 0.16f, 1.0f));
        made->SetFloat("_Metallic", 0.9f);
        made->SetFloat("_Glossiness", 0.75f);
        made->SetFloat("_alpha", 1.0f);
        return made;
    }();
    return material;
}

constexpr int kGlowPixels = 64;
constexpr float kGlowHalfSize = 0.9f;   // metres from the glow's centre to its square's edge

// A round halo: strongest in the middle, fading smoothly to nothing at the circle the square's edges touch, and
// nothing in the corners, so the quad it lies on never shows.
std::shared_ptr<Texture2D> CoinPlacementsGlowTexture()
{
    auto texture = std::make_shared<Texture2D>(kGlowPixels, kGlowPixels);
    texture->SetName("CoinGlow");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < kGlowPixels; ++y) {
        for (int x = 0; x < kGlowPixels; ++x) {
            // Maps pixel centres to the range -1 to 1: x = 0 gives about -0.984 and x = 63 gives
            // 0.984, so the halo is symmetrical.
            const float u = (static_cast<float>(x) + 0.5f) / kGlowPixels * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kGlowPixels * 2.0f - 1.0f;
            // Falls from 1 in the middle to 0 at radius 1. Corner pixels lie about 1.39 out and
            // would go negative without the clamp.
            const float fade = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
            // The smoothstep curve flattens both ends of the fade: 0.5 stays 0.5, while 0.25 drops
            // to about 0.16. Only alpha varies; the colour stays white.
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, fade * fade * (3.0f - 2.0f * fade)));
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Material> GlowMaterial()
{
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Transparent"));
        made->SetName("CoinGlow");
        made->SetColor("_Color", Color(1.0f, 0.9f, 0.4f, 0.6f));
        made->SetMainTexture(CoinPlacementsGlowTexture());
        return made;
    }();
    return material;
}

// A coin standing on its edge: a rim around a recessed face on both sides, facing along z.
std::shared_ptr<Mesh> CoinMesh()
{
    static const std::shared_ptr<Mesh> mesh = [] {
        // Each pair is a radius and an offset along the axis. The face lies at 0.05 and the rim at
        // 0.08, so the rim stands 0.03 proud on both sides. The first and last points have radius
        // 0, which closes the faces at the centre.
        const Vector2 profile[] = {{0.0f, -0.05f}, {0.42f, -0.05f}, {0.48f, -0.08f}, {0.6f, -0.08f},
                                   {0.62f, 0.0f},  {0.6f, 0.08f},   {0.48f, 0.08f},  {0.42f, 0.05f},
                                   {0.0f, 0.05f}};
        MeshBuilder shape;
        shape.AddLathe(Vector3::zero(), kNorth, profile, 32);
        return shape.Build("Coin");
    }();
    return mesh;
}

// The square is 1.8 m wide, so the halo reaches 0.28 m beyond the coin's 0.62 m radius. It faces
// along z like the coin.
std::shared_ptr<Mesh> GlowMesh()
{
    static const std::shared_ptr<Mesh> mesh =
        ShadowLooks::ShadowQuad("CoinGlow", kGlowHalfSize, kGlowHalfSize, Vector3::right(), Vector3::up(), kNorth);
    return mesh;
}

// Sets the shared mesh and material, so the many coins do not each need their own.
MeshRenderer& Drawn(GameObject& parent, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                    const std::shared_ptr<Material>& material)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    return renderer;
}

GameObject& UiChild(GameObject& parent, const std::string& name, Vector2 size)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    return object;
}

// The ghost's countdown: a small world-space canvas above the coin, hidden until the coin turns ghost.
void AddCountdown(GameObject& root, ItemCIG& coin)
{
    GameObject& canvasObject = UiChild(root, "Countdown", {300.0f, 80.0f});
    canvasObject.transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
    // At this scale the 300 by 80 canvas measures 3 m by 0.8 m in the world.
    canvasObject.transform().SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    canvasObject.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    CanvasGroup& group = canvasObject.AddComponent<CanvasGroup>();
    // Alpha on the group hides text and icon together while the objects stay active.
    group.SetAlpha(0.0f);
    GameObject& container = UiChild(canvasObject, "TextContainer", {300.0f, 80.0f});
    Text& label = UiChild(container, "Time", {300.0f, 80.0f}).AddComponent<Text>();
    label.SetFontSize(UiTheme::kTypeTitle);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(UiTheme::kText);
    GameObject& noInternet = UiChild(canvasObject, "NoInternet", {70.0f, 70.0f});
    UiTheme::IconFace(noInternet.AddComponent<Image>(), Icon::Close, UiTheme::kNegative);
    // The icon is switched off separately from the group, so fading the countdown in does not
    // bring it up as well.
    noInternet.SetActive(false);
    coin.cg = group;
    coin.text = label;
    coin.textContainer = container;
    coin.imageNoInternet = noInternet;
}

void BuildCoin(GameObject& root)
{
    // The trigger sits on the root and is far wider than the visible coin, 2.5 m against 0.62 m,
    // so driving close by is enough to touch it.
    SphereCollider& trigger = root.AddComponent<SphereCollider>();
    trigger.SetRadius(kTriggerRadius);
    trigger.SetIsTrigger(true);
    ItemCIG& coin = root.AddComponent<ItemCIG>();
    MeshRenderer& model = Drawn(root, "Coin", CoinMesh(), CoinMaterial());
    MeshRenderer& glow = Drawn(root, "Flash", GlowMesh(), GlowMaterial());
    // The listener sits on the model, with the glow as a sibling rather than a child, so turning
    // the model leaves the glow's orientation alone.
    BlueprintListener& listener = model.gameObject().AddComponent<BlueprintListener>();
    listener.blueprint = model.gameObject();
    listener.flash = glow.gameObject();
    coin.coinRenderer = model;
    coin.flashRenderer = glow;
    coin.flash = glow.gameObject();
    AddCountdown(root, coin);
    GameplayFX_AudioEvent& picked = root.AddComponent<GameplayFX_AudioEvent>();
    picked.gameplayFXSoundType = GAMEPLAY_FX_SOUND_TYPE::GameplayFX_CIG_collected;
    coin.pickedSound = picked;
}

// The return after the switch covers a value outside the enum.
const char* GroupName(PlacementSite site)
{
    switch (site) {
    case PlacementSite::City: return "CIG_Placements_City";
    case PlacementSite::Airpoty: return "CIG_Placements_Airport";
    case PlacementSite::TransitionZone: return "CIG_Placements_TransitionZones";
    case PlacementSite::OffRoad: return "CIG_Placements_OffRoad";
    }
    return "CIG_Placements";
}

void BuildGroup(Engine& engine, PlacementSite site)
{
    GameObject& object = engine.CreateGameObject(GroupName(site));
    // The group stays inactive while it is filled, so that components which start on activation
    // find their IDs, flags and the full list in place. Activation must remain the last step.
    object.SetActive(false);
    ItemPlacementGroup& group = object.AddComponent<ItemPlacementGroup>();
    group.site = site;
    for (const Spot& spot : Spots()) {
        if (spot.site != site) continue;
        GameObject& at = engine.CreateGameObject("ItemPlacement_" + std::to_string(spot.ID), object.transform());
        at.transform().SetPosition(spot.position);
        ItemPlacement& placement = at.AddComponent<ItemPlacement>();
        placement.ID = spot.ID;
        placement.difficulty = spot.difficulty;
        placement.isDefaultPlacement = spot.isDefault;
        group.allPlacements.emplace_back(placement);
    }
    object.SetActive(true);
}

}  // namespace

// Computed once, on the first call, and then kept for the life of the program, so references to it
// stay valid and callers see the same IDs.
const std::vector<Spot>& Spots()
{
    static const std::vector<Spot> spots = MakeSpots();
    return spots;
}

// Site and info are parallel lists: entry i of one belongs to entry i of the other. Both are
// pushed even for a site without spots, which keeps them in step. Positions are not included;
// those come from the scene's placement objects.
PlacementSaveData Catalogue()
{
    PlacementSaveData catalogue;
    for (PlacementSite site : kPlacementSites) {
        PlacementInfo info;
        for (const Spot& spot : Spots()) {
            if (spot.site != site) continue;
            auto& list = spot.difficulty == PlacementDifficulty::HARD ? info.hardPlacement : info.easyPlacement;
            list.push_back({spot.ID, spot.isDefault});
        }
        catalogue.site.push_back(site);
        catalogue.info.push_back(std::move(info));
    }
    return catalogue;
}

void AddManagerCIG(GameObject& object)
{
    ManagerCIG& coins = object.AddComponent<ManagerCIG>();
    coins.persistentInspectorPlacementData = Catalogue();
    coins.forcedPlacementID = kForcedPlacementID;
    // Has to match the site of the forced spot in MakeSpots, which is Spot's default.
    coins.forcedPlacementSite = PlacementSite::City;
}

void RegisterTemplates(Engine& engine)
{
    engine.RegisterTemplate(ItemPlacement::kCoinTemplate, BuildCoin);
}

// Creates placements but no coins. A second call would add a second set of groups with the same
// IDs.
void Build(Engine& engine)
{
    engine.CreateGameObject("RotateBlueprints").AddComponent<RotateBlueprints>();
    for (PlacementSite site : kPlacementSites) BuildGroup(engine, site);
}

}  // namespace CoinPlacements
