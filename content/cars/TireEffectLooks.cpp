/*
 * Supplies the materials for tyre marks and the particle systems for puffs and debris, all
 * configured in code. Both kinds of particle system come from System, which sets what they share
 * and gives them one common puff material. Puffs then turns continuous emission off, while Debris
 * sets a steady rate. The mark materials are made anew on every call, so a caller may recolour its
 * own.
 */
#include "content/cars/TireEffectLooks.h"

#include "platform/engine.h"
#include "platform/material.h"
#include "platform/particles.h"
#include "platform/shader.h"
#include "platform/texture.h"

namespace {

// White, its alpha falling off smoothly from the centre to the rim.
std::shared_ptr<Texture2D> PuffTexture()
{
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->SetName("Puff");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vector2 d((static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f,
                            (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f);
            // Corner texels lie about 1.37 from the centre. Without the clamp their edge would be
            // -0.37, and the smoothing below would turn that into an alpha of about 0.5, leaving
            // visible corners.
            const float edge = Mathf::Clamp01(1.0f - d.magnitude());
            texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, edge * edge * (3.0f - 2.0f * edge)));
        }
    }
    texture->Apply();
    return texture;
}

// Built once and shared by every system made here, so editing it changes smoke and debris alike. A
// system's own tint belongs in its particle colours.
const std::shared_ptr<Material>& PuffMaterial()
{
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(ShaderLibrary().Find("Particles/Standard Unlit"));
        made->SetName("Tire Puff");
        made->SetMainTexture(PuffTexture());
        return made;
    }();
    return material;
}

ParticleSystem& System(GameObject& object)
{
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // World space leaves particles where they were emitted when the wheel or car moves on.
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Nothing plays by itself on creation; whoever owns the effect has to start it.
    system.main.playOnAwake = false;
    object.AddComponent<ParticleSystemRenderer>().SetSharedMaterial(PuffMaterial());
    return system;
}

}  // namespace

std::shared_ptr<Material> TireEffectLooks::MarksMaterial()
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Transparent"));
    material->SetName("TireMarks");
    material->SetColor(Color(0.04f, 0.04f, 0.04f, 0.75f));
    return material;
}

std::shared_ptr<Material> TireEffectLooks::CentreMarksMaterial()
{
    // Relies on MarksMaterial returning a fresh object; if that were cached, this would also
    // rename and fade the ordinary marks.
    auto material = MarksMaterial();
    material->SetName("TireMarksCentre");
    material->SetColor(Color(0.04f, 0.04f, 0.04f, 0.18f));
    return material;
}

ParticleSystem& TireEffectLooks::Puffs(Engine& engine, std::string name, float gravityModifier)
{
    ParticleSystem& system = System(engine.CreateGameObject(std::move(name)));
    // With a zero rate, particles appear only when they are emitted explicitly.
    system.emission.rateOverTime = 0.0f;
    system.main.gravityModifier = gravityModifier;
    // A puff swells into sight and thins out over its life.
    system.colorOverLifetime.enabled = true;
    // Keys are time and alpha: full strength comes at a tenth of the life, then a linear fade to
    // nothing, so 0.5 is reached at 0.55 of the life.
    system.colorOverLifetime.alphaKeys = {{0.0f, 0.2f}, {0.1f, 1.0f}, {1.0f, 0.0f}};
    return system;
}

ParticleSystem& TireEffectLooks::Debris(Engine& engine, std::string name, Transform& parent, Color colour)
{
    ParticleSystem& system = System(engine.CreateGameObject(std::move(name), parent));
    // At 40 a second and lives of 0.3 to 0.7 s, about 20 bits are in the air at once.
    system.emission.rateOverTime = 40.0f;
    system.main.startLifetime = MinMaxCurve(0.3f, 0.7f);
    system.main.startSpeed = MinMaxCurve(1.0f, 3.0f);
    system.main.startSize = MinMaxCurve(0.04f, 0.1f);
    system.main.startColor = colour;
    system.main.gravityModifier = 1.0f;
    system.shape.shape = ParticleShape::Hemisphere;
    system.shape.radius = 0.1f;
    return system;
}
