// A camera's view on the OpenGL backend: clear (colour, depth, sky), resolve every item to device state, then
// batch and draw.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/camera.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/particles.h"
#include "platform/render_settings.h"
#include "platform/render_texture.h"
#include "platform/rendering/gl_backend.h"
#include "platform/shader.h"
#include "platform/shader_globals.h"
#include "platform/sprite.h"
#include "platform/texture.h"

namespace gl {

namespace {

// The floats are copied in storage order. BindInstances later reads them as four vec4 columns, and
// the same m array goes to glUniformMatrix4fv untransposed, so the matrix must be stored column by
// column.
void CopyMatrix(const Matrix4x4& matrix, Instance& instance)
{
    std::copy(std::begin(matrix.m), std::end(matrix.m), std::begin(instance.matrix));
}

void CopyColor(const Color& color, float out[4])
{
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = color.a;
}

// The normal is left at zero, so geometry made from these vertices cannot be lit; the sprite, line
// and particle paths switch lit off for that reason.
StreamVertex Vertex(const Vector3& position, Vector2 uv, Color32 color)
{
    return {{position.x, position.y, position.z}, {0, 0, 0}, {uv.x, uv.y}, {color.r, color.g, color.b, color.a}};
}

// Ids looked up once: a name costs a table lookup on every draw otherwise.
int MainTexId()
{
    // The static is filled on the first call and kept for the life of the process, so an id must
    // not change once it has been handed out.
    static const int id = PropertyToID("_MainTex");
    return id;
}
int AlphaCrossFadeId()
{
    static const int id = PropertyToID("_AlphaCrossFade");
    return id;
}

// How far a renderer has faded in: its level's cross-fade share times its block's value (1 when not set).
// Negative for a level fading in against another, which takes the complementary dither pattern.
float CrossFade(const DrawItem& item)
{
    const float level = std::clamp(item.lodFade, -1.0f, 1.0f);
    if (!item.properties) return level;
    // The block's value is clamped to 0..1, so it can shrink the level's share but not flip its
    // sign. A level of -0.4 with a block value of 0.5 gives -0.2, still the complementary pattern.
    return level * std::clamp(item.properties->properties().FindFloat(AlphaCrossFadeId()).value_or(1.0f), 0.0f, 1.0f);
}

int MainTexTransformId()
{
    static const int id = PropertyToID("_MainTex_ST");
    return id;
}
int ColorId()
{
    static const int id = PropertyToID("_Color");
    return id;
}
int EmissionId()
{
    static const int id = PropertyToID("_EmissionColor");
    return id;
}
int GlossinessId()
{
    static const int id = PropertyToID("_Glossiness");
    return id;
}
int MetallicId()
{
    static const int id = PropertyToID("_Metallic");
    return id;
}

// Returns null both when nothing resolves and when the name resolves to an empty texture pointer;
// Prepare passes that null on to the cache.
const Texture* MainTexture(const DrawItem& item, const ShaderGlobals* globals)
{
    const auto resolved = ResolveTexture(item, globals, MainTexId());
    return resolved ? resolved->get() : nullptr;
}

// Equal keys draw in one batch.
bool SameState(const Prepared& a, const Prepared& b)
{
    // Submit takes a batch's state from its first entry alone, so anything it sends per batch has
    // to be compared here. Count matters just for streamed geometry: for a mesh, the same first
    // index stands for the same submesh. Streamed entries each start at their own vertex offset,
    // so two of them do not merge.
    return a.queue == b.queue && a.blend == b.blend && a.cull == b.cull && a.lit == b.lit &&
           a.vertexColors == b.vertexColors && a.texture == b.texture && a.textureTransform == b.textureTransform &&
           a.mesh == b.mesh && a.first == b.first && (a.mesh || a.count == b.count) && a.lightmapA == b.lightmapA &&
           a.lightmapB == b.lightmapB && a.carPaint == b.carPaint && a.ditherFade == b.ditherFade && a.castsShadows == b.castsShadows &&
           a.shadowsOnly == b.shadowsOnly && a.fresnel.x == b.fresnel.x && a.fresnel.y == b.fresnel.y &&
           a.reflection == b.reflection;
}

// Orders opaque entries so that those SameState would join end up next to each other. It must stay
// a strict ordering for the sort: each field decides only when the ones before it are equal, and
// two equal entries give false both ways. A new batch key belongs here as well as in SameState, or
// batches break up.
bool StateBefore(const Prepared& a, const Prepared& b)
{
    // The queue comes first because it is the drawing order the materials ask for; the keys after
    // it just group state and may be rearranged.
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.lit != b.lit) return a.lit < b.lit;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.first != b.first) return a.first < b.first;
    if (a.lightmapA != b.lightmapA) return a.lightmapA < b.lightmapA;
    if (a.lightmapB != b.lightmapB) return a.lightmapB < b.lightmapB;
    if (a.carPaint != b.carPaint) return a.carPaint < b.carPaint;
    if (a.ditherFade != b.ditherFade) return a.ditherFade < b.ditherFade;
    if (a.castsShadows != b.castsShadows) return a.castsShadows < b.castsShadows;
    if (a.shadowsOnly != b.shadowsOnly) return a.shadowsOnly < b.shadowsOnly;
    if (a.vertexColors != b.vertexColors) return a.vertexColors < b.vertexColors;
    if (a.cull != b.cull) return a.cull < b.cull;
    if (a.reflection != b.reflection) return a.reflection < b.reflection;
    if (a.fresnel.x != b.fresnel.x) return a.fresnel.x < b.fresnel.x;
    if (a.fresnel.y != b.fresnel.y) return a.fresnel.y < b.fresnel.y;
    const Vector4 &s = a.textureTransform, &t = b.textureTransform;
    if (s.x != t.x) return s.x < t.x;
    if (s.y != t.y) return s.y < t.y;
    if (s.z != t.z) return s.z < t.z;
    return s.w < t.w;
}

