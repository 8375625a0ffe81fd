/*
 * Holds one table describing how every prop kind looks, collides and reacts to a hit, and turns
 * each row into a spawnable template, a pool entry, effect bursts and a far model. Looks() builds
 * the table once; RegisterTemplates hands the engine a callback per kind that runs BuildTemplate
 * on that kind's row, and BuildPools lists the same template names for pooling. The public queries
 * read the same table through FindLook, so a prop, its far model and its collision box agree.
 * Meshes and materials sit in function-local static caches keyed by kind, name or colour and are
 * shared between instances. Templates must be registered before anything instantiates a kind by
 * name.
 */
#include "content/props/PropLibrary.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "content/cars/EffectQuality.h"
#include "content/cars/ShadowLooks.h"
#include "content/cars/TireEffectLooks.h"
#include "content/city/CityMeshBuilder.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/wheel_collider.h"
#include "platform/shader.h"
#include "world/props/PropElementTrafficCargo.h"
#include "world/props/ZAV_CrashableObject_TrafficCargo.h"
#include "world/props/LodSwitcher.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/VFX_PoolManager.h"
#include "world/props/VertexPropPainter.h"
#include "world/props/VertexPropPainter_Wind.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"
#include "world/props/ZAV_CrashableObject_ParkedCar.h"
#include "world/props/ZAV_CrashableObject_Part.h"
#include "world/props/ZAV_CrashableObject_TrafficStreetLight.h"
#include "world/props/ZAV_CrashableObject_VFX.h"
#include "world/props/ZAV_CrashableObject_AirportSideLight.h"
#include "world/props/ZAV_CrashableObject_Connected.h"
#include "world/props/ZAV_CrashableParticles.h"
#include "world/props/ZAV_CrashableVegetation.h"
#include "world/props/PropVariant.h"
#include "world/props/TreeVariant.h"
#include "world/lighting/DisableFlareIfDay.h"
#include "world/lighting/StreetLightFXOnlyNight.h"
#include "vehicle/visuals/TrafficBlobShadow.h"

