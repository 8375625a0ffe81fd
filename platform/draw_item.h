// platform/draw_item.h: one thing a camera draws, as the renderers hand it to the backend. Pointers are valid
// for the backend call that receives the item only.
#pragma once

#include <cstdint>

#include "platform/color.h"
#include "platform/math.h"

class Material;
class MaterialPropertyBlock;
class Mesh;
class ParticleSystem;
class Renderer;
class Shader;
class Sprite;
struct Particle;

enum class DrawKind { Mesh, Sprite, Line, Particles };
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const Shader* shader = nullptr;                     // the material's, or the camera's replacement
    const MaterialPropertyBlock* properties = nullptr;  // null when the renderer has no block
    Matrix4x4 localToWorld = Matrix4x4::identity();
    int renderQueue = 2000;
    float lodFade = 1.0f;  // a cross-fading level's share; negative for the incoming level, which fills the other pixels
    float cameraDistance = 0.0f;                        // metres, filled in by the camera that draws it
    ShadowCastingMode shadowCasting = ShadowCastingMode::On;
    bool receiveShadows = true;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    // Mesh
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    // Sprite
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    // Line and trail: points in the space localToWorld maps from, widths and colours at both ends.
    const Vector3* points = nullptr;
    int pointCount = 0;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool loop = false;
    // Particles: in the space localToWorld maps from, coloured as their system says (colour over lifetime).
    const Particle* particles = nullptr;
    int particleCount = 0;
    const ParticleSystem* particleSystem = nullptr;
};
