// The textures and materials of the cars' shadows: the soft blob under a display or parked car, and the
// footprint the driven car's shadow projector throws (white where it leaves the ground as it is).
#pragma once

#include <memory>

class Material;
class Texture2D;

namespace ShadowLooks {
// A dark rounded rectangle whose alpha fades out to the edges, drawn transparent on a flat quad.
std::shared_ptr<Material> BlobShadowMaterial();
// White all round, dark in the middle: the shadow projector multiplies the ground by it.
std::shared_ptr<Texture2D> ProjectorShadowTexture();
// Black all round, a warm pool in the middle: what the light projector adds in front of the car.
std::shared_ptr<Texture2D> ProjectorLightTexture();
}   // namespace ShadowLooks