namespace {
// The car's collision colliders sit on the "Player" layer in this build; props are released by them.
constexpr const char* kCarCollisionLayerName = "Player";

// One bevelled box of a prop. Centre is measured from the prop's root, which stands on the ground,
// and size is the full edge length: the street lamp's post has centre y 3 and height 6, so it runs
// from 0 to 6.
struct Part {
    Vector3 centre;
    Vector3 size;
    Color colour;
};

// One kind: its drawn parts (all in one mesh per colour), the collision box, mass and hit feedback.
struct KindLook {
    // The table rows fill this struct by position, so a field inserted in the middle would shift
    // the values of the rows below it; new flags belong at the end with a default.
    PropType type;
    // Order matters. The first part is the painted body of a parked car, the base of a side light
    // and the colour of a triggered-LOD prop's coarsest level; the last part is a plant's crown
    // and the lamp of a blinking barrier. Must not be empty for kinds that read the first or last
    // part.
    std::vector<Part> parts;
    Vector3 boxCentre;
    // Also the size of the burst volume and of the coarsest LOD block, and the starting size for
    // the wider release volume. It may leave drawn parts out: a tree's box covers its trunk but
    // not its crown.
    Vector3 boxSize;
    // For a multi-part prop this is the whole stack, divided evenly: 30 over three boxes gives
    // each loose body 10.
    float mass = 50.0f;
    // With none, BuildTemplate stops before adding the effect slot.
    VFX_ID effect = VFX_ID::none;
    GAMEPLAY_FX_SOUND_TYPE sound = GAMEPLAY_FX_SOUND_TYPE::None;
    // The blinking renderer is the last one drawn, so the lamp needs a colour of its own that
    // first appears after the other colours in the parts list.
    bool blinking = false;
    bool triggeredLod = false;   // brought by a triggered-LOD spawner: three levels the detector spheres switch
    bool multiPart = false;      // each part a loose body of its own, the prop put back whole
    bool sideLight = false;      // its first part a base that stays where it stands while the rest tumbles
    bool connected = false;      // released and hit together with its neighbours in a group
};

// Colours are compared exactly, both when parts are grouped into meshes and when a material is
// looked up. Reusing these constants therefore lets parts share a mesh and props share a material;
// a slightly different value would create another of each.
const Color kMetal{0.45f, 0.47f, 0.5f, 1.0f};
const Color kDarkMetal{0.22f, 0.23f, 0.25f, 1.0f};
const Color kWood{0.55f, 0.38f, 0.22f, 1.0f};
const Color kLeaves{0.2f, 0.45f, 0.18f, 1.0f};
const Color kBark{0.35f, 0.25f, 0.16f, 1.0f};
const Color kOrange{0.95f, 0.45f, 0.08f, 1.0f};
const Color kWhite{0.92f, 0.92f, 0.9f, 1.0f};
const Color kStone{0.55f, 0.53f, 0.5f, 1.0f};
const Color kCaution{0.95f, 0.8f, 0.1f, 1.0f};
// Ties together the paint list in Looks(), the loop that adds the cars and the range test in
// IsParkedCar. The enumerators must run without gaps from ParkedCar_01.
constexpr int kParkedCarKinds = 9;

// The body comes first because PaintedPart takes the first part of a car. Its paint must differ
// from the cabin's and the wheel blocks' colours, or AddDrawn would merge them into one mesh and
// the painter would tint them together with the body.
KindLook ParkedCar(PropType type, Color paint)
{
    // The mass of 1100 is repeated in the wheel springs of AddParkedCarPhysics; change both
    // together.
    return {type,
            {{{0, 0.55f, 0}, {1.8f, 0.7f, 4.2f}, paint},
             {{0, 1.15f, -0.2f}, {1.6f, 0.55f, 2.1f}, Color(0.12f, 0.14f, 0.17f, 1.0f)},
             {{0, 0.3f, 1.35f}, {1.9f, 0.6f, 0.7f}, kDarkMetal},
             {{0, 0.3f, -1.35f}, {1.9f, 0.6f, 0.7f}, kDarkMetal}},
            {0, 0.75f, 0}, {1.8f, 1.4f, 4.2f}, 1100.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_TLE_crash};
}

// Two posts with a cloth between them, brought by the triggered-LOD spawners. The collision box
// spans the full width, so the gap under the cloth is as solid as the posts.
KindLook Banner(PropType type, Color cloth)
{
    return {type,
            {{{-2.0f, 1.6f, 0}, {0.12f, 3.2f, 0.12f}, kMetal}, {{2.0f, 1.6f, 0}, {0.12f, 3.2f, 0.12f}, kMetal},
             {{0, 2.5f, 0}, {3.9f, 1.2f, 0.04f}, cloth}},
            {0, 1.6f, 0}, {4.1f, 3.2f, 0.3f}, 60.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Flash,
            false, true};
}

// Sizes follow from the height: the trunk takes the lower 80 percent and the crown, 45 percent
// tall, is centred on the trunk's top. For height 7 the trunk ends at 5.6 and the crown runs from
// 4.025 to 7.175. Only the trunk collides, through a box a little wider than the bark, and the
// crown stays last so the wind painter finds it.
KindLook Tree(PropType type, float height, float crown, Color leaves)
{
    return {type,
            {{{0, height * 0.4f, 0}, {0.35f, height * 0.8f, 0.35f}, kBark},
             {{0, height * 0.8f, 0}, {crown, height * 0.45f, crown}, leaves}},
            {0, height * 0.4f, 0}, {0.5f, height * 0.8f, 0.5f}, 250.0f, VFX_ID::none,
            GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Vegetation, false, true};
}

// The kinds the triggered-LOD spawners bring: city columns and banners, small aircraft parked at the airport,
// the off-road sector's trees, rocks and signs.
std::vector<KindLook> TriggeredLodLooks()
{
    // Each row made here ends with triggeredLod set to true; without it BuildTemplate would add
    // plain visible meshes and no LodSwitcher.
    std::vector<KindLook> all;
    // Five consecutive enumerators from City_Column_01, growing from 0.9 to 1.3 in height and
    // alternating white and stone. The cap adds another 0.1 on top.
    for (int i = 0; i < 5; ++i) {
        const float height = 0.9f + 0.1f * static_cast<float>(i);
        all.push_back({static_cast<PropType>(static_cast<int>(PropType::City_Column_01) + i),
                       {{{0, height * 0.5f, 0}, {0.3f, height, 0.3f}, i % 2 == 0 ? kWhite : kStone},
                        {{0, height + 0.05f, 0}, {0.38f, 0.1f, 0.38f}, kDarkMetal}},
                       {0, height * 0.5f, 0}, {0.38f, height + 0.1f, 0.38f}, 25.0f, VFX_ID::none,
                       GAMEPLAY_FX_SOUND_TYPE::GamplayFX_Rocks_crashing, false, true});
    }
    all.push_back(Banner(PropType::Banner_City, Color(0.15f, 0.35f, 0.8f, 1.0f)));
    all.push_back(Banner(PropType::Banner_Airport, kOrange));
    all.push_back(Banner(PropType::Banner_Offroad, Color(0.2f, 0.5f, 0.2f, 1.0f)));
    // The wing is 10 wide but the collision box only 1.8, so a car collides with the fuselage and
    // passes through the outer wing.
    all.push_back({PropType::ParkedCar_LightPlane02,
                   {{{0, 1.1f, 0}, {1.2f, 1.2f, 7.0f}, kWhite}, {{0, 1.5f, 0.6f}, {10.0f, 0.15f, 1.4f}, kWhite},
                    {{0, 2.0f, -3.2f}, {0.15f, 1.4f, 1.0f}, Color(0.7f, 0.1f, 0.1f, 1.0f)},
                    {{0, 0.3f, 0.8f}, {1.8f, 0.6f, 0.3f}, kDarkMetal}},
                   {0, 1.0f, 0}, {1.8f, 2.0f, 7.0f}, 700.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_TLE_crash,
                   false, true});
    // As with the plane, the box follows the cabin and tail; the rotor, 9 across, has no
    // collision.
    all.push_back({PropType::ParkedCar_Helicopter01,
                   {{{0, 1.3f, 0.5f}, {2.0f, 2.0f, 3.6f}, Color(0.15f, 0.2f, 0.35f, 1.0f)},
                    {{0, 1.6f, -2.8f}, {0.4f, 0.4f, 4.0f}, Color(0.15f, 0.2f, 0.35f, 1.0f)},
                    {{0, 2.5f, 0.5f}, {9.0f, 0.05f, 0.3f}, kDarkMetal}, {{0, 0.1f, 0.5f}, {1.8f, 0.2f, 3.0f}, kDarkMetal}},
                   {0, 1.2f, 0.2f}, {2.0f, 2.4f, 7.0f}, 1500.0f, VFX_ID::none,
                   GAMEPLAY_FX_SOUND_TYPE::GameplayFX_TLE_crash, false, true});
    all.push_back(Tree(PropType::P_Offroad_Tree_01, 7.0f, 3.2f, kLeaves));
    all.push_back(Tree(PropType::P_Offroad_Tree_02, 9.0f, 2.6f, Color(0.14f, 0.33f, 0.16f, 1.0f)));
    all.push_back(Tree(PropType::P_Offroad_Tree_03, 5.5f, 3.6f, Color(0.28f, 0.45f, 0.15f, 1.0f)));
    all.push_back(Tree(PropType::P_Offroad_Tree_04, 11.0f, 2.2f, Color(0.12f, 0.28f, 0.14f, 1.0f)));
    all.push_back({PropType::P_Offroad_Bush_01, {{{0, 0.6f, 0}, {1.8f, 1.2f, 1.6f}, Color(0.24f, 0.42f, 0.17f, 1.0f)}},
                   {0, 0.6f, 0}, {1.8f, 1.2f, 1.6f}, 40.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Vegetation,
                   false, true});
    all.push_back({PropType::Offroad_CrashableRock_02, {{{0, 0.7f, 0}, {2.0f, 1.4f, 1.6f}, kStone}}, {0, 0.7f, 0},
                   {2.0f, 1.4f, 1.6f}, 600.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GamplayFX_Rocks_crashing, false,
                   true});
    // Both signs share one shape and differ in the panel. The plain sign's panel has the post's
    // colour, so AddDrawn gives it a single mesh, while the caution sign gets two.
    for (const auto& [type, panel] : {std::pair{PropType::Offroad_Sign, kWood}, std::pair{PropType::Offroad_Sign_Caution, kCaution}}) {
        all.push_back({type,
                       {{{0, 1.0f, 0}, {0.1f, 2.0f, 0.1f}, kWood}, {{0, 1.8f, 0}, {0.9f, 0.6f, 0.05f}, panel}},
                       {0, 1.05f, 0}, {0.9f, 2.1f, 0.2f}, 15.0f, VFX_ID::Wood_Explode_White_01,
                       GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood, false, true});
    }
    return all;
}

// The airport's small crashables: side lights first (a concrete base that stays put, a post and a lamp, amber
// or blue), then luggage carts a group couples into a train, then crates of growing length.
KindLook AirportLook(int index)
{
    // The index is an offset from Airport_Crashable_01, and AirportProps picks kinds by the same
    // offset, so the order lights, carts, crates must hold in both places.
    const auto type = static_cast<PropType>(static_cast<int>(PropType::Airport_Crashable_01) + index);
    if (index < PropLibrary::kAirportSideLightKinds) {
        // Even offsets are amber and odd ones blue. BuildSideLights in AirportProps counts on
        // this: it uses offsets 0 and 2 on the west edge and 1 and 3 on the east.
        const Color lamp = index % 2 == 0 ? Color(1.0f, 0.7f, 0.1f, 1.0f) : Color(0.2f, 0.4f, 1.0f, 1.0f);
        KindLook light{type,
                       {{{0, 0.08f, 0}, {0.45f, 0.16f, 0.45f}, kStone}, {{0, 0.45f, 0}, {0.08f, 0.6f, 0.08f}, kMetal},
                        {{0, 0.82f, 0}, {0.22f, 0.16f, 0.22f}, lamp}},
                       {0, 0.45f, 0}, {0.45f, 0.9f, 0.45f}, 8.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Glass_window};
        // Makes BuildTemplate draw the first part, the base, on an object of its own, so the base
        // must stay first in the list.
        light.sideLight = true;
        return light;
    }
    if (index < PropLibrary::kAirportSideLightKinds + PropLibrary::kAirportCartKinds) {
        // Four neighbouring carts get four different reds: the remainder 0 to 3 gives 0.45, 0.53,
        // 0.61 and 0.69.
        const float shade = 0.45f + 0.08f * static_cast<float>(index % 4);
        KindLook cart{type,
                      {{{0, 0.55f, 0}, {1.3f, 0.5f, 2.2f}, Color(shade, 0.25f, 0.15f, 1.0f)},
                       {{0, 0.2f, 0}, {1.2f, 0.3f, 1.8f}, kDarkMetal}, {{0, 0.35f, 1.3f}, {0.1f, 0.1f, 0.5f}, kMetal}},
                      {0, 0.5f, 0}, {1.3f, 1.0f, 2.2f}, 120.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_TLE_crash};
        // Gives the cart the ZAV_CrashableObject_Connected component that BuildTrain looks for; a
        // cart without it would be placed but not linked to its neighbours.
        cart.connected = true;
        return cart;
    }
    // Shade and length both grow with the index: offset 10 gives a shade of 0.7 and a crate 1.3
    // long. The drawn box and the collision box use the same formula and must stay equal.
    const float shade = 0.4f + 0.03f * static_cast<float>(index);
    return {type, {{{0, 0.4f, 0}, {0.8f + 0.05f * index, 0.8f, 0.8f}, Color(shade, shade * 0.9f, 0.2f, 1.0f)}},
            {0, 0.4f, 0}, {0.8f + 0.05f * index, 0.8f, 0.8f}, 30.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::None};
}

// The table of all kinds, built on the first call and not changed afterwards, which is why
// FindLook can hand out pointers into it and callers can keep references to its rows.
const std::vector<KindLook>& Looks()
{
    static const std::vector<KindLook> looks = [] {
        std::vector<KindLook> all = {
            {PropType::StreetLamp,
             {{{0, 3.0f, 0}, {0.18f, 6.0f, 0.18f}, kMetal}, {{0, 6.0f, 0.7f}, {0.12f, 0.12f, 1.5f}, kMetal},
              {{0, 5.9f, 1.4f}, {0.35f, 0.15f, 0.6f}, Color(1.0f, 0.95f, 0.75f, 1.0f)}},
             {0, 3.0f, 0}, {0.3f, 6.0f, 0.3f}, 80.0f, VFX_ID::Spark_Explode_Lampost_Explode_01,
             GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Flash},
            {PropType::Traffic_Sign,
             {{{0, 1.2f, 0}, {0.08f, 2.4f, 0.08f}, kMetal}, {{0, 2.2f, 0}, {0.7f, 0.7f, 0.05f}, Color(0.15f, 0.3f, 0.8f, 1.0f)}},
             {0, 1.25f, 0}, {0.7f, 2.5f, 0.2f}, 20.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Flash},
            {PropType::City_Tree1,
             {{{0, 1.5f, 0}, {0.35f, 3.0f, 0.35f}, kBark}, {{0, 4.0f, 0}, {2.8f, 2.6f, 2.8f}, kLeaves}},
             {0, 1.5f, 0}, {0.5f, 3.0f, 0.5f}, 300.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Vegetation},
            {PropType::City_Tree2,
             {{{0, 1.8f, 0}, {0.3f, 3.6f, 0.3f}, kBark}, {{0, 4.6f, 0}, {2.0f, 3.2f, 2.0f}, Color(0.16f, 0.38f, 0.2f, 1.0f)}},
             {0, 1.8f, 0}, {0.45f, 3.6f, 0.45f}, 260.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Vegetation},
            {PropType::City_Bush1, {{{0, 0.55f, 0}, {1.6f, 1.1f, 1.6f}, Color(0.25f, 0.5f, 0.2f, 1.0f)}},
             {0, 0.55f, 0}, {1.6f, 1.1f, 1.6f}, 40.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Vegetation},
            {PropType::Offroad_Fence,
             {{{-1.2f, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, kWood}, {{1.2f, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, kWood},
              {{0, 0.9f, 0}, {2.5f, 0.12f, 0.05f}, kWood}, {{0, 0.45f, 0}, {2.5f, 0.12f, 0.05f}, kWood}},
             {0, 0.6f, 0}, {2.5f, 1.2f, 0.15f}, 30.0f, VFX_ID::Wood_Explode_White_01, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood},
            {PropType::Offroad_Pallet, {{{0, 0.07f, 0}, {1.2f, 0.14f, 1.0f}, kWood}}, {0, 0.07f, 0}, {1.2f, 0.14f, 1.0f}, 20.0f,
             VFX_ID::Wood_Explode_Dark_01, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood},
            {PropType::Offroad_Barrel, {{{0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}, Color(0.7f, 0.15f, 0.1f, 1.0f)}}, {0, 0.45f, 0},
             {0.6f, 0.9f, 0.6f}, 40.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_TLE_crash},
            {PropType::Offroad_CrashableRock_01, {{{0, 0.5f, 0}, {1.4f, 1.0f, 1.2f}, kStone}}, {0, 0.5f, 0}, {1.4f, 1.0f, 1.2f},
             400.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GamplayFX_Rocks_crashing},
            {PropType::Offroad_ElectricTruss,
             {{{0, 5.0f, 0}, {0.8f, 10.0f, 0.8f}, kDarkMetal}, {{0, 9.5f, 0}, {4.0f, 0.2f, 0.2f}, kDarkMetal}},
             {0, 5.0f, 0}, {0.8f, 10.0f, 0.8f}, 600.0f, VFX_ID::Sparks_Explode_ElectricTuss_Explode_01,
             GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Flash},
            {PropType::P_TrafficCargo_Trunk, {{{0, 0.25f, 0}, {0.5f, 0.5f, 2.5f}, kBark}}, {0, 0.25f, 0}, {0.5f, 0.5f, 2.5f},
             60.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood},
            {PropType::P_TrafficCargo_Luggage_01, {{{0, 0.3f, 0}, {0.5f, 0.6f, 0.3f}, Color(0.2f, 0.3f, 0.5f, 1.0f)}},
             {0, 0.3f, 0}, {0.5f, 0.6f, 0.3f}, 15.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::None},
            {PropType::P_TrafficCargo_Luggage_02, {{{0, 0.25f, 0}, {0.7f, 0.5f, 0.35f}, Color(0.55f, 0.2f, 0.15f, 1.0f)}},
             {0, 0.25f, 0}, {0.7f, 0.5f, 0.35f}, 18.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::None},
            {PropType::P_Challenge_Props_Signal_01,
             {{{0, 0.35f, 0}, {0.35f, 0.7f, 0.35f}, kOrange}, {{0, 0.02f, 0}, {0.5f, 0.04f, 0.5f}, kDarkMetal}},
             {0, 0.35f, 0}, {0.4f, 0.7f, 0.4f}, 5.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::None},
            {PropType::FTUE_Barrels,
             {{{0, 0.5f, 0}, {2.0f, 0.25f, 0.15f}, kOrange}, {{-0.9f, 0.25f, 0}, {0.1f, 0.5f, 0.4f}, kDarkMetal},
              {{0.9f, 0.25f, 0}, {0.1f, 0.5f, 0.4f}, kDarkMetal}, {{0, 0.75f, 0}, {0.2f, 0.2f, 0.2f}, Color(1.0f, 0.6f, 0.1f, 1.0f)}},
             {0, 0.4f, 0}, {2.0f, 0.8f, 0.4f}, 15.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::None, true},
        };
        // The rows are moved out of the temporary list, which lives until the loop ends.
        for (KindLook& look : TriggeredLodLooks()) all.push_back(std::move(look));
        const Color cardboard{0.66f, 0.5f, 0.32f, 1.0f};
        // Three boxes stacked straight up, with centres at 0.4, 1.2 and 2.0. The flags false,
        // false, true select multiPart, so the drawn meshes, solid colliders and bodies come from
        // AddLooseParts instead of the root.
        all.push_back({PropType::FTUE_Boxes_01,
                       {{{0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, cardboard}, {{0, 1.2f, 0}, {0.8f, 0.8f, 0.8f}, cardboard},
                        {{0, 2.0f, 0}, {0.8f, 0.8f, 0.8f}, cardboard}},
                       {0, 1.2f, 0}, {0.8f, 2.4f, 0.8f}, 30.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood,
                       false, false, true});
        // Two boxes side by side with a third resting across both. The box of 1.7 by 1.6 encloses
        // the stack and here only shapes the release and burst volumes, since multi-part props
        // have no solid collider on the root.
        all.push_back({PropType::FTUE_Boxes_02,
                       {{{-0.45f, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, cardboard}, {{0.45f, 0.4f, 0}, {0.8f, 0.8f, 0.8f}, cardboard},
                        {{0, 1.2f, 0}, {0.8f, 0.8f, 0.8f}, cardboard}},
                       {0, 0.8f, 0}, {1.7f, 1.6f, 0.8f}, 30.0f, VFX_ID::none, GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood,
                       false, false, true});
        // Seventeen consecutive enumerators, offsets 0 to 16 from Airport_Crashable_01.
        for (int i = 0; i < 17; ++i) all.push_back(AirportLook(i));
        // One paint per parked car kind, indexed by the loop below, so it needs at least
        // kParkedCarKinds entries.
        const Color paints[] = {{0.7f, 0.1f, 0.1f, 1}, {0.1f, 0.25f, 0.6f, 1}, {0.85f, 0.85f, 0.82f, 1},
                                {0.1f, 0.1f, 0.1f, 1}, {0.55f, 0.56f, 0.58f, 1}, {0.1f, 0.45f, 0.2f, 1},
                                {0.85f, 0.65f, 0.1f, 1}, {0.35f, 0.2f, 0.45f, 1}, {0.6f, 0.35f, 0.2f, 1}};
        for (int i = 0; i < kParkedCarKinds; ++i) {
            all.push_back(ParkedCar(static_cast<PropType>(static_cast<int>(PropType::ParkedCar_01) + i), paints[i]));
        }
        return all;
    }();
    return looks;
}

// Linear search; the first row wins if a kind is listed twice. Returns null for a kind with no
// row, which the public queries turn into an empty or false answer.
const KindLook* FindLook(PropType type)
{
    for (const KindLook& look : Looks()) {
        if (look.type == type) return &look;
    }
    return nullptr;
}

// One material per exact colour, created on first use and shared by every prop drawn in it.
// Changing a returned material would recolour all of them. TakeForPainting depends on this
// sharing, because it recognises a mesh's colour by comparing material pointers.
std::shared_ptr<Material> Painted(const Color& colour)
{
    static std::map<std::array<float, 4>, std::shared_ptr<Material>> cache;
    auto& slot = cache[{colour.r, colour.g, colour.b, colour.a}];
    if (!slot) {
        slot = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
        slot->SetColor(colour);
        slot->SetFloat("_Glossiness", 0.15f);
    }
    return slot;
}

// One mesh per colour of the kind, built once and shared by every instance.
void AddDrawn(GameObject& root, const KindLook& look, const std::string& suffix)
{
    // Keyed by name alone: kind, suffix and colour index. Drawing a different set of parts for the
    // same kind needs a different suffix, or the mesh cached first would be shown again.
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    // Distinct colours in order of first appearance; the position becomes the mesh number. The
    // street lamp has metal, metal and a pale lamp, so Mesh0 holds post and arm and Mesh1 the lamp
    // head.
    std::vector<Color> colours;
    for (const Part& part : look.parts) {
        if (std::find(colours.begin(), colours.end(), part.colour) == colours.end()) colours.push_back(part.colour);
    }
    for (std::size_t c = 0; c < colours.size(); ++c) {
        const std::string name = PropLibrary::TemplateName(look.type) + suffix + std::to_string(c);
        // The map creates an empty pointer for a new name, which marks the mesh as not built yet.
        auto& mesh = meshes[name];
        if (!mesh) {
            MeshBuilder shape;
            for (const Part& part : look.parts) {
                if (part.colour == colours[c]) shape.AddBeveledBox(part.centre, part.size, 0.02f);
            }
            mesh = shape.Build(name);
        }
        GameObject& drawn = root.engine().CreateGameObject("Mesh" + std::to_string(c), root.transform());
        // Children take the root's layer as it is at this moment; a later change to the root would
        // not reach them.
        drawn.SetLayer(root.layer());
        drawn.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        drawn.AddComponent<MeshRenderer>().SetSharedMaterial(Painted(colours[c]));
    }
}

// The kind's parts merged into one vertex-coloured mesh, built once per kind: the far model of a spawner and
// the middle level of a triggered-LOD prop.
const std::shared_ptr<Mesh>& MergedMesh(const KindLook& look)
{
    // The colours live in the vertices, so the mesh must be drawn with a white material; another
    // colour would tint every part. The returned reference stays valid because std::map does not
    // move its entries.
    static std::map<PropType, std::shared_ptr<Mesh>> meshes;
    auto& mesh = meshes[look.type];
    if (!mesh) {
        CityMeshBuilder shape;
        for (const Part& part : look.parts) {
            shape.Paint(part.colour);
            shape.Box(part.centre, part.size, 0.02f);
        }
        mesh = shape.Build(PropLibrary::TemplateName(look.type) + "_far");
    }
    return mesh;
}

// The coarsest level of a triggered-LOD prop: its collision box alone.
const std::shared_ptr<Mesh>& BlockMesh(const KindLook& look)
{
    // Takes the collision box, not the drawn outline, so for an off-road tree this level shows a
    // trunk-sized block without the crown.
    static std::map<PropType, std::shared_ptr<Mesh>> meshes;
    auto& mesh = meshes[look.type];
    if (!mesh) {
        MeshBuilder shape;
        shape.AddBeveledBox(look.boxCentre, look.boxSize, 0.02f);
        mesh = shape.Build(PropLibrary::TemplateName(look.type) + "_block");
    }
    return mesh;
}

// Adds a mesh child at the parent's own origin, since the part offsets are already built into the
// mesh.
GameObject& AddMesh(GameObject& parent, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material)
{
    GameObject& drawn = parent.engine().CreateGameObject("Mesh", parent.transform());
    drawn.SetLayer(parent.layer());
    drawn.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    drawn.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return drawn;
}

// Three levels for the triggered level of detail (0 the full parts, 1 the merged mesh, 2 the bare box), all
// hidden until the spawner that placed the prop shows one.
void AddLevels(GameObject& root, const KindLook& look)
{
    auto& switcher = root.AddComponent<TriggerLod::LodSwitcher>();
    // Sized before the loop below writes to each entry by index.
    switcher.lodGroup.resize(3);
    std::array<GameObject*, 3> levels{};
    for (std::size_t k = 0; k < levels.size(); ++k) {
        levels[k] = &root.engine().CreateGameObject("LOD" + std::to_string(k), root.transform());
        levels[k]->SetLayer(root.layer());
    }
    // Level 0 must be filled first. TakeForPainting takes the first renderer in the crown's
    // colour, and for the off-road bush the block of level 2 has that same colour.
    AddDrawn(*levels[0], look, "_");
    AddMesh(*levels[1], MergedMesh(look), Painted(Color::white()));
    // The block has a single colour, that of the first part: bark for a tree, so it matches the
    // trunk-sized box.
    AddMesh(*levels[2], BlockMesh(look), Painted(look.parts.front().colour));
    for (std::size_t k = 0; k < levels.size(); ++k) {
        for (MeshRenderer* renderer : levels[k]->GetComponentsInChildren<MeshRenderer>(true)) {
            // Hides the renderer and leaves the object active; the same renderers are handed to
            // the switcher, which needs them to show a level.
            renderer->SetEnabled(false);
            switcher.lodGroup[k].renders.emplace_back(renderer);
        }
    }
}

// The lamp's glow, shown by night only: a bright pane under the lamp head and the light it throws on the street.
void AddNightGlow(GameObject& root)
{
    // The position is built into the mesh and fits the StreetLamp row: the lamp head's underside
    // is at 5.825 and this pane's top at 5.81. Moving the lamp head means moving the pane and the
    // light below as well.
    static const std::shared_ptr<Mesh> glowMesh = [] {
        MeshBuilder shape;
        shape.AddBeveledBox({0.0f, 5.78f, 1.4f}, {0.5f, 0.06f, 0.8f}, 0.01f);
        return shape.Build("LampGlow");
    }();
    GameObject& glow = root.engine().CreateGameObject("Glow", root.transform());
    glow.AddComponent<MeshFilter>().SetSharedMesh(glowMesh);
    glow.AddComponent<MeshRenderer>().SetSharedMaterial(Painted(Color(1.0f, 0.9f, 0.55f, 1.0f)));
    // A child of the glow, so switching that one object shows or hides the pane and the light
    // together.
    GameObject& pool = root.engine().CreateGameObject("Light", glow.transform());
    pool.transform().SetLocalPosition({0.0f, 5.5f, 1.4f});
    Light& light = pool.AddComponent<Light>();
    light.SetType(LightType::Point);
    light.SetColor(Color(1.0f, 0.86f, 0.6f, 1.0f));
    light.SetIntensity(1.6f);
    light.SetRange(16.0f);
    // Starts dark, so the lamp does not glow before StreetLightFXOnlyNight has decided.
    glow.SetActive(false);
    root.AddComponent<StreetLightFXOnlyNight>().fxParent = glow;
}

// Which painter component a kind gets, if any. ParkedCar also selects the wheel physics in
// BuildTemplate.
enum class Painter { None, ParkedCar, Wind };

// Parked cars are recognised by their enum range, plants by name. The plants listed here are the
// same ones LeavesOf knows; BuildPools relies on that when it colours the leaves by PaintedPart.
Painter PainterOf(PropType type)
{
    if (PropLibrary::IsParkedCar(type)) return Painter::ParkedCar;
    switch (type) {
    case PropType::City_Tree1:
    case PropType::City_Tree2:
    case PropType::City_Bush1:
    case PropType::P_Offroad_Tree_01:
    case PropType::P_Offroad_Tree_02:
    case PropType::P_Offroad_Tree_03:
    case PropType::P_Offroad_Tree_04:
    case PropType::P_Offroad_Bush_01: return Painter::Wind;
    default: return Painter::None;
    }
}

// The part a painter colours: a parked car's body, a plant's crown (its last part).
const Part& PaintedPart(const KindLook& look)
{
    // Kinds without a painter would also get their last part, so callers check the kind first.
    return PainterOf(look.type) == Painter::ParkedCar ? look.parts.front() : look.parts.back();
}

// The first renderer under root drawn in the colour, switched to plain white so the vertex colours alone
// tint it.
MeshRenderer* TakeForPainting(GameObject& root, const Color& colour)
{
    // Works because Painted returns the same pointer for the same colour. AddDrawn makes one mesh
    // per colour, so the renderer found carries every part in that colour, not just the one asked
    // for.
    const std::shared_ptr<Material> drawnIn = Painted(colour);
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
        if (renderer->sharedMaterial() != drawnIn) continue;
        renderer->SetSharedMaterial(Painted(Color::white()));
        return renderer;
    }
    return nullptr;
}


// A parked car's body takes the colour its spawner picks (its own paint when it stands alone); a plant's
// crown a shade of its green written as 8-bit vertex colours for the wind shader.
void AddPainter(GameObject& root, const KindLook& look)
{
    const Painter painter = PainterOf(look.type);
    if (painter == Painter::None) return;
    // Copied before the material is swapped, since this colour must now come from the painter
    // instead.
    const Color own = PaintedPart(look).colour;
    MeshRenderer* renderer = TakeForPainting(root, own);
    // Without a mesh in that colour there is nothing to tint, and the prop keeps its plain
    // materials.
    if (!renderer) return;
    VertexPropPainter& paint = painter == Painter::Wind ? root.AddComponent<VertexPropPainter_Wind>()
                                                        : root.AddComponent<VertexPropPainter>();
    // Plants get three shades around their green, cars exactly one colour, their own paint, until
    // another list replaces it.
    paint.PropColors = painter == Painter::Wind ? PropLibrary::Shades(own) : std::vector<Color>{own};
    paint.meshesToPaint = {renderer};
}

// A warning lamp on top of a tall prop, hidden in full day.
void AddDayHiddenFlare(GameObject& root, const Vector3& at)
{
    static const std::shared_ptr<Mesh> flareMesh = [] {
        MeshBuilder shape;
        shape.AddBeveledBox(Vector3::zero(), {0.35f, 0.35f, 0.35f}, 0.05f);
        return shape.Build("WarningFlare");
    }();
    GameObject& flare = root.engine().CreateGameObject("Flare", root.transform());
    flare.transform().SetLocalPosition(at);
    flare.AddComponent<MeshFilter>().SetSharedMesh(flareMesh);
    flare.AddComponent<MeshRenderer>().SetSharedMaterial(Painted(Color(1.0f, 0.15f, 0.1f, 1.0f)));
    flare.AddComponent<DisableFlareIfDay>();
}

// The loose parts of a multi-part prop: one body per part, on the parts' layer, each handing the car's hit to
// the prop.
std::vector<Ref<Rigidbody>> AddLooseParts(GameObject& root, const KindLook& look)
{
    // The bodies are returned in the order of the parts, and BuildTemplate stores them as the
    // stack's SubParts.
    std::vector<Ref<Rigidbody>> bodies;
    for (std::size_t i = 0; i < look.parts.size(); ++i) {
        const Part& part = look.parts[i];
        GameObject& piece = root.engine().CreateGameObject("Part" + std::to_string(i), root.transform());
        piece.SetLayer(ZAV_CrashableObject_MultipleParts::kPartsLayer);
        // The object sits at the part's centre while its mesh and collider are centred on zero, so
        // a loose box tumbles about its own middle and not about the prop's foot.
        piece.transform().SetLocalPosition(part.centre);
        MeshBuilder shape;
        shape.AddBeveledBox(Vector3::zero(), part.size, 0.02f);
        piece.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(PropLibrary::TemplateName(look.type) + "_part"));
        piece.AddComponent<MeshRenderer>().SetSharedMaterial(Painted(part.colour));
        piece.AddComponent<BoxCollider>().SetSize(part.size);
        Rigidbody& body = piece.AddComponent<Rigidbody>();
        body.SetMass(look.mass / static_cast<float>(look.parts.size()));
        // Kinematic, so gravity and contacts do not move the stack while it stands.
        body.SetIsKinematic(true);
        piece.AddComponent<ZAV_CrashableObject_Part>().rb = body;
        bodies.emplace_back(&body);
    }
    return bodies;
}

// A parked car rolls on four wheel colliders once released (off while it stands), and casts a blob shadow.
ZAV_CrashableObject_ParkedCar& AddParkedCarPhysics(GameObject& root)
{
    // Called for kinds in the parked car range. The component is returned so that BuildTemplate
    // can apply the settings shared by every crashable.
    auto& car = root.AddComponent<ZAV_CrashableObject_ParkedCar>();
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int w = 0; w < 4; ++w) {
        GameObject& object = root.engine().CreateGameObject(names[w], root.transform());
        // Odd wheels are on the right and the first two at the front: wheel 2 lands at x -0.8, z
        // -1.35, the rear left. The names follow the same order.
        object.transform().SetLocalPosition({w % 2 ? 0.8f : -0.8f, 0.35f, w < 2 ? 1.35f : -1.35f});
        WheelCollider& wheel = object.AddComponent<WheelCollider>();
        wheel.radius = 0.33f;
        wheel.suspensionDistance = 0.15f;
        wheel.mass = 18.0f;
        // Each wheel carries a quarter of the 1100 mass, 275, which gives a spring of 29425 and a
        // damper of 3492.5. A heavier car needs the same figure here or it sits lower.
        wheel.suspensionSpring = JointSpring{1100.0f * 0.25f * 107.0f, 1100.0f * 0.25f * 12.7f, 0.5f};
        // Off while the car stands as a kinematic prop; the wheels are handed to the car component
        // for its release.
        wheel.SetEnabled(false);
        car.wheels.push_back({&wheel, nullptr, w % 2 == 0});
    }
    GameObject& blob = root.engine().CreateGameObject("BlobShadow", root.transform());
    blob.AddComponent<MeshFilter>().SetSharedMesh(
        ShadowLooks::ShadowQuad("BlobShadow", 1.1f, 2.4f, Vector3::right(), Vector3::up(), Vector3::back()));
    blob.AddComponent<MeshRenderer>().SetSharedMaterial(ShadowLooks::BlobShadowMaterial());
    car.blobShadow = blob.AddComponent<TrafficBlobShadow>();
    return car;
}

// The leaves a plant kind throws when the car ploughs through it; the car's own burst picks its effect by it.
CrashableParticleVfxType LeavesOf(PropType type)
{
    // Every plant has a value of its own. BuildPools adds one pool entry per plant kind under this
    // value, so two plants sharing one would produce two entries with the same key.
    switch (type) {
    case PropType::City_Tree1: return CrashableParticleVfxType::Tree_leaves_city_01;
    case PropType::City_Tree2: return CrashableParticleVfxType::Tree_leaves_city_burst_01;
    case PropType::City_Bush1: return CrashableParticleVfxType::Bush_green_leaves_01;
    case PropType::P_Offroad_Tree_01: return CrashableParticleVfxType::Tree_leaves_Oak_05;
    case PropType::P_Offroad_Tree_02: return CrashableParticleVfxType::Tree_leaves_Fir_02;
    case PropType::P_Offroad_Tree_03: return CrashableParticleVfxType::Tree_leaves_Poplar_03;
    case PropType::P_Offroad_Tree_04: return CrashableParticleVfxType::Tree_leaves_Cedar_04;
    case PropType::P_Offroad_Bush_01: return CrashableParticleVfxType::Bush_fern_01;
    default: return CrashableParticleVfxType::none;
    }
}

// Props with no effect slot of their own that burst as the car drives into them: cardboard, a log, a sign.
VFX_ID BurstOf(PropType type)
{
    // Kinds listed here have VFX_ID::none as their table effect, so a prop gets either this burst
    // or the effect slot, not both.
    switch (type) {
    case PropType::FTUE_Boxes_01:
    case PropType::FTUE_Boxes_02: return VFX_ID::Wood_Explode_White_01;
    case PropType::P_TrafficCargo_Trunk: return VFX_ID::Wood_Explode_Dark_01;
    case PropType::Traffic_Sign: return VFX_ID::Spark_Explode_Lampost_Explode_01;
    default: return VFX_ID::none;
    }
}

// A volume as large as the prop itself (not the wider release volume), so the burst fires as the car reaches
// the prop, aimed along the car's way and faster for a faster car.
void AddBurst(GameObject& root, const KindLook& look, VFX_ID type)
{
    // The volume sits on a child because the root already carries the release trigger. For the
    // traffic sign it is 0.7 wide, against 2.2 for the release volume.
    GameObject& holder = root.engine().CreateGameObject("Burst", root.transform());
    BoxCollider& volume = holder.AddComponent<BoxCollider>();
    volume.SetCenter(look.boxCentre);
    volume.SetSize(look.boxSize);
    volume.SetIsTrigger(true);
    holder.AddComponent<ZAV_CrashableParticles>().VFX_Type = type;
}

// A city tree's crown comes in three shapes: plain (A), with a tuft on top (B) or with a bough to one side (C).
// The tree and its far model carry the same choice; both show the plain crown until a spawner picks.
std::array<Part, 2> TreeExtras(const KindLook& look)
{
    // Relies on the crown being the last part. For City_Tree1, with its crown centred at 4.0 and
    // 2.6 tall, the top is 5.3; the tuft spans 5.3 to 6.1, and the bough reaches from x 0.91 to
    // 2.17, starting inside the crown, whose edge is at 1.4, so no gap shows.
    const Part& crown = look.parts.back();
    const float top = crown.centre.y + crown.size.y * 0.5f;
    return {Part{{0, top + 0.4f, 0}, {crown.size.x * 0.5f, 0.8f, crown.size.z * 0.5f}, crown.colour},
            Part{{crown.size.x * 0.55f, crown.centre.y - 0.3f, 0}, {crown.size.x * 0.45f, crown.size.y * 0.5f, crown.size.z * 0.5f},
                 crown.colour}};
}

// Runs parallel to the array from TreeExtras: entry 0, the tuft, is B and entry 1, the bough, is
// C.
constexpr PropVariant kTreeExtraVariants[] = {PropVariant::B, PropVariant::C};

// Built once per kind and name, shared by every tree and far model that shows it.
const std::shared_ptr<Mesh>& TreeMesh(const std::string& name, const std::function<void(CityMeshBuilder&)>& build)
{
    // The name is the whole key and the callback runs only when the mesh is first needed, at once,
    // so it may capture locals by reference. Names must differ wherever the shape does: near
    // crowns use _crown, far trees _far plus a number.
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    auto& mesh = meshes[name];
    if (!mesh) {
        CityMeshBuilder shape;
        build(shape);
        mesh = shape.Build(name);
    }
    return mesh;
}

GameObject& AddVariantMesh(GameObject& holder, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                           const std::shared_ptr<Material>& material)
{
    GameObject& part = holder.engine().CreateGameObject(name, holder.transform());
    part.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    part.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    // Hidden from the start, so a tree shows the plain crown until a variant is chosen.
    part.SetActive(false);
    return part;
}

// On the tree: each crown but the plain one adds one part of its own.
void AddTreeVariants(GameObject& root, const KindLook& look)
{
    auto& chooser = root.AddComponent<PropVariantBehaviour>();
    // Variant A has no objects because the plain crown is part of the tree's ordinary meshes and
    // stays visible under every variant.
    chooser.VariantList.push_back({PropVariant::A, {}});
    const auto extras = TreeExtras(look);
    for (std::size_t i = 0; i < extras.size(); ++i) {
        const std::string name = PropLibrary::TemplateName(look.type) + "_crown" + std::to_string(i);
        const Part& extra = extras[i];
        const auto& mesh = TreeMesh(name, [&extra](CityMeshBuilder& shape) {
            // White vertices, because here the material carries the crown's colour. The far meshes
            // do it the other way round, with coloured vertices under a white material.
            shape.Paint(Color::white());
            shape.Box(extra.centre, extra.size, 0.05f);
        });
        chooser.VariantList.push_back({kTreeExtraVariants[i], {&AddVariantMesh(root, name, mesh, Painted(extra.colour))}});
    }
    root.AddComponent<TreeVariant>().propVariant = PropVariant::A;
}

// On the far model: one merged mesh per crown, so a far tree stays one renderer whichever crown it shows.
void AddFarTreeVariants(GameObject& far, const KindLook& look, GameObject& plain)
{
    auto& chooser = far.AddComponent<PropVariantBehaviour>();
    // Unlike on the near tree, A must name the plain mesh: B and C each contain the whole tree, so
    // the plain one has to give way to them instead of staying on.
    chooser.VariantList.push_back({PropVariant::A, {&plain}});
    const auto extras = TreeExtras(look);
    for (std::size_t i = 0; i < extras.size(); ++i) {
        const std::string name = PropLibrary::TemplateName(look.type) + "_far" + std::to_string(i);
        const Part& extra = extras[i];
        const auto& mesh = TreeMesh(name, [&look, &extra](CityMeshBuilder& shape) {
            for (const Part& part : look.parts) {
                shape.Paint(part.colour);
                shape.Box(part.centre, part.size, 0.02f);
            }
            shape.Paint(extra.colour);
            shape.Box(extra.centre, extra.size, 0.02f);
        });
        chooser.VariantList.push_back({kTreeExtraVariants[i], {&AddVariantMesh(far, name, mesh, Painted(Color::white()))}});
    }
    far.AddComponent<TreeVariant>().propVariant = PropVariant::A;
}

// A side light's base drawn on its own object, kept where it stands while the post and lamp tumble.
ZAV_CrashableObject& AddSideLight(GameObject& root, const KindLook& look)
{
    // The same first part that BuildTemplate leaves out of the root's meshes, so the base is drawn
    // once. It has no collider of its own; the root's solid box covers the whole light.
    const Part& base = look.parts.front();
    GameObject& holder = root.engine().CreateGameObject("Base", root.transform());
    holder.transform().SetLocalPosition(base.centre);
    MeshBuilder shape;
    shape.AddBeveledBox(Vector3::zero(), base.size, 0.02f);
    holder.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(PropLibrary::TemplateName(look.type) + "_base"));
    holder.AddComponent<MeshRenderer>().SetSharedMaterial(Painted(base.colour));
    auto& light = root.AddComponent<ZAV_CrashableObject_AirportSideLight>();
    // The object listed here is the one that stays put when the light is knocked over.
    light.keepStatic = {&holder};
    return light;
}

// Decides two things in BuildTemplate that must match: the cargo form of PropElement and the cargo
// crashable, which point at each other.
bool IsTrafficCargo(PropType type)
{
    return type == PropType::P_TrafficCargo_Trunk || type == PropType::P_TrafficCargo_Luggage_01 ||
           type == PropType::P_TrafficCargo_Luggage_02;
}

// Assembles one prop from its row: identity, drawn parts, colliders and body, then exactly one
// crashable component, then the extras. The drawn parts must come before the crashable and the
// painter, since both search the root for renderers.
void BuildTemplate(GameObject& root, const KindLook& look)
{
    // Cargo gets PropElementTrafficCargo in place of the plain PropElement, not beside it, so the
    // prop carries one element whose propType is set below.
    PropElementTrafficCargo* cargo = IsTrafficCargo(look.type) ? &root.AddComponent<PropElementTrafficCargo>() : nullptr;
    PropElement& element = cargo ? *cargo : root.AddComponent<PropElement>();
    element.propType = look.type;
    if (look.triggeredLod) {
        AddLevels(root, look);
    } else if (look.sideLight) {
        // Works on a copy, because the row belongs to the shared table. AddSideLight draws the
        // removed base later.
        KindLook upper = look;
        upper.parts.erase(upper.parts.begin());
        AddDrawn(root, upper, "_");
    } else if (!look.multiPart) {
        AddDrawn(root, look, "_");
    }
    // The parts of a multi-part prop bring their own solid colliders; one on the root would
    // enclose them and collide as a single block.
    if (!look.multiPart) {
        BoxCollider& solid = root.AddComponent<BoxCollider>();
        solid.SetCenter(look.boxCentre);
        solid.SetSize(look.boxSize);
    }
    // The release volume reaches a little beyond the prop, so it lets go just before the car touches it.
    BoxCollider& release = root.AddComponent<BoxCollider>();
    release.SetCenter(look.boxCentre);
    // The margin is split over both sides: 0.75 beyond the box in x and z, 0.25 above and below.
    // The traffic sign's 0.7 by 2.5 by 0.2 becomes 2.2 by 3.0 by 1.7.
    release.SetSize(look.boxSize + Vector3(1.5f, 0.5f, 1.5f));
    release.SetIsTrigger(true);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(look.mass);
    // Props stand still as kinematic bodies until their crashable lets them go.
    body.SetIsKinematic(true);
    ZAV_CrashableObject* crashable = nullptr;
    // The first matching branch wins, so a row with several of these flags set gets only one
    // behaviour. Each branch has to set crashable, which is used without a check further down.
    if (look.blinking) {
        auto& light = root.AddComponent<ZAV_CrashableObject_TrafficStreetLight>();
        for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) light.WarningLights.push_back(renderer);
        // All renderers are gathered and only the last kept. For FTUE_Barrels the colours are
        // orange, dark metal and lamp, so the last mesh is the lamp.
        light.WarningLights = {light.WarningLights.back()};   // the lamp on top blinks
        crashable = &light;
    } else if (look.multiPart) {
        auto& stack = root.AddComponent<ZAV_CrashableObject_MultipleParts>();
        stack.SubParts = AddLooseParts(root, look);
        crashable = &stack;
    } else if (PainterOf(look.type) == Painter::ParkedCar) {
        crashable = &AddParkedCarPhysics(root);
    } else if (look.sideLight) {
        crashable = &AddSideLight(root, look);
    } else if (look.connected) {
        crashable = &root.AddComponent<ZAV_CrashableObject_Connected>();
    } else if (cargo) {
        auto& loose = root.AddComponent<ZAV_CrashableObject_TrafficCargo>();
        // Element and crashable are linked both ways, so either can reach the other.
        loose.propElementTC = cargo;
        cargo->ZAV_Crashable = loose;
        crashable = &loose;
    } else {
        crashable = &root.AddComponent<ZAV_CrashableObject>();
    }
    crashable->playerColision_layer_name = kCarCollisionLayerName;
    AddPainter(root, look);
    if (look.type == PropType::StreetLamp) AddNightGlow(root);
    // The truss column ends at height 10; a flare 0.35 high centred at 10.2 sits just above it.
    if (look.type == PropType::Offroad_ElectricTruss) AddDayHiddenFlare(root, {0.0f, 10.2f, 0.0f});
    crashable->SoundType = look.sound;
    if (const CrashableParticleVfxType leaves = LeavesOf(look.type); leaves != CrashableParticleVfxType::none) {
        root.AddComponent<ZAV_CrashableVegetation>().playerCarCrashableParticleType = leaves;
    }
    if (const VFX_ID burst = BurstOf(look.type); burst != VFX_ID::none) AddBurst(root, look, burst);
    if (PropLibrary::HasTreeVariants(look.type)) AddTreeVariants(root, look);
    // Kinds without an effect leave here, so a step meant for every prop must go above this line.
    if (look.effect == VFX_ID::none) return;
    GameObject& slot = root.engine().CreateGameObject("VFX", root.transform());
    slot.transform().SetLocalPosition(look.boxCentre);
    auto& effect = slot.AddComponent<ZAV_CrashableObject_VFX>();
    effect.VFX_Type = look.effect;
    // Hands the slot, placed at the middle of the collision box, to the crashable that sets it
    // off.
    crashable->moving_VFX = &effect;
}

