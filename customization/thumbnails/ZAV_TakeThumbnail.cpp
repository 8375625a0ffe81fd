/*
 * Turns one camera rendering into one capture texture, in three steps that share TargetTexture,
 * targetWritten and LastCallback. TakeScreenshot sets up the request, OnRenderImage fills the
 * texture, and OnPostRender hands it over and clears the request. A set TargetTexture is what
 * marks a capture as pending. The camera's target and the blur's work textures are borrowed from
 * the render world and must go back to it, while capture textures are allocated separately.
 */
#include "customization/thumbnails/ZAV_TakeThumbnail.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/rendering.h"
#include "platform/transform.h"

namespace {
constexpr int kTargetDepthBits = 16;
constexpr float kThumbnailAspect = 2.0f;
constexpr int kBlurDown = 0;
constexpr int kBlurUp = 1;
}  // namespace

Camera* ZAV_TakeThumbnail::GetCamera()
{
    // Looked up on first use, so the other methods also work before Start has run.
    if (!cam) cam = GetComponent<Camera>();
    return cam.get();
}

void ZAV_TakeThumbnail::Start()
{
    GetCamera();
    // BlurShader has to be assigned before Start; set later, it creates no material and
    // OnRenderImage keeps copying without blur.
    if (BlurShader) BlurMaterial = std::make_shared<Material>(BlurShader);
}

void ZAV_TakeThumbnail::OnDisable()
{
    EndRenderProperties();
}

void ZAV_TakeThumbnail::InitRenderProperties(int width, int height)
{
    (void)height;   // the target is always 2:1
    Camera* camera = GetCamera();
    RenderWorld* world = RenderWorld::Of(engine());
    // A width of 1 would give a height of 1 / 2 = 0.
    if (!camera || !world || width <= 1) return;
    const std::string name = gameObject().name() + "_MRT";
    // The name alone marks the target as present, not its size: after a call with 256, a call with
    // 615 keeps the 256 x 128 target until EndRenderProperties has run.
    if (camera->targetTexture() && camera->targetTexture()->name() == name) return;
    std::shared_ptr<RenderTexture> target = world->GetTemporary(width, width / 2, kTargetDepthBits);
    target->SetName(name);
    camera->SetTargetTexture(std::move(target));
    camera->SetAspect(kThumbnailAspect);
}

void ZAV_TakeThumbnail::SetupCameraPosition(const Transform& pose)
{
    Camera* camera = GetCamera();
    if (!camera) return;
    camera->transform().SetPositionAndRotation(pose.position(), pose.rotation());
    camera->SetAspect(kThumbnailAspect);
}

void ZAV_TakeThumbnail::EndRenderProperties()
{
    Camera* camera = GetCamera();
    if (!camera || !camera->targetTexture()) return;
    // The target is returned before the camera drops its reference, because the camera is where
    // this class keeps it.
    if (RenderWorld* world = RenderWorld::Of(engine())) world->ReleaseTemporary(camera->targetTexture());
    camera->SetTargetTexture(nullptr);
}

void ZAV_TakeThumbnail::SetCameraEnabled(bool enabled)
{
    Camera* camera = GetCamera();
    if (!camera) return;
    if (enabled && camera->isActiveAndEnabled()) return;
    camera->SetEnabled(enabled);
}

bool ZAV_TakeThumbnail::TakeScreenshot(Callback callback, int width, int height, RenderTextureFormat format,
                                       int carIndex)
{
    (void)height;   // captures are always width x width/2
    (void)carIndex;
    if (TargetTexture || !callback || width <= 1) return false;
    // The capture depends on the camera's render callbacks, so the camera must be drawing for the
    // request to finish.
    SetCameraEnabled(true);
    TargetTexture = AddBuffer(width, width / 2, format);
    targetWritten = false;
    LastCallback = std::move(callback);
    return true;
}

// Capture textures live as long as their receivers keep them, so they do not come from the frame pool.
std::shared_ptr<RenderTexture> ZAV_TakeThumbnail::AddBuffer(int width, int height, RenderTextureFormat format)
{
    // No depth buffer is needed, since the picture arrives by a blit and no scene is drawn into
    // this texture.
    auto texture = std::make_shared<RenderTexture>(width, height, 0, format);
    texture->SetName(gameObject().name() + "_RenderTexture_AddBuffer_Function_Temporary_" +
                     std::to_string(counterBuffer++));
    texture->SetFilterMode(FilterMode::Trilinear);
    TextureBuffer.push_back(texture);
    return texture;
}

