// Where the five drive-in garages of the open world stand. Each garage is a small lit workshop building beside a
// road; `door` is the centre of its doorway on the ground, `outward` the way from the doorway out to the road,
// and the return pose is where the car is placed on the road when the player comes back out. The garage's
// footprint lies behind the doorway: kWidth across `outward`, kDepth along -`outward`.
#pragma once

#include <algorithm>

#include "content/sectors/WorldLayout.h"
#include "frame/Scenes.h"
#include "platform/math.h"

namespace TutorialGaragePlaces {
struct Place {
    int id;              // the garage id: city_0 1, city_1 2, airport_0 3, airport_1 4, offroad_0 5
    const char* name;    // the id's name
    Scenes sector;       // the map-sector scene the garage belongs to
    Vector3 door;
    Vector3 outward;
    Vector3 returnPosition;
    Vector3 returnForward;
};

inline constexpr float kWidth = 14.0f;
inline constexpr float kDepth = 12.0f;
inline constexpr float kHeight = 6.0f;
inline constexpr float kDoorWidth = 6.0f;
inline constexpr float kDoorHeight = 4.5f;

// City garages face a side street from inside a block, in the gap between the pavement's trees and lamps;
// the airport garages stand either side of the avenue; the off-road one beside the track up from the city.
inline constexpr Place kPlaces[] = {
    {1, "city_0", Scenes::LA_02_SceneCITY, {-150.0f, 0.0f, 111.0f}, {0.0f, 0.0f, -1.0f}, {-138.0f, 0.0f, 101.75f},
     {-1.0f, 0.0f, 0.0f}},
    {2, "city_1", Scenes::LA_02_SceneCITY, {250.0f, 0.0f, -111.0f}, {0.0f, 0.0f, 1.0f}, {262.0f, 0.0f, -101.75f},
     {1.0f, 0.0f, 0.0f}},
    {3, "airport_0", Scenes::LA_02_SceneAIRPORT, {755.0f, 0.0f, 16.0f}, {0.0f, 0.0f, -1.0f}, {743.0f, 0.0f, 1.75f},
     {-1.0f, 0.0f, 0.0f}},
    {4, "airport_1", Scenes::LA_02_SceneAIRPORT, {845.0f, 0.0f, -16.0f}, {0.0f, 0.0f, 1.0f}, {857.0f, 0.0f, -1.75f},
     {1.0f, 0.0f, 0.0f}},
    {5, "offroad_0", Scenes::LA_02_SceneOFFROAD, {-12.0f, 0.0f, 700.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 688.0f},
     {0.0f, 0.0f, 1.0f}},
};

// The garage's footprint on the ground, for the city plan to keep its parcel free of other buildings.
inline WorldLayout::Area Footprint(const Place& place)
{
    const Vector3 back = place.door - place.outward * kDepth;
    const Vector3 across{place.outward.z, 0.0f, -place.outward.x};
    const Vector3 a = place.door + across * (kWidth * 0.5f);
    const Vector3 b = back - across * (kWidth * 0.5f);
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}
}  // namespace TutorialGaragePlaces