// The effect colours by type: splinters, dark splinters, electric sparks, lamp sparks.
Color EffectColour(VFX_ID type)
{
    // The default covers both lamp effects, the looping sparks and the explosion.
    switch (type) {
    case VFX_ID::Wood_Explode_White_01: return {0.85f, 0.75f, 0.55f, 1.0f};
    case VFX_ID::Wood_Explode_Dark_01: return {0.45f, 0.3f, 0.18f, 1.0f};
    case VFX_ID::Sparks_Explode_ElectricTuss_Explode_01: return {0.6f, 0.8f, 1.0f, 1.0f};
    default: return {1.0f, 0.8f, 0.35f, 1.0f};
    }
}
}  // namespace

// The one source of the names used for registration, pooling, spawning and mesh caches. Values
// EnumName does not know all become Prop_Unknown and would collide, so a new kind needs an enum
// name.
std::string PropLibrary::TemplateName(PropType type)
{
    return "Prop_" + std::string(EnumName(type).value_or("Unknown"));
}

std::span<const PropType> PropLibrary::Kinds()
{
    // Kept static so that the returned span stays valid; the order is that of the table.
    static const std::vector<PropType> kinds = [] {
        std::vector<PropType> all;
        for (const KindLook& look : Looks()) all.push_back(look.type);
        return all;
    }();
    return kinds;
}

