// Which of a view's lights light one draw, and how the sun's shadow map covers the view. Plain functions of the
// view's data, shared by the OpenGL backend and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/math.h"
#include "platform/render_backend.h"

struct QualitySettings;

namespace rendering {

// The lights one view hands the device; lights beyond these are not drawn.
constexpr int kMaxViewLights = 32;
// The most lights one draw adds up.
constexpr int kMaxPixelLights = 8;

// Indices into the view's lights (-1 for an empty slot) that light a draw of this layer whose bounds are a sphere
// at centre of radius: only lights whose culling mask holds the layer, point and spot lights only where their
// range reaches the sphere. The strongest directional light always takes a slot; the rest go by kind
// (directional first), then nearness, then list order, up to pixelLightCount slots in all.
std::array<int, kMaxPixelLights> PickPixelLights(std::span<const LightItem> lights, int layer, const Vector3& centre,
                                                 float radius, int pixelLightCount);

// The directional light whose shadows the view draws, or -1: shadows on in the quality settings, a distance
// above zero and a light that casts them (the strongest of those).
int ShadowLightIndex(std::span<const LightItem> lights, const QualitySettings& quality);

// Side of the square shadow map in texels: the light's own resolution, or the quality settings' one.
int ShadowMapSize(const LightItem& light, const QualitySettings& quality);

// World to the sun's clip space: an orthographic box along the light's direction covering the shadow distance in
// front of the camera (centre, forward), deep enough for casters well above and below it.
Matrix4x4 ShadowViewProjection(const Vector3& lightDirection, const Vector3& cameraPosition,
                               const Vector3& cameraForward, float shadowDistance);

}  // namespace rendering
