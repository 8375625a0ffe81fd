/*
 * Makes a stretch of uneven ground as a regular grid whose heights come from a fixed formula.
 * Build samples Height once per grid point, and the drawn mesh and the collider both use those
 * points, so wheels touch exactly what is seen. Height depends only on its arguments, so another
 * caller passing the same area and amplitude gets the same surface at the grid points.
 */
#include "content/sectors/RollingGround.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/city/CityMeshBuilder.h"
#include "content/sectors/SectorKit.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_types.h"

namespace {
const Color kRollingLow{0.33f, 0.48f, 0.21f, 1.0f};
const Color kRollingHigh{0.45f, 0.55f, 0.26f, 1.0f};
const Color kRollingSteep{0.5f, 0.42f, 0.3f, 1.0f};

// Eases from 0 to 1 with level ends, so the slope starts and stops without a crease; 0.25 gives
// about 0.16. Input outside 0 to 1 is clamped.
float RollingSmooth(float t)
{
    const float c = std::clamp(t, 0.0f, 1.0f);
    return c * c * (3.0f - 2.0f * c);
}
}  // namespace

float RollingGround::Height(const WorldLayout::Area& area, float amplitude, float x, float z)
{
    // The distance to the nearest side, negative outside the area. The clamp in RollingSmooth
    // turns that into no rise, so the border and the outside both stay at kLift.
    const float edge = std::min({x - area.minX, area.maxX - x, z - area.minZ, area.maxZ - z});
    const float rise = RollingSmooth(edge / kEdgeBand);
    // The weights 0.25, 0.15 and 0.1 add up to the 0.5 base, so the sum stays between 0 and 1 and
    // the rise never exceeds amplitude.
    const float waves = 0.5f + 0.25f * std::sin(x * 0.021f + 0.7f) * std::cos(z * 0.017f - 0.4f) +
                        0.15f * std::sin(x * 0.047f - z * 0.031f) + 0.1f * std::cos(z * 0.063f + x * 0.011f);
    return kLift + amplitude * rise * std::max(0.0f, waves);
}

void RollingGround::Build(Engine& engine, const std::string& name, const WorldLayout::Area& area, float amplitude)
{
    // Rounds to whole cells, then stretches the step so the grid ends exactly on the border. A
    // side shorter than half of kCell would give zero cells and a division by zero.
    const int columns = static_cast<int>(std::lround((area.maxX - area.minX) / kCell));
    const int rows = static_cast<int>(std::lround((area.maxZ - area.minZ) / kCell));
    const float stepX = (area.maxX - area.minX) / static_cast<float>(columns);
    const float stepZ = (area.maxZ - area.minZ) / static_cast<float>(rows);
    CollisionMesh shape;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float x = area.minX + stepX * static_cast<float>(c), z = area.minZ + stepZ * static_cast<float>(r);
            shape.vertices.push_back({x, Height(area, amplitude, x, z), z});
        }
    }
    CityMeshBuilder look;
    // Matches the order in which the vertices were added: row by row, columns + 1 to a row.
    const auto at = [&](int c, int r) { return static_cast<std::size_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t corners[2][3] = {{at(c, r), at(c + 1, r + 1), at(c, r + 1)}, {at(c, r), at(c + 1, r), at(c + 1, r + 1)}};
            for (const auto& triangle : corners) {
                const Vector3 points[] = {shape.vertices[triangle[0]], shape.vertices[triangle[1]], shape.vertices[triangle[2]]};
                // Wound as the flat ground's faces are: clockwise seen from above.
                const Vector3 normal = Vector3::Cross(points[2] - points[0], points[1] - points[0]).normalized();
                // The mean height as a share of amplitude: a mean of 4.5 with amplitude 9 gives an
                // even mix of the two greens. The lower limit of 1 avoids dividing by zero on flat
                // ground.
                const float height = (points[0].y + points[1].y + points[2].y) / (3.0f * std::max(1.0f, amplitude));
                const Color grass = Color::Lerp(kRollingLow, kRollingHigh, std::clamp(height, 0.0f, 1.0f));
                // Earth starts to show where the normal's y drops below 0.97, a slope of about 14
                // degrees, and covers fully at 0.845, about 32 degrees.
                look.Paint(Color::Lerp(grass, kRollingSteep, std::clamp((0.97f - normal.y) * 8.0f, 0.0f, 1.0f)));
                look.Polygon(points, normal);
                for (const std::size_t index : triangle) shape.triangles.push_back(static_cast<int>(index));
            }
        }
    }
    GameObject& ground = engine.CreateGameObject(name);
    ground.SetLayer(SectorKit::kGroundLayer);
    ground.AddComponent<MeshFilter>().SetSharedMesh(look.Build(name));
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(SectorKit::Surface(Color::white(), 0.0f));
    MeshCollider& collider = ground.AddComponent<MeshCollider>();
    // The shape is moved into the collider, so nothing may read its vertices after this.
    collider.SetSharedMesh(std::make_shared<const CollisionMesh>(std::move(shape)));
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    // Without a physics world the ground still gets a material named Grass, so code going by the
    // name finds the same one.
    collider.SetSharedMaterial(world ? world->SharedMaterial("Grass") : std::make_shared<PhysicMaterial>("Grass"));
}