// May be called repeatedly: AirportProps, CityProps and BuildPools each call it first, and names
// the engine already has are skipped.
void PropLibrary::RegisterTemplates(Engine& engine)
{
    for (const KindLook& look : Looks()) {
        const std::string name = TemplateName(look.type);
        if (engine.HasTemplate(name)) continue;
        const PropType type = look.type;
        // The callback keeps just the kind and looks the row up when it runs. The result is not
        // checked for null because the kind came from the table itself.
        engine.RegisterTemplate(name, [type](GameObject& root) { BuildTemplate(root, *FindLook(type)); });
    }
}

// One pool entry per kind, under the same template names that RegisterTemplates uses.
std::shared_ptr<PoolManagerLibrary> PropLibrary::MakeLibrary()
{
    auto library = std::make_shared<PoolManagerLibrary>();
    for (PropType type : Kinds()) library->objects.push_back({type, TemplateName(type), "", "", ""});
    return library;
}

void PropLibrary::BuildPools(Engine& engine)
{
    RegisterTemplates(engine);
    GameObject& pools = engine.CreateGameObject("PoolManager");
    // Switched off while the library and the effect lists are filled and back on at the very end,
    // so whatever the two managers do on becoming active sees complete data.
    pools.SetActive(false);
    pools.AddComponent<PoolManager>().prefabLibrary = MakeLibrary();
    auto& effects = pools.AddComponent<VFX_PoolManager>();
    for (VFX_ID type : {VFX_ID::Wood_Explode_White_01, VFX_ID::Wood_Explode_Dark_01,
                        VFX_ID::Sparks_Explode_ElectricTuss_Explode_01, VFX_ID::Spark_Electric_Lampost_Loop_01,
                        VFX_ID::Spark_Explode_Lampost_Explode_01}) {
        ParticleSystem& burst = TireEffectLooks::Debris(engine, "VFX_" + std::to_string(static_cast<int>(type)),
                                                        pools.transform(), EffectColour(type));
        // Only the electric lamp effect repeats, throwing its burst again every half second; the
        // others play once.
        burst.main.loop = type == VFX_ID::Spark_Electric_Lampost_Loop_01;
        burst.main.duration = 0.5f;
        burst.main.playOnAwake = false;
        burst.emission.rateOverTime = 0.0f;
        // With a rate of zero, all 30 particles leave at time 0 as one puff.
        burst.emission.bursts = {ParticleBurst{0.0f, 30}};
        // Comes after the counts are set, so the trimming works on the final values.
        EffectQuality::TrimParticles(burst);
        effects.VFX_Pool.push_back({type, {&burst}});
    }
    for (const KindLook& look : Looks()) {
        const CrashableParticleVfxType leaves = LeavesOf(look.type);
        if (leaves == CrashableParticleVfxType::none) continue;
        // The leaves take the crown's base colour from the table, before any shade or variant is
        // applied.
        ParticleSystem& burst = TireEffectLooks::Debris(engine, "VFX_Leaves_" + std::to_string(static_cast<int>(leaves)),
                                                        pools.transform(), PaintedPart(look).colour);
        burst.main.duration = 0.5f;
        burst.main.loop = false;
        burst.main.playOnAwake = false;
        // The burst scales the start speed by the car's speed (ten times at 10 m/s): a slow base for leaves.
        burst.main.startSpeed = MinMaxCurve(0.1f, 0.3f);
        // At 10 m/s the start speed becomes 1 to 3, and the reduced gravity then lets the leaves
        // drift down instead of dropping.
        burst.main.gravityModifier = 0.3f;
        burst.emission.rateOverTime = 0.0f;
        burst.emission.bursts = {ParticleBurst{0.0f, 40}};
        EffectQuality::TrimParticles(burst);
        // Filed under the value that BuildTemplate gives the plant's ZAV_CrashableVegetation,
        // which is how a hit finds the matching burst.
        effects.VFX_Vegetation_Pool.push_back({leaves, {&burst}});
    }
    pools.SetActive(true);
}

