// The textures and materials of the cars' shadows: the soft blob under a display or parked car, and the
// footprint the driven car's shadow projector throws (white where it leaves the ground as it is).
#pragma once

#include <memory>
#include <string>

#include "platform/math.h"

class Material;
class Texture2D;

#include <memory>

class Mesh;

namespace ShadowLooks {
// A flat rectangle of the given half sizes through the origin, across the axes `right` and `along`, facing
// `normal`, with its texture spread over it once.
std::shared_ptr<Mesh> ShadowQuad(const std::string& name, float halfWidth, float halfLength, const Vector3& right,
                                 const Vector3& along, const Vector3& normal);
// A dark rounded rectangle whose alpha fades out to the edges, drawn transparent on a flat quad.
std::shared_ptr<Material> BlobShadowMaterial();
// White all round, dark in the middle: the shadow projector multiplies the ground by it.
std::shared_ptr<Texture2D> ProjectorShadowTexture();
// Black all round, a warm pool in the middle: what the light projector adds in front of the car.
std::shared_ptr<Texture2D> ProjectorLightTexture();
}   // namespace ShadowLooks