// Gives null for a missing property, an empty slot and a texture that is not a cube map alike, so
// callers need one test for all three.
const Cubemap* CubeOf(const Material& sky, const char* name)
{
    if (!sky.HasProperty(name)) return nullptr;
    return dynamic_cast<const Cubemap*>(sky.GetTexture(name).get());
}

// "_CubeA" (blending into "_CubeB") when the day/night switcher filled it, else "_Tex" or "_Cube1".
const Cubemap* SkyCube(const Material& sky)
{
    for (const char* name : {"_CubeA", "_Tex", "_Cube1"}) {
        // A property that exists but holds no cube map falls through to the next name.
        if (const Cubemap* cube = CubeOf(sky, name)) return cube;
    }
    return nullptr;
}

// How far the sky has blended from "_CubeA" into "_CubeB": the material's "_lerpLM", else the global one.
float SkyBlend(const Material& sky, const ShaderGlobals* globals)
{
    // Without both cubes there is nothing to blend between, so the share is 0 whatever "_lerpLM"
    // says.
    if (!CubeOf(sky, "_CubeA") || !CubeOf(sky, "_CubeB")) return 0.0f;
    if (sky.HasProperty("_lerpLM")) return Mathf::Clamp01(sky.GetFloat("_lerpLM"));
    return globals ? Mathf::Clamp01(globals->GetGlobalFloat(PropertyToID("_lerpLM"))) : 0.0f;
}

}  // namespace

void GlRenderBackend::ClearView(const CameraView& view)
{
    // glClear obeys the write masks. With depth writes still off from an earlier blended or sky
    // draw, the depth buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color background = view.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    switch (view.clearFlags) {
    case CameraClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Skybox:
        // Colour is cleared here too, so a view without a skybox material shows the background
        // colour.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (view.skybox) DrawSky(view);
        break;
    // Colour is kept, so this camera draws over the picture already in the target while its own
    // depth starts afresh.
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
}

