// The city map sector (LA_02_SceneCITY), as far as it goes for now: the test track's ground and walls with a
// road on it, a 1 km straight from the driving scene's city spawn pose closed by a wall across the track: an
// asphalt strip with lane markings, kerbs, grass beside it and a row of simple buildings on either side, under
// a sun that casts shadows where the renderer draws them.
#pragma once

#include "content/TestTrack.h"
#include "platform/math.h"

class Engine;

namespace CitySector {
// The spawn pose faces +z; the straight runs 1 km from it.
inline constexpr Vector3 kSpawnPosition = TestTrack::kStart;
inline constexpr float kStraightLength = 1000.0f;
inline constexpr float kRoadHalfWidth = 6.0f;    // two 3.5 m lanes and their shoulders
inline constexpr float kEndWallZ = kSpawnPosition.z + kStraightLength;

void BuildCity(Engine& engine);
}  // namespace CitySector
