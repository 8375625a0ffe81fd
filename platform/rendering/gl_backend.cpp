// The OpenGL backend's frame, targets, clears, blits, full-screen quads and read-back.
#include "platform/rendering/gl_backend.h"

#include <algorithm>
#include <chrono>

#include "platform/material.h"
#include "platform/render_texture.h"
#include "platform/rendering/color_bytes.h"
#include "platform/texture.h"
#include "platform/window.h"

namespace gl {

namespace {

// The tint its shader declares (the main colour unless it says otherwise); white when the material has none.
Color QuadColor(const Material& material)
{
    if (!material.shader()) return Color::white();
    const std::string& tint = material.shader()->tintProperty();
    return material.HasProperty(tint) ? material.GetColor(tint) : Color::white();
}

}  // namespace

// Buffers, vertex arrays and the cache wait for Start, which has to succeed before anything is
// drawn. The token is shared with the device cache and stays true until the destructor ends.
GlRenderBackend::GlRenderBackend(Window* targetWindow, std::string font)
    : window(targetWindow), token(std::make_shared<bool>(true)), fontsFolder(std::move(font))
{
}

GlRenderBackend::~GlRenderBackend()
{
    // Both go before the token turns false, while the flag still says that the context is alive.
    text.reset();
    cache.reset();
    // The glDelete calls skip the name 0, so handles that a failed Start never filled do no harm
    // as long as they begin at 0.
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &streamVao);
    glDeleteVertexArrays(1, &overlayVao);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &streamBuffer);
    glDeleteBuffers(1, &overlayBuffer);
    glDeleteFramebuffers(1, &shadowTarget.framebuffer);
    glDeleteTextures(1, &shadowTarget.depth);
    glDeleteFramebuffers(1, &gradeTarget.framebuffer);
    glDeleteTextures(1, &gradeTarget.color);
    // Copies still hanging on resources must not free what the next context may reuse.
    *token = false;
}

