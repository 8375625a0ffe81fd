// The OpenGL backend's lights, the sun's shadow map and lightmaps: which lights a view hands the device, which of
// them each draw adds up, the depth pass from the sun, and the lightmap textures a lightmapped draw samples.
#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/render_settings.h"
#include "platform/renderer.h"
#include "platform/rendering/gl_backend.h"
#include "platform/rendering/pixel_lights.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "platform/transform.h"

namespace gl {

namespace {

// The id is looked up on the first call and kept in a function-local static, so later draws reuse
// it and no lookup runs during static initialisation.
int Lm01Id()
{
    static const int id = PropertyToID("_LM_01");
    return id;
}
int Lm02Id()
{
    static const int id = PropertyToID("_LM_02");
    return id;
}
int LerpLmId()
{
    static const int id = PropertyToID("_lerpLM");
    return id;
}
int ShadowColorId()
{
    static const int id = PropertyToID("_ShadowColor");
    return id;
}
int AmbientColorCarId()
{
    static const int id = PropertyToID("_AmbientColorCar");
    return id;
}
int ColorAId()
{
    static const int id = PropertyToID("_ColorA");
    return id;
}

// Collapses two kinds of absence into one null: the property resolving to nothing, and a property
// that resolves to an empty texture pointer.
const Texture* Resolved(const DrawItem& item, const ShaderGlobals* globals, PropertyId property)
{
    const auto texture = ResolveTexture(item, globals, property);
    return texture ? texture->get() : nullptr;
}

int LayerOf(const DrawItem& item)
{
    return item.renderer ? item.renderer->gameObject().layer() : 0;
}

}  // namespace

// Directional lights first, then the others nearest the camera first; the rest of a crowded scene is left out.
void GlRenderBackend::SelectViewLights(const CameraView& view)
{
    // The view's own list stays untouched. The light indices used from here on (shadowLight, the
    // picks of PrepareLighting, the uniform arrays) count places in this sorted copy, so it must
    // not be reordered until the view is drawn.
    viewLights.assign(view.lights.begin(), view.lights.end());
    std::stable_sort(viewLights.begin(), viewLights.end(), [&view](const LightItem& a, const LightItem& b) {
        const bool aSun = a.type == LightType::Directional, bSun = b.type == LightType::Directional;
        if (aSun != bSun) return aSun;
        // Two directional lights compare as equal, which keeps them in the view's order under the
        // stable sort.
        if (aSun) return false;
        return Vector3::Distance(a.position, view.position) < Vector3::Distance(b.position, view.position);
    });
    // Cutting after the sort drops the farthest lights first. The fixed arrays in SetLightUniforms
    // hold kMaxViewLights entries and rely on this limit.
    if (viewLights.size() > static_cast<std::size_t>(rendering::kMaxViewLights)) {
        viewLights.resize(static_cast<std::size_t>(rendering::kMaxViewLights));
    }
    shadowLight = view.quality ? rendering::ShadowLightIndex(viewLights, *view.quality) : -1;
    if (shadowLight < 0) return;
    // With a shadowDistance of 100 the centre lies 50 ahead of the camera. A square of side 100
    // has its corners 70.7 from that centre, and the reach becomes 50 * 1.5 + 50 = 125.
    const float half = view.quality->shadowDistance * 0.5f;
    // The camera looks down its negative z axis, so its world-space forward is the negated third
    // row of worldToCamera.
    const Vector3 forward{-view.worldToCamera(2, 0), -view.worldToCamera(2, 1), -view.worldToCamera(2, 2)};
    shadowCentre = view.position + forward.normalized() * half;
    // The covered square's corners, and room for tall casters just outside it.
    shadowReach = half * 1.5f + 50.0f;
}

// Whether a draw goes into the view's shadow map: a caster near enough to throw its shadow into the covered square.
bool GlRenderBackend::CastsShadow(const DrawItem& item) const
{
    // shadowLight is tested first because shadowCentre and shadowReach are only set for a view
    // that has a shadow light; otherwise they still hold an earlier view's values.
    if (shadowLight < 0 || item.shadowCasting == ShadowCastingMode::Off || item.kind != DrawKind::Mesh) return false;
    Vector3 centre = item.localToWorld.GetPosition();
    float radius = 0.0f;
    if (item.renderer) {
        const Bounds box = item.renderer->bounds();
        centre = box.center;
        radius = box.extents.magnitude();
    }
    // Compares bounding spheres: a draw with radius 10 still casts at 135 from the centre when the
    // reach is 125. A draw without a renderer counts as a point at its matrix's position.
    return Vector3::Distance(centre, shadowCentre) <= shadowReach + radius;
}

// Light indices, lightmap textures and shadow casting of one lit draw.
void GlRenderBackend::PrepareLighting(const CameraView& view, const DrawItem& item, Prepared& entry)
{
    const int pixelLights = view.quality ? view.quality->pixelLightCount : rendering::kMaxPixelLights;
    Vector3 centre = item.localToWorld.GetPosition();
    float radius = 0.0f;
    if (item.renderer) {
        const Bounds box = item.renderer->bounds();
        centre = box.center;
        radius = box.extents.magnitude();
    }
    const auto picked = rendering::PickPixelLights(viewLights, LayerOf(item), centre, radius, pixelLights);
    // The indices travel as floats because they are part of the per-instance vertex data. Only the
    // picked slots are written; the remaining ones keep what entry came with.
    for (std::size_t i = 0; i < picked.size(); ++i) entry.instance.lights[i] = static_cast<float>(picked[i]);
    const Vector4 st = item.lightmapScaleOffset;
    entry.instance.lightmapST[0] = st.x;
    entry.instance.lightmapST[1] = st.y;
    entry.instance.lightmapST[2] = st.z;
    entry.instance.lightmapST[3] = st.w;
    entry.carPaint = item.material && item.material->HasProperty(ColorAId());
    // A negative index means the draw has no lightmap, so both lightmap textures stay as entry
    // brought them.
    if (item.lightmapIndex < 0) return;
    // A renderer's block may carry the day/night pair; otherwise its entry of the engine's table.
    if (const Texture* from = Resolved(item, view.globals, Lm01Id())) {
        entry.lightmapA = cache->Sampled(from);
        const Texture* to = Resolved(item, view.globals, Lm02Id());
        // Sampled returns the white texture for null, so a missing second map is set to zero here
        // instead of being blended in as white.
        entry.lightmapB = to ? cache->Sampled(to) : 0;
        return;
    }
    if (!view.lightmaps) return;
    const auto& table = view.lightmaps->lightmaps();
    // The cast is sound only because negative indices returned above. An index past the table
    // leaves the draw without a lightmap.
    if (static_cast<std::size_t>(item.lightmapIndex) >= table.size()) return;
    const auto& colour = table[static_cast<std::size_t>(item.lightmapIndex)].lightmapColor;
    if (colour) entry.lightmapA = cache->Sampled(colour.get());
}

// Sends the view's lights, ambient and shadow values to the scene program, which must be current
// since glUniform calls write to the program in use. It runs after SelectViewLights and
// DrawShadowMap: the latter sets shadowMatrix and the map's size, and also switches to the shadow
// program.
void GlRenderBackend::SetLightUniforms(const CameraView& view)
{
    const ScenePrograms& p = programs.scene;
    float positions[4 * rendering::kMaxViewLights] = {};
    float directions[4 * rendering::kMaxViewLights] = {};
    float colours[4 * rendering::kMaxViewLights] = {};
    for (std::size_t i = 0; i < viewLights.size(); ++i) {
        const LightItem& light = viewLights[i];
        const Vector3 d = light.direction.normalized();
        // The position's fourth component carries the kind: 0 directional, 1 point, 2 for the
        // rest.
        const float kind = light.type == LightType::Directional ? 0.0f : (light.type == LightType::Point ? 1.0f : 2.0f);
        // The cosine of half the full cone angle: a spotAngle of 60 degrees gives cos(30) = 0.866.
        const float halfCone = std::cos(light.spotAngle * 0.5f * Mathf::Deg2Rad);
        const Color c = light.color * light.intensity;
        const float p4[4] = {light.position.x, light.position.y, light.position.z, kind};
        const float d4[4] = {d.x, d.y, d.z, halfCone};
        // The colour's fourth component is the range, kept at 0.001 or more so that a light with
        // range 0 never sends zero.
        const float c4[4] = {c.r, c.g, c.b, std::max(light.range, 1e-3f)};
        std::copy(p4, p4 + 4, positions + 4 * i);
        std::copy(d4, d4 + 4, directions + 4 * i);
        std::copy(c4, c4 + 4, colours + 4 * i);
    }
    const auto count = static_cast<GLsizei>(viewLights.size());
    glUniform1i(p.lightCount, count);
    if (count > 0) {
        glUniform4fv(p.lightPosition, count, positions);
        glUniform4fv(p.lightDirection, count, directions);
        glUniform4fv(p.lightColor, count, colours);
    }
    const auto shade = view.globals ? view.globals->values().FindColor(ShadowColorId()) : std::nullopt;
    const Color shadeColor = shade.value_or(Color::clear());
    // The fourth component tells whether the global was set at all, which the colour alone cannot
    // show: the default is clear, and a set colour may be clear too. The colour's own alpha is not
    // sent.
    glUniform4f(p.shadowColor, shadeColor.r, shadeColor.g, shadeColor.b, shade ? 1.0f : 0.0f);
    const auto carAmbient = view.globals ? view.globals->values().FindColor(AmbientColorCarId()) : std::nullopt;
    const RenderSettings* settings = view.settings;
    const Color sceneAmbient =
        settings ? settings->ambientLight * settings->ambientIntensity : Color(0.2f, 0.2f, 0.2f, 1.0f);
    // The car's ambient falls back to the scene's, which is itself a dark grey when the view has
    // no settings.
    const Color car = carAmbient.value_or(sceneAmbient);
    glUniform3f(p.ambientCar, car.r, car.g, car.b);
    glUniform1f(p.lerpLM, view.globals ? view.globals->GetGlobalFloat(LerpLmId()) : 0.0f);
    glUniform1i(p.lightmapA, 4);
    glUniform1i(p.lightmapB, 5);
    // Unit 6 must match the glActiveTexture call below that binds the depth map.
    glUniform1i(p.shadowMap, 6);
    glUniform1i(p.shadowLight, shadowLight);
    if (shadowLight < 0) return;
    const LightItem& sun = viewLights[static_cast<std::size_t>(shadowLight)];
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, shadowMatrix.m);
    const float distance = view.quality->shadowDistance;
    // The light's biases are in texels of the covered square; the depth range is 2 * (distance / 2 + 200) m.
    const float texel = distance / static_cast<float>(std::max(1, shadowTarget.size));
    // With a distance of 100 and a 2048 map, a texel is 0.0488. A shadowBias of 0.05 then gives
    // 0.05 * 0.0488 / 500, about 0.000005, plus the fixed 0.0001.
    const float depthBias = sun.shadowBias * texel / (distance + 400.0f) + 1e-4f;
    glUniform3f(p.shadowParams, Mathf::Clamp01(sun.shadowStrength), depthBias, sun.shadowNormalBias * texel);
    glUniform1f(p.shadowTexel, 1.0f / static_cast<float>(std::max(1, shadowTarget.size)));
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_2D, shadowTarget.depth);
    // Unit 0 becomes active again so that a later glBindTexture, such as the one in ApplySampling,
    // does not replace the shadow map on unit 6.
    glActiveTexture(GL_TEXTURE0);
}