// A cube map (see SkyCube), tinted by "_Tint" times two and "_Exposure"; a material with
// no cube map draws a vertical gradient from "_BottomColor" to "_TopColor" (each the background when absent).
void GlRenderBackend::DrawSky(const CameraView& view)
{
    const Material& sky = *view.skybox;
    const SkyProgram& p = programs.sky;
    glUseProgram(p.program.id());
    Matrix4x4 rotationOnly = view.worldToCamera;
    rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0.0f;   // the sky is infinitely far
    // The inverse leads from clip space back to directions in the world. With the translation
    // zeroed above, moving the camera does not shift the sky; turning it does.
    const Matrix4x4 inverse = (view.projection * rotationOnly).inverse();
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, inverse.m);
    const Cubemap* cube = SkyCube(sky);
    glUniform1i(p.cubeMode, cube ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? cache->Cube(*cube) : 0);
    glUniform1i(p.cube, 1);
    const float blend = SkyBlend(sky, view.globals);
    // The second cube is looked up only when some of it would show. Otherwise 0 is bound and the
    // blend sent below is 0 as well, so the two stay in step.
    const Cubemap* second = blend > 0.0f ? CubeOf(sky, "_CubeB") : nullptr;
    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_CUBE_MAP, second ? cache->Cube(*second) : 0);
    glUniform1i(p.cubeB, 7);
    glUniform1f(p.blend, second ? blend : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    // The default of 0.5 doubles to 1 and leaves the sky's colours unchanged. A "_Tint" red of 0.5
    // with an "_Exposure" of 1.3 gives 0.5 * 2 * 1.3 = 1.3.
    const Color tint = (sky.HasProperty("_Tint") ? sky.GetColor("_Tint") : Color(0.5f, 0.5f, 0.5f, 0.5f)) * 2.0f *
                       (sky.HasProperty("_Exposure") ? sky.GetFloat("_Exposure") : 1.0f);
    glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
    const Color top = sky.HasProperty("_TopColor") ? sky.GetColor("_TopColor") : view.backgroundColor;
    const Color bottom = sky.HasProperty("_BottomColor") ? sky.GetColor("_BottomColor") : view.backgroundColor;
    glUniform4f(p.top, top.r, top.g, top.b, top.a);
    glUniform4f(p.bottom, bottom.r, bottom.g, bottom.b, bottom.a);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a sky at exactly the cleared depth of 1 pass, where a plain less would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    // The sky leaves no depth behind, so whatever is drawn after it can cover it.
    glDepthMask(GL_FALSE);
    // No vertex data is set up for this triangle, but a core profile still needs a vertex array
    // bound in order to draw.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++building.drawCalls;
    glDepthMask(GL_TRUE);
}

// Sends what stays the same for the whole view and leaves the scene program current. Submit sets
// its uniforms without selecting a program, so this must run before it, and again after DrawSky or
// DrawFlares, which select their own.
void GlRenderBackend::SetViewUniforms(const CameraView& view)
{
    const ScenePrograms& p = programs.scene;
    glUseProgram(p.program.id());
    const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
    SetLightUniforms(view);
    const RenderSettings* settings = view.settings;
    // A view without settings gets a dim grey, so lit surfaces facing away from the lights do not
    // go fully black.
    const Color ambient = settings ? settings->ambientLight * settings->ambientIntensity : Color(0.2f, 0.2f, 0.2f, 1.0f);
    glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
    int fogMode = 0;
    // Mode 0 is kept for no fog, so the enum is shifted up by one: its value 0 is sent as 1.
    // Without settings the colour and distances below keep their earlier values while the mode
    // says 0.
    if (settings && settings->fog) fogMode = static_cast<int>(settings->fogMode) + 1;
    glUniform1i(p.fogMode, fogMode);
    if (settings) {
        glUniform3f(p.fogColor, settings->fogColor.r, settings->fogColor.g, settings->fogColor.b);
        glUniform3f(p.fogParams, settings->fogStartDistance, settings->fogEndDistance, settings->fogDensity);
    }
    glUniform1i(p.mainTexture, 0);
    SetProjectorUniforms(view);
}

// Projector textures have units 2 and 3 to themselves, so they are bound once per view and outlast
// the texture changes Submit makes per batch on unit 0.
void GlRenderBackend::SetProjectorUniforms(const CameraView& view)
{
    const ScenePrograms& p = programs.scene;
    const ProjectorLook look = ResolveProjectors(view.globals);
    glUniformMatrix4fv(p.projShadowMatrix, 1, GL_FALSE, look.shadowMatrix.m);
    glUniformMatrix4fv(p.projLightMatrix, 1, GL_FALSE, look.lightMatrix.m);
    glUniform1f(p.projShadowStrength, look.shadowStrength);
    glUniform1f(p.projLightStrength, look.lightStrength);
    // The exposure is folded into the tint here, so the shader receives one colour for both.
    const Color tint = look.shadowTint * look.tintExposure;
    glUniform3f(p.projShadowTint, tint.r, tint.g, tint.b);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, cache->Sampled(look.shadowTexture.get()));
    glUniform1i(p.projShadowTexture, 2);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, cache->Sampled(look.lightTexture.get()));
    glUniform1i(p.projLightTexture, 3);
    glActiveTexture(GL_TEXTURE0);
}

