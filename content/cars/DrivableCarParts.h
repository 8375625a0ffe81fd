// The parts of a drivable car that its crashes and looks need, on top of the driving car object: the damage
// set-up (a finely divided body mesh that dents, a deformable collision mesh, the windows with glass that
// cracks, glass fragments and the shatter clip), the contact forwarding to the scene's impact particles, the
// prop sphere, the interior with its cockpit dashboard, the shadow and light projectors, and flare checks on
// the head lamps. Some cars add exhaust flames or a light bar (see DrivableCarExtras).
#pragma once

#include <memory>

#include "content/cars/CarTemplates.h"

class GameObject;
class Mesh;

namespace DrivableCarParts {
inline constexpr int kMinimumBodyVertices = 2000;   // enough for a dent to show its shape
inline constexpr const char* kGlassShatterClip = "glass_shatter";

void Add(GameObject& root, const CarTemplateData& car);
// Splits every triangle into four, sharing the new edge points, until the mesh has at least minimumVertices.
std::shared_ptr<Mesh> Subdivided(const Mesh& mesh, int minimumVertices);
}   // namespace DrivableCarParts