// The far model: the kind's parts in their colours merged into one vertex-coloured mesh, built once per
// kind and drawn by a single renderer, since a spawner shows it for as long as its prop is not there.
GameObject& PropLibrary::BuildFarModel(Engine& engine, PropType type, Transform& parent)
{
    GameObject& far = engine.CreateGameObject("LOD3", parent);
    const KindLook* look = FindLook(type);
    // An unknown kind yields an empty object rather than nothing, so the caller still gets a valid
    // reference.
    if (!look) return far;
    GameObject& plain = AddMesh(far, MergedMesh(*look), Painted(Color::white()));
    // Uses the same test as BuildTemplate, so a tree and its far model offer the same variants.
    if (HasTreeVariants(type)) AddFarTreeVariants(far, *look, plain);
    return far;
}

// The solid box relative to the prop's root, without the release margin. An unknown kind gives a
// default SolidBox.
PropLibrary::SolidBox PropLibrary::CollisionBox(PropType type)
{
    const KindLook* look = FindLook(type);
    return look ? SolidBox{look->boxCentre, look->boxSize} : SolidBox{};
}

// Tells whether the template carries a LodSwitcher, whose levels start hidden, so the kind must
// come from a spawner that shows one. False for an unknown kind.
bool PropLibrary::IsTriggeredLod(PropType type)
{
    const KindLook* look = FindLook(type);
    return look && look->triggeredLod;
}

