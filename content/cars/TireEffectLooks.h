// How the tire effects of a ground material are drawn: the marks' material, and particle systems for smoke,
// surface particles and debris that the window draws. Every scene with ground materials builds them here.
#pragma once

#include <memory>
#include <string>

#include "platform/color.h"

class Engine;
class Material;
class ParticleSystem;
class Transform;

namespace TireEffectLooks {
// Dark rubber, seen through where a mark fades (its vertex alpha).
std::shared_ptr<Material> MarksMaterial();
// The wide mark under the middle of a sliding car: a faint darkening of the ground, no more.
std::shared_ptr<Material> CentreMarksMaterial();
// Soft round puffs in world space, emitted one by one by the effect on the same object (smoke, dust).
ParticleSystem& Puffs(Engine& engine, std::string name, float gravityModifier = 0.0f);
// Bits flung up from a wheel and falling back while the system emits (it plays with the debris effect).
ParticleSystem& Debris(Engine& engine, std::string name, Transform& parent, Color colour);
}   // namespace TireEffectLooks