// Each flare a camera-facing glow at its light, half a metre across at brightness 1; walls in front hide it.
void GlRenderBackend::DrawFlares(const CameraView& view)
{
    if (view.flares.empty()) return;
    // The first two rows of the view matrix's rotation are the camera's right and up axes in world
    // space, so quads built on them face the screen without a per-flare rotation.
    const Vector3 right{view.worldToCamera(0, 0), view.worldToCamera(0, 1), view.worldToCamera(0, 2)};
    const Vector3 up{view.worldToCamera(1, 0), view.worldToCamera(1, 1), view.worldToCamera(1, 2)};
    // This reuses the vertex list that prepared sprites, lines and particles point into by offset.
    // Run between Prepare and Submit, it would wipe their vertices, so flares must come after
    // Submit has uploaded them.
    stream.clear();
    for (const FlareItem& flare : view.flares) {
        // Half the edge in metres: brightness 2 gives 0.5, a quad one metre across. A negative
        // brightness gives a quad of no size instead of a mirrored one.
        const float half = 0.25f * std::max(0.0f, flare.brightness);
        const Vector3 r = right * half, u = up * half;
        Color glow = flare.color;
        // Size grows with brightness without limit, but alpha stops at 1. The additive blend below
        // takes the source with a factor of one, so alpha has an effect only as far as the flare
        // program uses it.
        glow.a = Mathf::Clamp01(flare.brightness);
        const Color32 c = glow;
        const StreamVertex q[4] = {Vertex(flare.position - r - u, {0, 0}, c), Vertex(flare.position - r + u, {0, 1}, c),
                                   Vertex(flare.position + r + u, {1, 1}, c), Vertex(flare.position + r - u, {1, 0}, c)};
        // Two triangles sharing the diagonal from corner 0 to corner 2, six vertices per flare,
        // since the draw uses no index buffer.
        for (int index : {0, 1, 2, 0, 2, 3}) stream.push_back(q[index]);
    }
    glUseProgram(programs.flare.program.id());
    const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
    glUniformMatrix4fv(programs.flare.viewProjection, 1, GL_FALSE, viewProjection.m);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex)), stream.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(streamVao);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    // The depth test lets walls hide a flare, but flares write no depth, so overlapping ones add
    // up instead of cutting each other out.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream.size()));
    ++building.drawCalls;
    building.itemsDrawn += static_cast<int>(view.flares.size());
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Turns one item into at most one entry in prepared: state common to all kinds is settled first,
// then the function for its kind adds the geometry. Items must arrive with the opaque queues ahead
// of the later ones, because Order finds the border between them by binary search.
void GlRenderBackend::Prepare(const CameraView& view, const DrawItem& item)
{
    if (!item.material) return;
    Prepared shared;
    shared.queue = item.renderQueue;
    // The same border Order uses: entries up to GeometryLast may be sorted by state, those beyond
    // it are blended and keep the order they came in.
    shared.blend = item.renderQueue > RenderQueue::GeometryLast;
    shared.lit = item.shader && IsLitShader(item.shader->name());
    shared.texture = cache->Sampled(MainTexture(item, view.globals));
    if (item.material->HasProperty(MainTexTransformId())) {
        shared.textureTransform = item.material->GetVector(MainTexTransformId());
    }
    // This is the final colour for unlit items. For lit ones PrepareSurface overwrites it with the
    // surface's own.
    CopyColor(ResolveColor(item, view.globals, ColorId()).value_or(Color::white()), shared.instance.color);
    if (shared.lit) {
        // A tinted glass is see-through whatever its queue.
        if (PrepareSurface(view, item, shared)) shared.blend = true;
        PrepareLighting(view, item, shared);
    }
    // Blended items fade through alpha, where the sign has no meaning: alpha 0.8 at a fade of
    // -0.25 becomes 0.2. Opaque ones keep the signed value for the dither pattern. This must
    // follow PrepareSurface, which rewrites the colour and may turn blending on.
    if (shared.blend) shared.instance.color[3] *= std::abs(CrossFade(item));
    else shared.ditherFade = CrossFade(item);
    // Blended items are left out of shadow casting whatever their own setting asks for.
    shared.castsShadows = !shared.blend && CastsShadow(item);
    // Such an entry stays in the list with this mark, and Submit passes over it when drawing the
    // picture.
    shared.shadowsOnly = item.shadowCasting == ShadowCastingMode::ShadowsOnly;
    CopyMatrix(item.localToWorld, shared.instance);
    switch (item.kind) {
    case DrawKind::Mesh: PrepareMesh(item, shared); break;
    case DrawKind::Sprite: PrepareSprite(item, shared); break;
    case DrawKind::Line: PrepareLine(view, item, shared); break;
    case DrawKind::Particles: PrepareParticles(view, item, shared); break;
    }
}