// Depth of every shadow-casting mesh of the view, seen from the sun, into a square map of the light's resolution.
void GlRenderBackend::DrawShadowMap(const CameraView& view)
{
    // The pass reads order and prepared and needs the instance buffer filled in that same order.
    // It leaves its framebuffer, viewport, program and depth, blend and cull state in place, so
    // the next pass must set its own.
    if (shadowLight < 0) return;
    const LightItem& sun = viewLights[static_cast<std::size_t>(shadowLight)];
    const int size = rendering::ShadowMapSize(sun, *view.quality);
    if (shadowTarget.size != size) {
        if (!shadowTarget.framebuffer) glGenFramebuffers(1, &shadowTarget.framebuffer);
        if (!shadowTarget.depth) glGenTextures(1, &shadowTarget.depth);
        glBindTexture(GL_TEXTURE_2D, shadowTarget.depth);
        // Sixteen bits resolve 1/65536 of the depth range, under a sixth of the smallest depth bias (1e-4 of the range,
        // SetLightUniforms), at half the memory of a 24-bit map: 32 MiB instead of 64 at 4096 x 4096.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        // The map has a single level, and the default minification filter expects mipmaps, which
        // would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a shadow lookup returns the result of testing a reference depth
        // against the map instead of the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTarget.depth, 0);
        // The framebuffer has no colour attachment, so colour drawing and reading are switched off
        // for it.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowTarget.size = size;
    }
    const Vector3 forward{-view.worldToCamera(2, 0), -view.worldToCamera(2, 1), -view.worldToCamera(2, 2)};
    const Matrix4x4 lightClip =
        rendering::ShadowViewProjection(sun.direction, view.position, forward, view.quality->shadowDistance);
    // Kept for SetLightUniforms, so that lookups use the very matrix the depths were drawn with.
    shadowMatrix = lightClip;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowTarget.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size, size);
    // glClear obeys the scissor box and the depth mask, so both must be set before it or old
    // depths could survive.
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Triangles facing either way are drawn, so open or single-sided meshes cast from both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, more on steep slopes, to keep surfaces from
    // shadowing themselves.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(programs.shadow.program.id());
    glUniformMatrix4fv(programs.shadow.viewProjection, 1, GL_FALSE, lightClip.m);
    // Merges neighbours with the same mesh, index range and casting flag into one instanced draw.
    // Only adjacent entries merge: A A B A becomes draws of 2, 1 and 1 instances. A run of
    // non-casters is stepped over whole.
    for (std::size_t start = 0; start < order.size();) {
        const Prepared& head = prepared[order[start]];
        std::size_t end = start + 1;
        while (end < order.size() && prepared[order[end]].mesh == head.mesh && prepared[order[end]].first == head.first &&
               prepared[order[end]].count == head.count && prepared[order[end]].castsShadows == head.castsShadows) {
            ++end;
        }
        if (head.mesh && head.castsShadows) {
            glBindVertexArray(head.mesh->vao);
            BindInstances(start);
            // first counts indices while GL wants a byte offset: index 6 becomes byte 24.
            glDrawElementsInstanced(GL_TRIANGLES, head.count, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(head.first * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(end - start));
            ++building.drawCalls;
        }
        start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Replaces the whole buffer store, which lets the driver keep the old one for draws still in
// flight. GL_ARRAY_BUFFER stays bound to instanceBuffer afterwards.
void GlRenderBackend::UploadInstances()
{
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

}  // namespace gl