bool ZAV_TakeThumbnail::RenderReady() const
{
    return TargetTexture && targetWritten && TargetTexture->IsCreated();
}

void ZAV_TakeThumbnail::FreeRenderTexture(const std::shared_ptr<RenderTexture>& texture)
{
    const auto found = std::find(TextureBuffer.begin(), TextureBuffer.end(), texture);
    if (!texture || found == TextureBuffer.end()) return;
    // Releases the shared object itself, so call this once no receiver still shows the texture.
    texture->Release();
    TextureBuffer.erase(found);
}

void ZAV_TakeThumbnail::FreeAllExceptLast()
{
    if (TextureBuffer.size() <= 1) return;
    // The newest entry is spared; it is the one a pending capture writes into, unless AddBuffer
    // was called separately since.
    for (std::size_t i = 0; i + 1 < TextureBuffer.size(); ++i) TextureBuffer[i]->Release();
    TextureBuffer.erase(TextureBuffer.begin(), TextureBuffer.end() - 1);
}

std::shared_ptr<RenderTexture> ZAV_TakeThumbnail::WorkTexture(int width, int height, RenderTextureFormat format,
                                                              std::string name)
{
    RenderWorld& world = *RenderWorld::Of(engine());
    // Shifting a small source can reach 0, as in 16 >> 5, hence the minimum of 1.
    std::shared_ptr<RenderTexture> texture = world.GetTemporary(std::max(1, width), std::max(1, height), 0, format);
    texture->SetName(std::move(name));
    texture->SetFilterMode(FilterMode::Bilinear);
    return texture;
}

void ZAV_TakeThumbnail::Release(std::shared_ptr<RenderTexture>& texture)
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->ReleaseTemporary(texture);
    texture.reset();
}

void ZAV_TakeThumbnail::BlurPass(const RenderTexture& source, std::shared_ptr<RenderTexture>& target, int pass, int level)
{
    level = std::min(level, NumPasses);
    // The size derives from the source rather than from the previous step, so a level has the same
    // size on the way down and up.
    const int shift = level + BaseDownSample;
    std::shared_ptr<RenderTexture> next =
        WorkTexture(source.width() >> shift, source.height() >> shift, source.format(),
                    "RenderTexture_AddBuffer_Temporary_" + std::to_string(_blurPassCounter++));
    // The old target is read here and can be released only afterwards; the caller's pointer then
    // moves on to the new texture.
    RenderWorld::Of(engine())->Blit(*target, next.get(), BlurMaterial.get(), pass);
    Release(target);
    target = std::move(next);
}

// The camera's own output stays unwritten: the picture only goes into the capture texture.
void ZAV_TakeThumbnail::OnRenderImage(RenderTexture& source, RenderTexture& destination)
{
    (void)destination;
    RenderWorld* world = RenderWorld::Of(engine());
    if (!TargetTexture || !world) return;
    if (TargetTexture->IsCreated()) {
        TargetTexture->DiscardContents();
    } else {
        TargetTexture->Create();
    }
    if (!BlurMaterial) {
        world->Blit(source, TargetTexture.get());
        targetWritten = true;
        return;
    }
    // Set for each blurred picture, so a changed Offset applies from the next one.
    BlurMaterial->SetFloat("_Offset", Offset);
    std::shared_ptr<RenderTexture> work =
        WorkTexture(source.width() >> BaseDownSample, source.height() >> BaseDownSample, source.format(),
                    gameObject().name() + "_RenderTexture_AddBuffer_OnRenderImage_Temporary_" +
                        std::to_string(counterBuffer++));
    world->Blit(source, work.get());
    // With the default settings and a 256 x 128 source, work starts at 32 x 16, goes down through
    // 32 x 16 and 16 x 8, then up through 16 x 8 and 32 x 16, and is finally stretched to the
    // capture size.
    for (int level = 0; level < NumPasses; ++level) BlurPass(source, work, kBlurDown, level);
    for (int level = NumPasses - 1; level >= 0; --level) BlurPass(source, work, kBlurUp, level);
    world->Blit(*work, TargetTexture.get());
    Release(work);
    targetWritten = true;
}

void ZAV_TakeThumbnail::OnPostRender()
{
    if (!RenderReady() || !LastCallback) return;
    // The request is moved into locals and cleared before the call, so the callback can start the
    // next capture with TakeScreenshot at once; with TargetTexture still set, that would return
    // false.
    Callback callback = std::move(LastCallback);
    std::shared_ptr<RenderTexture> texture = std::move(TargetTexture);
    LastCallback = nullptr;
    TargetTexture = nullptr;
    targetWritten = false;
    callback(std::move(texture));
}