// The lit program's per-draw inputs: body colours, glass, shadowing and whether the projectors fall on it.
bool GlRenderBackend::PrepareSurface(const CameraView& view, const DrawItem& item, Prepared& entry)
{
    const SurfaceLook look = ResolveSurface(item, view.globals);
    Instance& instance = entry.instance;
    entry.fresnel = {look.fresnelSurface, look.fresnelIntensity};
    entry.reflection = look.reflection ? cache->Cube(*look.reflection) : 0;
    Color color = look.color;
    // Glass thins the body's alpha: with alpha 1 and a transparency of 0.3 the surface is drawn at
    // 0.7.
    color.a *= 1.0f - look.glassTransparency;
    CopyColor(color, instance.color);
    // The resolved look wins, then the "_EmissionColor" property, then black for no glow.
    // Glossiness and metallic below follow the same order, ending at 0.
    CopyColor(look.glow.value_or(ResolveColor(item, view.globals, EmissionId()).value_or(Color::black())), instance.emission);
    // Emission needs three channels, so the fourth carries the receive-shadows flag. It must be
    // written after CopyColor, which fills all four.
    instance.emission[3] = item.receiveShadows ? 1.0f : 0.0f;
    instance.surface[0] = look.glossiness.value_or(ResolveFloat(item, view.globals, GlossinessId()).value_or(0.0f));
    instance.surface[1] = look.metallic.value_or(ResolveFloat(item, view.globals, MetallicId()).value_or(0.0f));
    instance.surface[2] = look.inGameShadow;
    instance.surface[3] = look.shatterOpacity * (1.0f - look.glassTransparency);   // cracks fade with the glass
    CopyColor(look.colorB, instance.colorB);
    // A weight of 0 turns the second tone off without a separate switch. It replaces the alpha
    // that CopyColor has just written.
    instance.colorB[3] = look.twoTone ? look.colorBWeight : 0.0f;
    // Tells Prepare to blend this item even when its queue is an opaque one.
    return look.blended;
}

