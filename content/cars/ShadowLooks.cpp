/*
 * Paints small square textures from code and builds the flat quad that can carry one. Each texture
 * goes through Paint, which asks Inside how deep a texel lies in a rounded rectangle and lets the
 * caller's function turn that 0 to 1 value into a colour. The blob material and the two projector
 * textures are made on first use and then shared by later callers, so changing a returned object
 * changes it for every holder.
 */
#include "content/cars/ShadowLooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_builder.h"
#include "platform/shader.h"
#include "platform/texture.h"

namespace {
constexpr int kSize = 64;

// 1 in the middle of the square up to `edge` of the way out, then falling smoothly to 0 at the rim (a rounded
// rectangle).
float Inside(int x, int y, float edge)
{
    // Measures from the texel's centre, scaled to -1..1. Columns 0 and 63 both give 0.984, so the
    // shape is symmetric.
    const float dx = std::abs((static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f);
    const float dy = std::abs((static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f);
    // The fourth-power norm gives the rounded rectangle: the middle of a side reaches d = 1, a
    // corner 1.19.
    const float d = std::pow(std::pow(dx, 4.0f) + std::pow(dy, 4.0f), 0.25f);
    // The edge must stay below 1 or this divides by zero. With 0.8, d = 0.9 gives t = 0.5. Without
    // the clamp the corners' negative t would yield a positive result below.
    const float t = std::clamp((1.0f - d) / (1.0f - edge), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::shared_ptr<Texture2D> Paint(const std::string& name, float edge, const std::function<Color(float)>& colourOf)
{
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->SetName(name);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) texture->SetPixel(x, y, colourOf(Inside(x, y, edge)));
    }
    texture->Apply();
    return texture;
}
}  // namespace

std::shared_ptr<Mesh> ShadowLooks::ShadowQuad(const std::string& name, float halfWidth, float halfLength,
                                              const Vector3& right, const Vector3& along, const Vector3& normal)
{
    const Vector3 x = right * halfWidth, z = along * halfLength;
    const Vector3 corners[] = {-x - z, x - z, x + z, -x + z};
    MeshBuilder quad;
    quad.AddPolygon(corners, normal);
    std::shared_ptr<Mesh> mesh = quad.Build(name);
    std::vector<Vector2> uvs;
    for (const Vector3& v : mesh->vertices()) {
        // Projecting onto the axes maps -halfWidth to 0 and +halfWidth to 1, whatever order the
        // builder stores the vertices in. It needs unit-length, perpendicular axes and half sizes
        // above zero.
        uvs.emplace_back(Vector3::Dot(v, right) / (2.0f * halfWidth) + 0.5f, Vector3::Dot(v, along) / (2.0f * halfLength) + 0.5f);
    }
    mesh->SetUVs(0, std::move(uvs));
    return mesh;
}

std::shared_ptr<Material> ShadowLooks::BlobShadowMaterial()
{
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Transparent"));
        made->SetName("BlobShadow");
        made->SetColor(Color::white());
        made->SetMainTexture(Paint("BlobShadow", 0.8f, [](float inside) { return Color(0.0f, 0.0f, 0.0f, 0.75f * inside); }));
        return made;
    }();
    return material;
}

std::shared_ptr<Texture2D> ShadowLooks::ProjectorShadowTexture()
{
    static const std::shared_ptr<Texture2D> texture = Paint("ProjectorShadow", 0.6f, [](float inside) {
        // Runs from 1 at the rim, which leaves a multiplied ground unchanged, down to 0.2 in the
        // middle.
        const float keep = 1.0f - 0.8f * inside;
        return Color(keep, keep, keep, 1.0f);
    });
    return texture;
}

std::shared_ptr<Texture2D> ShadowLooks::ProjectorLightTexture()
{
    static const std::shared_ptr<Texture2D> texture = Paint("ProjectorLight", 0.3f, [](float inside) {
        return Color(0.5f * inside, 0.45f * inside, 0.35f * inside, 1.0f);
    });
    return texture;
}
