// The UI on the OpenGL backend: the overlay's quads in screen pixels over every camera, and each view's
// world-space canvases in their planes, inside the scene. Quads go in the order given; runs of items with the
// same texture and clipping rectangle go out as one draw; text becomes a textured quad placed by its alignment
// inside its rectangle.
#include <algorithm>
#include <cstring>

#include "platform/material.h"
#include "platform/rendering/gl_backend.h"
#include "platform/texture.h"

namespace gl {

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Starts from the first corner rather than from zero, so boxes away from the origin come out
// right, in whatever order the corners are given.
Box BoundsOf(const Vector2 corners[4])
{
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i) {
        box.x0 = std::min(box.x0, corners[i].x);
        box.y0 = std::min(box.y0, corners[i].y);
        box.x1 = std::max(box.x1, corners[i].x);
        box.y1 = std::max(box.y1, corners[i].y);
    }
    return box;
}

// A null first item stands for no batch yet and matches only an unclipped item. Two unclipped
// items match whatever their rectangles hold.
bool SameClip(const OverlayItem* a, const OverlayItem& b)
{
    if (!a) return !b.clipped;
    if (a->clipped != b.clipped) return false;
    return !a->clipped || a->clipRect == b.clipRect;
}

// The item's own texture wins over its material's _MainTex; with neither the result is null.
const Texture* ItemTexture(const OverlayItem& item)
{
    if (item.texture) return item.texture;
    if (item.material && item.material->HasProperty("_MainTex")) return item.material->GetTexture("_MainTex").get();
    return nullptr;
}

}  // namespace

void GlRenderBackend::AddQuad(const Vector2 corners[4], const Rect& uv, bool flipV, Color color, const Vector2* cornerUv,
                              const Vector2* maskUv, const OverlayItem* shine)
{
    const Color32 bytes = color;
    float packed = 0.0f;
    static_assert(sizeof(packed) == sizeof(bytes), "a colour packs into one float slot");
    // The colour's four bytes are copied bit for bit into one float slot. The slot is storage
    // only; its value as a number means nothing.
    std::memcpy(&packed, &bytes, sizeof(bytes));
    const float vBottom = flipV ? uv.yMax() : uv.yMin();
    const float vTop = flipV ? uv.yMin() : uv.yMax();
    // Corners: bottom left, top left, top right, bottom right.
    float u[4] = {uv.xMin(), uv.xMin(), uv.xMax(), uv.xMax()};
    float v[4] = {vBottom, vTop, vTop, vBottom};
    // Without cornerUv the loop ends at once. With it, the corners' own coordinates replace both
    // the rectangle and the flip.
    for (int i = 0; cornerUv && i < 4; ++i) {
        u[i] = cornerUv[i].x;
        v[i] = cornerUv[i].y;
    }
    // Two triangles that share the diagonal from bottom left to top right.
    for (int index : {0, 1, 2, 0, 2, 3}) {
        const Vector2 mask = maskUv ? maskUv[index] : Vector2{0.5f, 0.5f};   // the white stand-in mask reads 1 anywhere
        const float distance = shine ? shine->shineDistance[index] : 0.0f;
        const float softness = shine ? shine->shineSoftness : 0.0f;
        const float brightness = shine ? shine->shineBrightness : 0.0f;
        // Ten floats a vertex, sixty a quad. The count has to agree with kOverlayFloats and with
        // the vertex array's layout.
        overlayVertices.insert(overlayVertices.end(), {corners[index].x, corners[index].y, u[index], v[index], packed,
                                                       mask.x, mask.y, distance, softness, brightness});
    }
}