// The sampler gets its own unit even when there is no cube: OpenGL refuses a draw in which a cube
// sampler and a 2D sampler of one program share a unit. The flag, not the binding, tells the
// shader whether to reflect.
void GlRenderBackend::BindReflection(GLuint cube)
{
    const ScenePrograms& p = programs.scene;
    glActiveTexture(GL_TEXTURE0 + kReflectionUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    glUniform1i(p.reflectionCube, kReflectionUnit);
    glUniform1i(p.hasReflection, cube ? 1 : 0);
    // Submit binds main textures without choosing a unit, so unit 0 has to be active again on
    // return.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::PrepareMesh(const DrawItem& item, const Prepared& shared)
{
    if (!item.mesh) return;
    const MeshCopy* mesh = cache->MeshFor(*item.mesh);
    // A submesh number outside the mesh, like a missing mesh or an empty range, drops the item
    // without an error.
    if (!mesh || item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh->submeshes.size())) return;
    const SubMeshRange& range = mesh->submeshes[static_cast<std::size_t>(item.subMesh)];
    if (range.indexCount == 0) return;
    Prepared entry = shared;
    entry.mesh = mesh;
    entry.count = range.indexCount;
    entry.first = range.firstIndex;
    entry.vertexColors = mesh->hasColors;
    // Lighting needs normals, so a mesh without them is drawn unlit even with a lit shader.
    if (!mesh->hasNormals) entry.lit = false;
    prepared.push_back(entry);
}

// Streamed geometry is made in world space; its instance matrix is the identity.
void GlRenderBackend::PrepareSprite(const DrawItem& item, Prepared shared)
{
    if (!item.sprite) return;
    const Sprite& sprite = *item.sprite;
    const Bounds box = sprite.bounds();
    const Rect uv = sprite.uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flipping exchanges texture coordinates and leaves the corners where they are. With u from
    // 0.25 to 0.5, a flipped sprite samples 0.5 at its left edge.
    if (item.flipX) std::swap(u0, u1);
    if (item.flipY) std::swap(v0, v1);
    const Vector3 lo = box.min(), hi = box.max();
    const Matrix4x4& m = item.localToWorld;
    const Color32 white{255, 255, 255, 255};
    // Taken before the corners are added, this is where the sprite's six vertices begin in the
    // shared stream.
    const std::size_t first = stream.size();
    const StreamVertex corners[4] = {Vertex(m.MultiplyPoint3x4({lo.x, lo.y, 0}), {u0, v0}, white),
                                     Vertex(m.MultiplyPoint3x4({lo.x, hi.y, 0}), {u0, v1}, white),
                                     Vertex(m.MultiplyPoint3x4({hi.x, hi.y, 0}), {u1, v1}, white),
                                     Vertex(m.MultiplyPoint3x4({hi.x, lo.y, 0}), {u1, v0}, white)};
    for (int index : {0, 1, 2, 0, 2, 3}) stream.push_back(corners[index]);
    // The sprite's own texture takes precedence over the material's main texture, which stays in
    // use when the sprite has none.
    if (const auto& texture = sprite.texture()) shared.texture = cache->Sampled(texture.get());
    // The item's colour multiplies what Prepare left in the instance, so the fade already worked
    // into a blended item's alpha is kept.
    const Color tint = Color(shared.instance.color[0], shared.instance.color[1], shared.instance.color[2],
                             shared.instance.color[3]) * item.color;
    CopyColor(tint, shared.instance.color);
    CopyMatrix(Matrix4x4::identity(), shared.instance);
    // Both sides are drawn, so a sprite turned away from the camera or mirrored by a negative
    // scale does not vanish.
    shared.cull = false;
    shared.lit = false;
    shared.vertexColors = true;
    shared.first = first;
    shared.count = 6;
    prepared.push_back(shared);
}

// A ribbon through the points, turned towards the camera.
void GlRenderBackend::PrepareLine(const CameraView& view, const DrawItem& item, Prepared shared)
{
    if (!item.points || item.pointCount < 2) return;
    const std::size_t first = stream.size();
    // A loop counts its first point again at the end, and the modulo in point() fetches it. Three
    // looped points give a count of 4 and three segments, the last running from point 2 to point
    // 0.
    const int count = item.pointCount + (item.loop ? 1 : 0);
    const auto point = [&](int i) { return item.localToWorld.MultiplyPoint3x4(item.points[i % item.pointCount]); };
    for (int i = 0; i + 1 < count; ++i) {
        // Progress goes by point number, not by distance: with four points the second one is at
        // 1/3 however long the first segment is. At least two points are certain here, so the
        // divisor is not zero.
        const float t0 = static_cast<float>(i) / static_cast<float>(count - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
        const Vector3 a = point(i), b = point(i + 1);
        const Vector3 along = (b - a).normalized();
        const Vector3 toCamera = (view.position - (a + b) * 0.5f).normalized();
        // The ribbon widens at right angles both to the segment and to the line of sight, so its
        // flat side faces the camera. Each segment works this out from its own middle.
        const Vector3 side = Vector3::Cross(along, toCamera).normalized();
        // The width is halved because the ribbon extends to both sides of the line: a width of 0.2
        // puts its edges 0.1 away.
        const Vector3 wa = side * (Mathf::Lerp(item.startWidth, item.endWidth, t0) * 0.5f);
        const Vector3 wb = side * (Mathf::Lerp(item.startWidth, item.endWidth, t1) * 0.5f);
        const Color32 ca = Color::Lerp(item.startColor, item.endColor, t0);
        const Color32 cb = Color::Lerp(item.startColor, item.endColor, t1);
        const StreamVertex q[4] = {Vertex(a - wa, {t0, 0}, ca), Vertex(a + wa, {t0, 1}, ca), Vertex(b + wb, {t1, 1}, cb),
                                   Vertex(b - wb, {t1, 0}, cb)};
        for (int index : {0, 1, 2, 0, 2, 3}) stream.push_back(q[index]);
    }
    CopyMatrix(Matrix4x4::identity(), shared.instance);
    shared.cull = false;
    shared.lit = false;
    shared.vertexColors = true;
    shared.first = first;
    shared.count = static_cast<GLsizei>(stream.size() - first);
    prepared.push_back(shared);
}

// Billboards facing the camera, sized and turned per particle, in their colour over lifetime times "_Tint".
void GlRenderBackend::PrepareParticles(const CameraView& view, const DrawItem& item, Prepared shared)
{
    if (!item.particles || item.particleCount <= 0) return;
    const Vector3 right{view.worldToCamera(0, 0), view.worldToCamera(0, 1), view.worldToCamera(0, 2)};
    const Vector3 up{view.worldToCamera(1, 0), view.worldToCamera(1, 1), view.worldToCamera(1, 2)};
    const std::size_t first = stream.size();
    // One colour per particle, read by the same index as the particles below, so the list must
    // hold at least particleCount entries.
    const std::vector<Color> colors = ResolveParticleColors(item, view.globals);
    for (int i = 0; i < item.particleCount; ++i) {
        const Particle& particle = item.particles[i];
        const Vector3 centre = item.localToWorld.MultiplyPoint3x4(particle.position);
        const float half = particle.startSize * 0.5f;
        const float turn = particle.rotation * Mathf::Deg2Rad;
        // Turns the camera's axes within the screen plane. At 90 degrees r points along up and u
        // along minus right, a quarter turn counterclockwise on screen.
        const Vector3 r = (right * std::cos(turn) + up * std::sin(turn)) * half;
        const Vector3 u = (up * std::cos(turn) - right * std::sin(turn)) * half;
        const Color32 c(colors[static_cast<std::size_t>(i)]);
        const StreamVertex q[4] = {Vertex(centre - r - u, {0, 0}, c), Vertex(centre - r + u, {0, 1}, c),
                                   Vertex(centre + r + u, {1, 1}, c), Vertex(centre + r - u, {1, 0}, c)};
        for (int index : {0, 1, 2, 0, 2, 3}) stream.push_back(q[index]);
    }
    CopyMatrix(Matrix4x4::identity(), shared.instance);
    shared.cull = false;
    shared.lit = false;
    shared.vertexColors = true;
    shared.first = first;
    // Six vertices per particle, so ten particles make one entry of 60. They are drawn together
    // and blend in the order of the particle array.
    shared.count = static_cast<GLsizei>(stream.size() - first);
    prepared.push_back(shared);
}

void GlRenderBackend::BindLightmaps(const Prepared& head)
{
    const ScenePrograms& p = programs.scene;
    // The first map decides: without it the mode is 0 even if a second is set. The white texture
    // fills the slots that are not in use.
    glUniform1i(p.lightmapMode, head.lightmapA ? (head.lightmapB ? 2 : 1) : 0);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, head.lightmapA ? head.lightmapA : cache->White());
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, head.lightmapB ? head.lightmapB : cache->White());
    // Back to unit 0, where Submit binds the main texture without selecting a unit first.
    glActiveTexture(GL_TEXTURE0);
}

