// The prop library of the open world: a built-in template per prop kind the sectors use (a PropElement root
// with its crashable, its effect slot and sound), the far model each spawner shows meanwhile, and the scene's
// prop and effect pools.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"

#include "world/props/PropType.h"
#include "world/props/VFX_ID.h"

class Engine;
class GameObject;
class PoolManagerLibrary;
class Transform;

namespace PropLibrary {
// Airport_Crashable_01 on: the side lights, then the luggage carts, then plain crates.
inline constexpr int kAirportSideLightKinds = 4;
inline constexpr int kAirportCartKinds = 4;
// The built-in template of a kind: "Prop_" and the kind's name.
std::string TemplateName(PropType type);
// Every kind the library holds.
std::span<const PropType> Kinds();
// Registers every kind's template (once per engine).
void RegisterTemplates(Engine& engine);
std::shared_ptr<PoolManagerLibrary> MakeLibrary();
// The PoolManager and VFX_PoolManager of a scene, with a particle set for every effect the props use.
void BuildPools(Engine& engine);
// The cheap far model of a kind under parent: drawn only, no collider.
GameObject& BuildFarModel(Engine& engine, PropType type, Transform& parent);
// Whether the kind's template carries levels for a triggered-LOD spawner (and no far model).
bool IsTriggeredLod(PropType type);
// The city trees: their crown comes in the variants A to C, on the tree and on its far model alike.
bool HasTreeVariants(PropType type);
// ParkedCar_01 up to the last parked-car kind.
bool IsParkedCar(PropType type);
// The kind's solid box in the prop's own space (its base at y = 0); a zero box for a kind not in the library.
struct SolidBox {
    Vector3 centre;
    Vector3 size;
};
SolidBox CollisionBox(PropType type);
// The leaf effects of the plant kinds, one per kind: the scene's vegetation pool holds each, and the car's own
// burst answers each.
std::vector<CrashableParticleVfxType> VegetationEffects();
// Three shades around a colour, darker to lighter.
std::vector<Color> Shades(const Color& colour);
// The shades of a parked-car kind's paint its spawner picks from; its far model keeps the kind's own paint.
std::vector<Color> ParkedCarShades(PropType type);
}  // namespace PropLibrary
