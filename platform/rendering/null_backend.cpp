/*
 * Records what a frame would draw and keeps simple pixel surfaces that clears and blits write to.
 * BeginFrame sets the screen size, the drawing calls add to current, and EndFrame moves that
 * record to finished. SurfaceOf finds the pixels behind a target, and DrawView, Clear and Blit
 * write through it. Draw items, full-screen quads and overlays are recorded without touching
 * pixels, so ReadPixels shows just fills and copied images.
 */
#include <algorithm>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/render_backend.h"
#include "platform/render_settings.h"
#include "platform/render_texture.h"
#include "platform/renderer.h"
#include "platform/rendering/color_bytes.h"
#include "platform/rendering/null_surface.h"

using rendering::NullSurface;

namespace {

std::string TargetName(const RenderTexture* target)
{
    // A null target means the screen; a render texture without a name gets a general label so the
    // log line stays readable.
    if (!target) return "screen";
    return target->name().empty() ? "render texture" : target->name();
}

RecordedDraw Record(const DrawItem& item, const ShaderGlobals* globals)
{
    RecordedDraw draw;
    draw.kind = item.kind;
    // Renderer, mesh, material and shader are each optional in an item; what is missing leaves its
    // field at the default.
    if (item.renderer) {
        draw.rendererId = item.renderer->GetInstanceID();
        draw.objectName = item.renderer->gameObject().name();
    }
    if (item.mesh) draw.meshName = item.mesh->name();
    if (item.material) draw.materialName = item.material->name();
    if (item.shader) draw.shaderName = item.shader->name();
    draw.localToWorld = item.localToWorld;
    draw.renderQueue = item.renderQueue;
    draw.subMesh = item.subMesh;
    draw.color = ResolveColor(item, globals, "_Color").value_or(Color::white());
    draw.surface = ResolveSurface(item, globals);
    draw.particleCount = item.particleCount;
    draw.pointCount = item.pointCount;
    // A handed-over mesh has empty lists of its own, so the count comes from deviceSource. 36
    // indices give 12 triangles, and a submesh out of range gives 0.
    if (const Mesh* source = item.mesh ? item.mesh->deviceSource() : nullptr) {
        draw.triangleCount = static_cast<int>(source->GetTriangles(item.subMesh).size() / 3);
    }
    return draw;
}

}  // namespace

NullSurface& NullRenderBackend::SurfaceOf(RenderTexture* target)
{
    if (!target) {
        // The screen surface is made on first use and again after a size change, which discards
        // its old pixels.
        if (!screen || screen->width() != screenWidth || screen->height() != screenHeight) {
            screen = std::make_shared<NullSurface>(screenWidth, screenHeight);
        }
        return *screen;
    }
    if (!target->IsCreated()) target->Create();
    auto* surface = dynamic_cast<NullSurface*>(target->device());
    // The cast gives null when the target has no device or one of another type. That case and a
    // wrong size both lead to a new surface, which the target then owns.
    if (!surface || surface->width() != target->width() || surface->height() != target->height()) {
        auto fresh = std::make_unique<NullSurface>(target->width(), target->height());
        // The plain pointer is taken before the move, because fresh is empty afterwards.
        surface = fresh.get();
        target->SetDevice(std::move(fresh));
    }
    return *surface;
}

void NullRenderBackend::BeginFrame(int width, int height)
{
    // At least one pixel each way, so a zero-sized window still gives a usable surface.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    inFrame = true;
}

void NullRenderBackend::DrawView(const CameraView& view, std::span<const DrawItem> items)
{
    RecordedView recorded;
    if (view.camera) {
        recorded.cameraId = view.camera->GetInstanceID();
        recorded.cameraName = view.camera->gameObject().name();
    }
    // Left empty for the screen, unlike the log lines of Clear and Blit, which say "screen".
    recorded.targetName = view.target ? TargetName(view.target) : std::string();
    // Called even when nothing is cleared, since the recorded size is read from the surface and
    // the target is created on the way.
    NullSurface& surface = SurfaceOf(view.target);
    recorded.targetSize = {static_cast<float>(surface.width()), static_cast<float>(surface.height())};
    recorded.pixelRect = view.pixelRect;
    recorded.clearFlags = view.clearFlags;
    recorded.backgroundColor = view.backgroundColor;
    recorded.fog = view.settings && view.settings->fog;
    recorded.lightCount = static_cast<int>(view.lights.size());
    recorded.projectors = ResolveProjectors(view.globals);
    recorded.flares.assign(view.flares.begin(), view.flares.end());
    // No sky is drawn: both modes fill with the background colour. Other clear flags leave the
    // pixels as they were.
    if (view.clearFlags == CameraClearFlags::Skybox || view.clearFlags == CameraClearFlags::SolidColor) {
        surface.Fill(view.pixelRect, rendering::ToColor32(view.backgroundColor));
    }
    recorded.draws.reserve(items.size());
    for (const DrawItem& item : items) recorded.draws.push_back(Record(item, view.globals));
    recorded.worldCanvases.assign(view.worldCanvases.begin(), view.worldCanvases.end());
    current.views.push_back(std::move(recorded));
}