// Points the per-instance attributes at one batch's part of the instance buffer. The draw's vertex
// array must already be bound, since it records these pointers. Starting at instance 5 moves each
// pointer on by 5 * sizeof(Instance), so the draw's instance 0 reads entry 5 without needing a
// base-instance draw call.
void GlRenderBackend::BindInstances(std::size_t firstInstance)
{
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = firstInstance * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix attribute takes four slots of one vec4 each, so column 2 is read 32 bytes into the
    // matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kInstanceMatrix + column);
        glVertexAttribPointer(kInstanceMatrix + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance; with 0 it would advance with
        // each vertex.
        glVertexAttribDivisor(kInstanceMatrix + column, 1);
    }
    const std::pair<GLuint, std::size_t> perInstance[] = {{kInstanceColor, offsetof(Instance, color)},
                                                         {kInstanceEmission, offsetof(Instance, emission)},
                                                         {kInstanceSurface, offsetof(Instance, surface)},
                                                         {kInstanceColorB, offsetof(Instance, colorB)},
                                                         {kInstanceLightsA, offsetof(Instance, lights)},
                                                         {kInstanceLightsB, offsetof(Instance, lights) + 4 * sizeof(float)},
                                                         {kInstanceLightmapST, offsetof(Instance, lightmapST)}};
    for (const auto& [slot, offset] : perInstance) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offset));
        glVertexAttribDivisor(slot, 1);
    }
}