bool PropLibrary::IsParkedCar(PropType type)
{
    // Accepts offsets 0 to 8 from ParkedCar_01 without reading the table; an enumerator inserted
    // in that range would be treated as a car.
    const int offset = static_cast<int>(type) - static_cast<int>(PropType::ParkedCar_01);
    return offset >= 0 && offset < kParkedCarKinds;
}

// A darker, an unchanged and a lighter version, in that order, each channel capped at 1 and alpha
// set to 1. A green of 0.45 gives 0.36, 0.45 and 0.54, while 0.92 times 1.2 is cut to 1.
std::vector<Color> PropLibrary::Shades(const Color& colour)
{
    std::vector<Color> shades;
    for (const float scale : {0.8f, 1.0f, 1.2f}) {
        shades.emplace_back(std::min(colour.r * scale, 1.0f), std::min(colour.g * scale, 1.0f),
                            std::min(colour.b * scale, 1.0f), 1.0f);
    }
    return shades;
}

// Built from the paint of the car's first part, the same colour AddPainter gives a car standing
// alone. Kinds that are not parked cars get an empty list.
std::vector<Color> PropLibrary::ParkedCarShades(PropType type)
{
    const KindLook* look = FindLook(type);
    return look && IsParkedCar(type) ? Shades(PaintedPart(*look).colour) : std::vector<Color>{};
}

// Walks the table as BuildPools does, so the list matches the vegetation pool entry for entry.
std::vector<CrashableParticleVfxType> PropLibrary::VegetationEffects()
{
    std::vector<CrashableParticleVfxType> types;
    for (const KindLook& look : Looks()) {
        const CrashableParticleVfxType leaves = LeavesOf(look.type);
        if (leaves != CrashableParticleVfxType::none) types.push_back(leaves);
    }
    return types;
}

// Both the tree template and the far model ask here. A kind added must have its crown as the last
// part, since TreeExtras shapes the tuft and bough from it.
bool PropLibrary::HasTreeVariants(PropType type)
{
    return type == PropType::City_Tree1 || type == PropType::City_Tree2;
}
