// The world's work on render targets outside a camera: the active target, read-back, blits, clears, quads,
// the temporary pool and screen captures.
#include <algorithm>

#include "platform/rendering.h"
#include "platform/rendering/temporaries.h"

// A free slot is reused only when its whole descriptor matches. The pool keeps its own reference
// while the texture is lent out, and a reused texture comes back as it was left, without a clear.
std::shared_ptr<RenderTexture> RenderWorld::Temporaries::Get(const RenderTextureDescriptor& descriptor)
{
    for (Slot& slot : slots) {
        if (slot.inUse || !(slot.texture->descriptor() == descriptor)) continue;
        slot.inUse = true;
        slot.idleFrames = 0;
        return slot.texture;
    }
    auto texture = std::make_shared<RenderTexture>(descriptor);
    texture->SetName("TempBuffer " + std::to_string(++made) + " " + std::to_string(descriptor.width) + "x" +
                     std::to_string(descriptor.height));
    texture->Create();
    slots.push_back({texture, true, 0});
    return texture;
}

// The texture stays created and in its slot, ready for the next matching Get. One that is not from
// this pool matches no slot and is ignored.
void RenderWorld::Temporaries::Release(const std::shared_ptr<RenderTexture>& texture)
{
    for (Slot& slot : slots) {
        if (slot.texture != texture) continue;
        slot.inUse = false;
        slot.idleFrames = 0;
        return;
    }
}

void RenderWorld::Temporaries::EndFrame()
{
    for (Slot& slot : slots) {
        if (!slot.inUse) ++slot.idleFrames;
    }
    // The count was raised just above, so a slot goes at the end of the first frame that takes it
    // past kTemporaryIdleFrames. Release is called explicitly because a caller may still hold a
    // reference, and erasing the slot alone would then free nothing.
    std::erase_if(slots, [](Slot& slot) {
        if (slot.inUse || slot.idleFrames <= kTemporaryIdleFrames) return false;
        slot.texture->Release();
        return true;
    });
}

std::shared_ptr<RenderTexture> RenderWorld::GetTemporary(int width, int height, int depthBits,
                                                         RenderTextureFormat format)
{
    RenderTextureDescriptor descriptor{width, height, depthBits, format};
    // The throwaway RenderTexture normalises the request in the same way as the pooled textures.
    // Asking for 20 depth bits gives 16 here; the raw 20 would never equal a slot's descriptor,
    // and every call would create a new texture.
    return temporaries->Get(RenderTexture(descriptor).descriptor());
}

void RenderWorld::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    temporaries->Release(texture);
}

int RenderWorld::temporaryCount() const
{
    return temporaries->count();
}

bool RenderWorld::ReadPixels(Texture2D& destination, const Rect& source, int destX, int destY)
{
    const RenderTexture* target = active.get();
    // With no active target the read comes from the display, so the limits are the display's.
    const int width = target ? target->width() : display.width();
    const int height = target ? target->height() : display.height();
    const int x = Mathf::RoundToInt(source.x), y = Mathf::RoundToInt(source.y);
    const int w = Mathf::RoundToInt(source.width), h = Mathf::RoundToInt(source.height);
    // Checked after rounding, as the rounded block is what gets read: a block 4 wide at x 6 needs
    // a target at least 10 wide. A failed check leaves the destination untouched.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height) {
        owner.log().Error("Trying to read pixels out of bounds: " + source.ToString() + " of a " +
                          std::to_string(width) + "x" + std::to_string(height) + " target; nothing was read");
        return false;
    }
    if (destX < 0 || destY < 0 || destX + w > destination.width() || destY + h > destination.height()) {
        owner.log().Error("ReadPixels: a " + std::to_string(w) + "x" + std::to_string(h) +
                          " block does not fit the texture at (" + std::to_string(destX) + ", " +
                          std::to_string(destY) + "); nothing was read");
        return false;
    }
    const std::vector<Color32> pixels = device->ReadPixels(target, Rect(static_cast<float>(x), static_cast<float>(y),
                                                                        static_cast<float>(w), static_cast<float>(h)));
    return destination.SetPixels32(destX, destY, w, h, pixels);
}

void RenderWorld::Blit(const Texture& source, RenderTexture* destination, const Material* material, int pass)
{
    device->Blit(source, destination, Rect{}, material, pass);
    if (destination) destination->MarkWritten();
}

void RenderWorld::Clear(bool clearDepth, bool clearColor, Color color)
{
    // While a camera is drawing, its own target takes precedence over the active one, so a clear
    // made in the middle of its pass lands where the camera draws.
    RenderTexture* target = drawingCamera ? drawingTarget : active.get();
    device->Clear(target, Rect{}, clearColor, color, clearDepth);
    if (target) target->MarkWritten();
}

void RenderWorld::DrawFullScreenQuad(const Material& material, int pass)
{
    RenderTexture* target = drawingCamera ? drawingTarget : active.get();
    device->DrawFullScreenQuad(target, material, pass);
    if (target) target->MarkWritten();
}

void RenderWorld::CaptureScreen(std::function<void(std::shared_ptr<Texture2D>)> done)
{
    // The request waits for OnEndOfFrame. While it waits, OnRender draws the overlay even if
    // nobody watches the screen, so the capture includes it.
    if (done) captures.push_back(std::move(done));
}

void RenderWorld::OnEndOfFrame()
{
    if (captures.empty()) return;
    const int width = display.width(), height = display.height();
    // One read of the display serves all the waiting requests; each still gets a texture of its
    // own, so one receiver's edits do not reach another's.
    const std::vector<Color32> pixels =
        device->ReadPixels(nullptr, Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
    // The list is emptied before the callbacks run. A callback that asks for another capture
    // queues it for the next end of frame instead of growing the list being walked.
    auto pending = std::move(captures);
    captures.clear();
    for (auto& done : pending) {
        auto shot = std::make_shared<Texture2D>(width, height, TextureFormat::RGB24, false);
        shot->SetName("Screenshot");
        shot->SetPixels32(pixels);
        shot->Apply();
        // An exception from one callback is reported, and the remaining ones still get their
        // screenshots.
        try {
            done(std::move(shot));
        } catch (...) {
            owner.ReportException(std::current_exception(), nullptr);
        }
    }
}