// Decides the drawing order through a list of indices, leaving prepared as it is, then lays out
// the instance data in that order. It must run after the last Prepare and before Submit, which
// walks the same list.
void GlRenderBackend::Order()
{
    order.resize(prepared.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A binary search, correct only if the opaque entries all stand before the later queues; the
    // order in which items were prepared has to guarantee this.
    const auto opaqueEnd = std::partition_point(order.begin(), order.end(), [this](std::size_t i) {
        return prepared[i].queue <= RenderQueue::GeometryLast;
    });
    // Only the opaque part is sorted, as the depth test sorts out its visibility. The entries
    // behind it blend over one another, so they stay as they came. Being stable, the sort also
    // keeps equal entries in their order of arrival.
    std::stable_sort(order.begin(), opaqueEnd,
                     [this](std::size_t a, std::size_t b) { return StateBefore(prepared[a], prepared[b]); });
    instances.clear();
    // Instance i belongs to order[i], so a run of entries in order is one unbroken block of
    // instances that a single draw can read.
    for (std::size_t i : order) instances.push_back(prepared[i].instance);
}

void GlRenderBackend::Submit()
{
    if (prepared.empty()) return;
    if (!stream.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex)), stream.data(),
                     GL_STREAM_DRAW);
    }

    const ScenePrograms& p = programs.scene;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise in the model's world; the view matrix keeps that on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    // The entry whose state was sent last. While it is null each setting is sent, so the first
    // batch does not depend on what earlier passes left behind.
    const Prepared* last = nullptr;
    for (std::size_t start = 0; start < order.size();) {
        const Prepared& head = prepared[order[start]];
        // The batch is the run of neighbours equal to its head. With entries A, A, B the first
        // draw has two instances and the next starts at 2.
        std::size_t end = start + 1;
        while (end < order.size() && SameState(head, prepared[order[end]])) ++end;
        // Skipped before any state is sent, and last is left alone, so it still describes what the
        // device really has.
        if (head.shadowsOnly) {
            start = end;
            continue;
        }
        // Blended surfaces test depth but do not write it; otherwise a near pane drawn first would
        // hide blended ones behind it.
        if (!last || last->blend != head.blend) {
            if (head.blend) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (!last || last->cull != head.cull) (head.cull ? glEnable : glDisable)(GL_CULL_FACE);
        if (!last || last->lit != head.lit) glUniform1i(p.lit, head.lit ? 1 : 0);
        if (!last || last->vertexColors != head.vertexColors) glUniform1i(p.vertexColors, head.vertexColors ? 1 : 0);
        if (!last || last->texture != head.texture) glBindTexture(GL_TEXTURE_2D, head.texture);
        if (!last || last->carPaint != head.carPaint) glUniform1i(p.carPaint, head.carPaint ? 1 : 0);
        if (!last || last->ditherFade != head.ditherFade) glUniform1f(p.ditherFade, head.ditherFade);
        if (!last || last->lightmapA != head.lightmapA || last->lightmapB != head.lightmapB) BindLightmaps(head);
        if (!last || last->fresnel.x != head.fresnel.x || last->fresnel.y != head.fresnel.y) glUniform2f(p.fresnel, head.fresnel.x, head.fresnel.y);
        if (!last || last->reflection != head.reflection) BindReflection(head.reflection);
        if (!last || !(last->textureTransform == head.textureTransform)) {
            const Vector4& st = head.textureTransform;
            glUniform4f(p.textureTransform, st.x, st.y, st.z, st.w);
        }
        const auto count = static_cast<GLsizei>(end - start);
        glBindVertexArray(head.mesh ? head.mesh->vao : streamVao);
        BindInstances(start);
        if (head.mesh) {
            // For a mesh, first counts indices while OpenGL wants a byte offset, so it is
            // multiplied by the index size: index 36 begins at byte 144. head.count is the size of
            // one instance, count the number of instances.
            glDrawElementsInstanced(GL_TRIANGLES, head.count, GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(head.first * sizeof(std::uint32_t)), count);
        } else {
            // For streamed geometry first is a vertex number and is passed as it stands.
            glDrawArraysInstanced(GL_TRIANGLES, static_cast<GLint>(head.first), head.count, count);
        }
        ++building.drawCalls;
        building.itemsDrawn += static_cast<int>(count);
        last = &head;
        start = end;
    }
    // With no vertex array bound, later buffer and attribute calls cannot alter the last mesh's.
    glBindVertexArray(0);
    // A blended last batch leaves depth writes off and blending on; both are reset so that the
    // passes after this one do not inherit them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace gl
