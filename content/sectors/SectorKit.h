// Building blocks shared by the airport and off-road sectors: ground tiles, drawn-only surfaces, solid boxes,
// and the sector's sun and sky.
#pragma once

#include <memory>
#include <string>

#include "content/sectors/WorldLayout.h"
#include "platform/color.h"
#include "platform/math.h"

class Engine;
class GameObject;
class Material;
class Transform;

namespace SectorKit {
inline constexpr int kGroundLayer = 16;     // the layer the cars' wheels and blob shadows stand on
inline constexpr int kObstacleLayer = 17;   // buildings and walls the chase camera keeps out of
inline constexpr float kTileSize = 200.0f;

std::shared_ptr<Material> Surface(const Color& colour, float glossiness = 0.1f);
// Solid ground tiles over the area, top at y = 0, in the named surface.
void Ground(Engine& engine, const WorldLayout::Area& area, const std::string& surfaceName, const Color& colour);
// A drawn rectangle lying at height y (no collider).
GameObject& Flat(Engine& engine, const std::string& name, float x0, float x1, float z0, float z1, float y,
                 const std::shared_ptr<Material>& material);
// A drawn box with a matching collider, at the centre, turned by rotation.
GameObject& Solid(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size,
                  const std::shared_ptr<Material>& material, int layer,
                  const Quaternion& rotation = Quaternion::identity(), Transform* parent = nullptr);
// A drawn box without collider.
GameObject& Drawn(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size,
                  const std::shared_ptr<Material>& material, Transform* parent = nullptr,
                  const Quaternion& rotation = Quaternion::identity());
// The sector's sun (a soft-shadowed directional light the lighting switcher drives), its gradient sky and the
// ambient light; the renderer's scene look is left alone when there is no renderer.
inline const Color kDefaultSunColor{1.0f, 0.95f, 0.86f, 1.0f};
void SunAndSky(Engine& engine, const Quaternion& sunRotation, const Color& skyTop, const Color& skyBottom,
               const Color& sunColor = kDefaultSunColor);
}  // namespace SectorKit