void GlRenderBackend::FlushOverlay(GLuint texture, GLuint mask, const OverlayItem* clip)
{
    // An empty batch costs neither a state change nor a draw.
    if (overlayVertices.empty()) return;
    if (clip && clip->clipped) {
        const Rect& r = clip->clipRect;
        glEnable(GL_SCISSOR_TEST);
        // A negative width or height is an error in OpenGL, so both stop at 0, which clips
        // everything away.
        glScissor(Mathf::RoundToInt(r.x), Mathf::RoundToInt(r.y), std::max(0, Mathf::RoundToInt(r.width)),
                  std::max(0, Mathf::RoundToInt(r.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // The mask goes on unit 1 first, so that unit 0 is the active one afterwards.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mask);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayVertices.size() * sizeof(float)),
                 overlayVertices.data(), GL_STREAM_DRAW);
    // 120 floats make 12 vertices, which is two quads.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(overlayVertices.size() / kOverlayFloats));
    ++building.drawCalls;
    overlayVertices.clear();
}

void GlRenderBackend::DrawOverlay(std::span<const OverlayItem> items)
{
    // The colour pass runs before the UI is drawn, so the UI keeps its own colours, and it runs
    // even when there are no items.
    ApplyGrade();
    if (items.empty()) return;
    int width = 0, height = 0;
    BindTarget(nullptr, width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel, with the origin at the bottom left.
    DrawUiItems(items, Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f));
}

void GlRenderBackend::DrawWorldCanvases(const CameraView& view, int targetWidth, int targetHeight)
{
    if (view.worldCanvases.empty()) return;
    // The scene's depth hides canvases that lie behind it. DrawUiItems turns depth writing off, so
    // items in one plane do not hide one another.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const Matrix4x4 viewProjection = view.projection * view.worldToCamera;
    for (const WorldCanvasView& canvas : view.worldCanvases) DrawUiItems(canvas.items, viewProjection * canvas.planeToWorld);
    // Clipped items move the scissor; the rest of the view keeps to its rectangle.
    glEnable(GL_SCISSOR_TEST);
    SetViewport(view.pixelRect, targetWidth, targetHeight);
}

// Gathers neighbouring items into batches and leaves scissor, blending and the vertex array off
// and depth writing on. The caller chooses target, viewport and depth test first; placement takes
// item coordinates to clip space.
void GlRenderBackend::DrawUiItems(std::span<const OverlayItem> items, const Matrix4x4& placement)
{
    if (items.empty()) return;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha adds up with a source factor of one: an opacity of 0.5 over an empty target leaves
    // 0.5, where the colour's factor would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(programs.overlay.program.id());
    glUniformMatrix4fv(programs.overlay.placement, 1, GL_FALSE, placement.m);
    glUniform1i(programs.overlay.mainTexture, 0);
    glUniform1i(programs.overlay.alphaMask, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao);

    GLuint batchTexture = 0;
    GLuint batchMask = 0;
    const OverlayItem* batchClip = nullptr;
    for (const OverlayItem& item : items) {
        GLuint texture = 0;
        Vector2 corners[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
        Rect uv = item.uvRect;
        bool flipV = false;
        if (!item.text.empty()) {
            const Box box = BoundsOf(item.corners);
            // Alignments run row by row from the top left: 5 gives column 2 and row 1, the right
            // edge at middle height.
            const int column = std::clamp(item.alignment, 0, 8) % 3;
            const int row = std::clamp(item.alignment, 0, 8) / 3;
            // A wrap width of 0 stands for text that is not wrapped.
            const int wrapWidth = item.wrapText ? std::max(0, Mathf::RoundToInt(box.x1 - box.x0)) : 0;
            const auto* picture = text->Render(item.text, Mathf::RoundToInt(item.fontSize), column, wrapWidth, item.bold);
            // Text without a picture is skipped and leaves the open batch as it was.
            if (!picture) continue;
            auto w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
            // A run the UI laid out keeps to the width it measured, whatever the hinting at this pixel size adds.
            if (!item.wrapText && box.x1 - box.x0 > 0.0f && w > box.x1 - box.x0) {
                // The height shrinks first because it needs the old width: a 110 x 22 picture in a
                // box 100 wide becomes 100 x 20.
                h *= (box.x1 - box.x0) / w;
                w = box.x1 - box.x0;
            }
            const float x = column == 0 ? box.x0 : column == 1 ? (box.x0 + box.x1 - w) * 0.5f : box.x1 - w;
            // y grows upwards, so the top row hangs from y1 and the bottom row stands on y0.
            const float y = row == 0 ? box.y1 - h : row == 1 ? (box.y0 + box.y1 - h) * 0.5f : box.y0;
            // Whole pixels keep the glyphs crisp.
            const float left = std::round(x), bottom = std::round(y);
            corners[0] = {left, bottom};
            corners[1] = {left, bottom + h};
            corners[2] = {left + w, bottom + h};
            corners[3] = {left + w, bottom};
            texture = picture->texture;
            uv = Rect(0, 0, 1, 1);
            flipV = true;   // the picture's first row is its top
        } else {
            texture = cache->Sampled(ItemTexture(item));
        }
        const GLuint mask = cache->Sampled(item.alphaMask);
        // The gathered quads go out with the old batch's state before this item changes it, which
        // keeps the painting order.
        if (!overlayVertices.empty() && (texture != batchTexture || mask != batchMask || !SameClip(batchClip, item))) {
            FlushOverlay(batchTexture, batchMask, batchClip);
        }
        batchTexture = texture;
        batchMask = mask;
        // Points into the caller's span, which has to outlive the loop and the final flush.
        batchClip = &item;
        // Text ignores cornerUv, since its picture always fills the whole quad.
        AddQuad(corners, uv, flipV, item.color, item.hasCornerUv && item.text.empty() ? item.cornerUv : nullptr,
                item.alphaMask ? item.maskUv : nullptr, item.shineBrightness > 0.0f ? &item : nullptr);
        ++building.itemsDrawn;
    }
    // The last batch has no following item to send it out.
    FlushOverlay(batchTexture, batchMask, batchClip);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace gl