void NullRenderBackend::Clear(RenderTexture* target, const Rect& rect, bool clearColor, Color color, bool clearDepth)
{
    (void)clearDepth;
    // The call is logged even if just depth is cleared; the pixels change only with clearColor.
    current.operations.push_back("clear " + TargetName(target));
    if (clearColor) SurfaceOf(target).Fill(rect, rendering::ToColor32(color));
}

void NullRenderBackend::Blit(const Texture& source, RenderTexture* destination, const Rect& rect,
                             const Material* material, int pass)
{
    (void)pass;
    std::string line = "blit " + (source.name().empty() ? std::string("texture") : source.name()) + " -> " +
                       TargetName(destination);
    if (material) line += " with " + material->name();
    current.operations.push_back(std::move(line));
    // Resolved before the source's device is read. If source and destination are the same texture,
    // its surface may be replaced here, and a pointer taken earlier would be out of date.
    NullSurface& into = SurfaceOf(destination);
    if (const auto* texture = dynamic_cast<const RenderTexture*>(&source)) {
        if (const auto* from = dynamic_cast<const NullSurface*>(texture->device())) {
            // A surface copied onto itself is left unchanged, as reading and writing the same
            // pixels would mix old and new values.
            if (from != &into) into.Draw(rect, *from);
        } else {
            // A render texture without a surface has no content yet and copies as transparent
            // black.
            into.Fill(rect, Color32{0, 0, 0, 0});
        }
        return;
    }
    if (const auto* texture = dynamic_cast<const Texture2D*>(&source)) {
        // Uses the applied pixels of the texture. Other texture types leave a log line but no
        // pixels.
        into.Draw(rect, texture->appliedPixels(), texture->width(), texture->height());
    }
}

void NullRenderBackend::DrawFullScreenQuad(RenderTexture* target, const Material& material, int pass)
{
    (void)pass;
    current.operations.push_back("quad " + material.name() + " -> " + TargetName(target));
}

void NullRenderBackend::DrawOverlay(std::span<const OverlayItem> items)
{
    // Replaces the list, so the last call in a frame is the one that is kept.
    current.overlay.assign(items.begin(), items.end());
}

std::vector<Color32> NullRenderBackend::ReadPixels(const RenderTexture* target, const Rect& rect)
{
    const NullSurface* surface = screen.get();
    int width = screenWidth, height = screenHeight;
    if (target) {
        surface = dynamic_cast<const NullSurface*>(target->device());
        width = target->width();
        height = target->height();
    }
    const int x0 = std::clamp(Mathf::RoundToInt(rect.xMin()), 0, width);
    const int y0 = std::clamp(Mathf::RoundToInt(rect.yMin()), 0, height);
    // The lower limit is x0, so a rectangle outside the target gives a width of 0 and not a
    // negative one.
    const int x1 = std::clamp(Mathf::RoundToInt(rect.xMax()), x0, width);
    const int y1 = std::clamp(Mathf::RoundToInt(rect.yMax()), y0, height);
    if (!surface) {
        // Without a surface the result still has the requested, clamped size, filled with
        // transparent black.
        return std::vector<Color32>(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0),
                                    Color32{0, 0, 0, 0});
    }
    return surface->Read(x0, y0, x1 - x0, y1 - y0);
}

void NullRenderBackend::EndFrame()
{
    inFrame = false;
    ++frameCount;
    // finished holds the last complete frame until the next EndFrame. current is then reset
    // explicitly, because a moved-from record has no promised content.
    finished = std::move(current);
    current = {};
}

std::unique_ptr<NullRenderBackend> MakeNullRenderBackend()
{
    return std::make_unique<NullRenderBackend>();
}
