// Level-of-detail scenery shared by the sectors: buildings drawn as level-of-detail groups (with variants per
// graphics profile), volumes that hold a group at its most detailed level or wake a set of triggered-LOD
// spawners while the player's car is inside, and groups of scenery switched per graphics profile.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

class DisableGroupsPerfomanceProfile;
class Engine;
class ForceLodInsideTrigger;
class GameObject;
class LODGroup;
class LodGroupPerformanceProfile;
class PropParkingPositionLogic;
class ToggleLodSwithcerOnTriggered;
class Transform;
namespace TriggerLod { class LodSwitcherSpawner; }

namespace LodScenery {
struct Block {
    Vector3 centre;   // from the building's foot
    Vector3 size;
    Color colour;
};

// One level of a building: its boxes and the screen-relative height down to which it shows.
struct Level {
    std::vector<Block> blocks;
    float height = 0.0f;
};

// A drawn-only building at foot: one child per level under a level-of-detail group, cross-fading across a
// tenth of each band when crossFade is set (a cross-fade the graphics profile can switch off).
LODGroup& Building(Engine& engine, const std::string& name, const Vector3& foot, std::span<const Level> levels,
                   bool crossFade, Transform* parent = nullptr);
// Variants of one building, entry p for graphics profile p; only the variant of the profile in force shows.
LodGroupPerformanceProfile& ProfileVariants(Engine& engine, const std::string& name, const Vector3& foot,
                                            std::span<const std::vector<Level>> variants);
// The sector's switch of its groups' cross-fades by the graphics profile; made after the groups.
void CrossFadeManager(Engine& engine);
// Holds the group at its most detailed level while the player's car is in the box.
ForceLodInsideTrigger& ForceLodVolume(Engine& engine, LODGroup& group, const Vector3& centre, const Vector3& size);
// Wakes the spawners (those the parking spots placed, and the others) when the player's car first enters.
ToggleLodSwithcerOnTriggered& WakeVolume(Engine& engine, const std::string& name, const Vector3& centre,
                                         const Vector3& size, std::span<PropParkingPositionLogic* const> spots,
                                         std::span<TriggerLod::LodSwitcherSpawner* const> spawners);
// Switches the groups per graphics profile: rows[p][j] is whether group j shows on profile p (Low 0 .. Ultra 3).
DisableGroupsPerfomanceProfile& ProfileGroups(Engine& engine, const std::string& name,
                                              std::span<GameObject* const> groups,
                                              const std::array<std::vector<bool>, 4>& rows);
}  // namespace LodScenery