bool GlRenderBackend::Start(std::string& error)
{
    // The version is ten times the major number plus the minor one, so 33 means 3.3. The query
    // needs a current context.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available on this display";
        return false;
    }
    if (!programs.Build(error)) return false;
    cache = std::make_unique<DeviceCache>(token);
    text = std::make_unique<TextCache>(fontsFolder);
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamBuffer);
    // glVertexAttribPointer records the buffer bound at that moment into the bound vertex array,
    // so both binds must come before the attribute calls. The buffer itself can still be empty.
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE scales the bytes to 0..1 for the shader: 255 arrives as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, color)));
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayBuffer);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    // x, y, u, v as floats, four colour bytes packed into the fifth float slot, the mask's u, v, then the shine
    // band's distance, softness and brightness.
    const GLsizei overlayStride = kOverlayFloats * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, overlayStride, nullptr);
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, overlayStride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(kColor);
    // The four bytes take the room of one float, so the mask starts at float 5 and the shine band
    // at 7. With its three values a vertex is ten floats long, and kOverlayFloats and the code
    // that fills the buffer must agree with that.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, overlayStride, reinterpret_cast<void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(kNormal);   // the overlay has no normals: the slot carries the mask's uv
    glVertexAttribPointer(kNormal, 2, GL_FLOAT, GL_FALSE, overlayStride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(kInstanceMatrix);   // nor instances: the slot carries the shine band
    glVertexAttribPointer(kInstanceMatrix, 3, GL_FLOAT, GL_FALSE, overlayStride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    // GL keeps an error until it is asked for, so this one check stands for all the setup calls
    // above, not just the last.
    const GLenum failure = glGetError();
    if (failure != GL_NO_ERROR) {
        error = "the OpenGL renderer could not set up its buffers (GL error " + std::to_string(failure) + ")";
        return false;
    }
    return true;
}

// Binds the framebuffer to draw into and reports its size, which may differ from what the caller
// expects. A null target is the screen, but never the window's own framebuffer: drawing goes to an
// off-screen picture that EndFrame copies to the window.
void GlRenderBackend::BindTarget(RenderTexture* target, int& width, int& height)
{
    if (target) {
        TargetCopy& copy = cache->Target(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
        width = copy.width;
        height = copy.height;
        return;
    }
    screenDrawn = true;
    if (frameSamples > 1) {
        multisample.Bind();
        // Drawing now sits in the multisampled buffer and not in the plain screen copy, which is
        // why ReadPixels and EndFrame call ResolveScreen before they use that copy.
        multisampleDirty = true;
        width = screenWidth;
        height = screenHeight;
        return;
    }
    TargetCopy& screen = cache->Screen(screenWidth, screenHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    width = screen.width;
    height = screen.height;
}

void GlRenderBackend::SetViewport(const Rect& rect, int width, int height)
{
    // An empty rectangle stands for the whole target, not for nothing.
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        return;
    }
    const int x = Mathf::RoundToInt(rect.x), y = Mathf::RoundToInt(rect.y);
    const int w = Mathf::RoundToInt(rect.width), h = Mathf::RoundToInt(rect.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport and obeys only the scissor, so the two are kept equal. The
    // scissor takes effect only while the caller has the scissor test enabled.
    glScissor(x, y, w, h);
}

void GlRenderBackend::BeginFrame(int width, int height)
{
    // A window shrunk to nothing still gets a picture of one pixel, so no target has zero size.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    building = {};
    gradeGlobals = nullptr;
    // With one sample, BindTarget picks the plain screen copy for the clear below.
    frameSamples = 1;
    int w = 0, h = 0;
    BindTarget(nullptr, w, h);
    // These resets must follow BindTarget, which sets screenDrawn: the opening clear does not
    // count as drawing.
    screenViewSeen = false;
    screenDrawn = false;
    // The scissor test and the depth mask both limit glClear, and DrawQuad leaves depth writes
    // off, so both are put right before the whole picture is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one camera's view in a fixed order: items are prepared and ordered on the CPU, uploaded,
// drawn into the shadow map, then into the view's target, with world canvases and flares after
// them. The work lists are emptied for each view, so nothing carries over from the one before.
void GlRenderBackend::DrawView(const CameraView& view, std::span<const DrawItem> items)
{
    ++building.views;
    ApplyQuality(view);
    const auto start = std::chrono::steady_clock::now();
    SelectViewLights(view);
    prepared.clear();
    stream.clear();
    for (const DrawItem& item : items) Prepare(view, item);
    Order();
    // Adds up over the frame's views and covers only light selection, preparing and ordering;
    // uploads and drawing fall outside it.
    building.prepareMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    UploadInstances();
    DrawShadowMap(view);
    // The last view drawn to the screen decides these globals, and views into textures leave them
    // alone. The pointer is kept after this call, so what it points to must live until the frame
    // has ended.
    if (!view.target) gradeGlobals = view.globals;
    int width = 0, height = 0;
    // The shadow map has a framebuffer of its own, so the view's target is bound only after it is
    // drawn.
    BindTarget(view.target, width, height);
    // Confines the clear to the camera's rectangle, so a view over half the screen leaves the
    // other half as it was.
    glEnable(GL_SCISSOR_TEST);
    SetViewport(view.pixelRect, width, height);
    ClearView(view);
    SetViewUniforms(view);
    Submit();
    DrawWorldCanvases(view, width, height);
    DrawFlares(view);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::Clear(RenderTexture* target, const Rect& rect, bool clearColor, Color color, bool clearDepth)
{
    int width = 0, height = 0;
    BindTarget(target, width, height);
    glEnable(GL_SCISSOR_TEST);
    SetViewport(rect, width, height);
    glClearColor(color.r, color.g, color.b, color.a);
    glDepthMask(GL_TRUE);
    // glClear also obeys the colour mask, so a channel masked off by earlier drawing would keep
    // its old values.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With neither flag set nothing is cleared, though the target has still been bound and a null
    // one marked as drawn.
    const GLbitfield mask = (clearColor ? GL_COLOR_BUFFER_BIT : 0u) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u);
    if (mask) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

// Draws over the current viewport of whatever target is bound, so callers bind and size it first.
// Depth test, culling and depth writes stay off afterwards; later drawing that needs them must
// turn them on again.
void GlRenderBackend::DrawQuad(GLuint texture, Color color, bool blend, Vector2 blurStep)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(programs.quad.program.id());
    glUniform4f(programs.quad.color, color.r, color.g, color.b, color.a);
    glUniform1i(programs.quad.useTexture, texture ? 1 : 0);
    glUniform2f(programs.quad.blurStep, blurStep.x, blurStep.y);
    glActiveTexture(GL_TEXTURE0);
    // Texture 0 means a plain colour. White is bound even then, so the sampler has a complete
    // texture to point at.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : cache->White());
    glUniform1i(programs.quad.mainTexture, 0);
    glBindVertexArray(emptyVao);
    // The vertex array carries no attributes, so the shader has to place the six corners of the
    // two triangles from the vertex index. The core profile still demands that a vertex array is
    // bound.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++building.drawCalls;
}

void GlRenderBackend::Blit(const Texture& source, RenderTexture* destination, const Rect& rect,
                           const Material* material, int pass)
{
    (void)pass;
    // Drawing a target into itself would read what it writes.
    if (&source == destination) return;
    const GLuint sampled = cache->Sampled(&source);
    int width = 0, height = 0;
    BindTarget(destination, width, height);
    glEnable(GL_SCISSOR_TEST);
    SetViewport(rect, width, height);
    Color tint = Color::white();
    Vector2 blur;
    if (material && material->shader()) {
        if (IsBlurShader(material->shader()->name())) {
            const float size = material->HasProperty("_BlurSize") ? material->GetFloat("_BlurSize") : 1.0f;
            // One texel is 1 / width across and 1 / height down, so size counts in source texels:
            // 2 on a 512 by 256 source gives steps of about 0.0039 and 0.0078.
            blur = {size / static_cast<float>(source.width()), size / static_cast<float>(source.height())};
        } else {
            tint = QuadColor(*material);
        }
    }
    // Blending is off, so the copy replaces the destination's pixels, alpha included.
    DrawQuad(sampled, tint, false, blur);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::DrawFullScreenQuad(RenderTexture* target, const Material& material, int pass)
{
    (void)pass;
    int width = 0, height = 0;
    BindTarget(target, width, height);
    // Unlike Blit this takes no rectangle: the quad covers the whole target, blended by its alpha
    // over what is there.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    GLuint texture = 0;
    if (material.HasProperty("_MainTex")) {
        if (const auto main = material.GetTexture("_MainTex")) texture = cache->Sampled(main.get());
    }
    DrawQuad(texture, QuadColor(material), true, {});
}

std::vector<Color32> GlRenderBackend::ReadPixels(const RenderTexture* target, const Rect& rect)
{
    GLuint framebuffer = 0;
    int width = screenWidth, height = screenHeight;
    if (target) {
        width = target->width();
        height = target->height();
        // Only looks for a copy and makes none. Framebuffer 0 here means that there is nothing to
        // read, and the result is then transparent black pixels.
        if (const TargetCopy* copy = cache->ExistingTarget(*target)) framebuffer = copy->framebuffer;
    } else {
        ResolveScreen();
        framebuffer = cache->Screen(screenWidth, screenHeight).framebuffer;
    }
    // The rectangle is cut to the target, and each far edge is held at or beyond its near edge, so
    // no size goes negative. On a target 100 wide, -10..50 becomes 0..50, and 120..150 becomes
    // 100..100, which is empty. Callers may thus get fewer pixels than they asked for.
    const int x0 = std::clamp(Mathf::RoundToInt(rect.xMin()), 0, width);
    const int y0 = std::clamp(Mathf::RoundToInt(rect.yMin()), 0, height);
    const int x1 = std::clamp(Mathf::RoundToInt(rect.xMax()), x0, width);
    const int y1 = std::clamp(Mathf::RoundToInt(rect.yMax()), y0, height);
    std::vector<Color32> pixels(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0),
                                Color32{0, 0, 0, 0});
    if (!framebuffer || pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are written back to back without padding, which the tightly packed vector relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows come bottom first, as the model keeps them.
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

void GlRenderBackend::EndFrame()
{
    // The order matters: samples are resolved into the screen copy first, the grade is applied
    // next, and only then is the picture copied to the window.
    ResolveScreen();
    ApplyGrade();
    const TargetCopy& screen = cache->Screen(screenWidth, screenHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const int outWidth = window ? window->width() : screen.width;
    const int outHeight = window ? window->height() : screen.height;
    // The scissor would also cut the framebuffer copy below.
    glDisable(GL_SCISSOR_TEST);
    // Equal sizes copy pixel for pixel; when the window's size differs from the frame's, the
    // picture is scaled with smoothing.
    glBlitFramebuffer(0, 0, screen.width, screen.height, 0, 0, outWidth, outHeight, GL_COLOR_BUFFER_BIT,
                      screen.width == outWidth && screen.height == outHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (window) window->SwapBuffers();
    text->EndFrame();
    // Published only once the frame is complete, so readers never see half-counted numbers.
    finishedStats = building;
}

// OpenGL 4.3 has compute shaders (level 50), 4.0 tessellation (46); the 3.3 core profile the game needs has
// geometry shaders (45).
int GlRenderBackend::graphicsShaderLevel() const
{
    const int version = epoxy_gl_version();
    if (version >= 43) return 50;
    if (version >= 40) return 46;
    return 45;
}

bool GlRenderBackend::supportsAstc4x4() const
{
    return epoxy_has_gl_extension("GL_KHR_texture_compression_astc_ldr");
}

}  // namespace gl

// Returns null with the reason in whyNot when Start fails, and the partly built backend is
// destroyed on the way out. The backend keeps the window's address, so the window must outlive it.
std::unique_ptr<RenderBackend> MakeGlRenderBackend(Window& window, std::string& whyNot, std::string fontsFolder)
{
    auto backend = std::make_unique<gl::GlRenderBackend>(&window, std::move(fontsFolder));
    if (!backend->Start(whyNot)) return nullptr;
    return backend;
}
