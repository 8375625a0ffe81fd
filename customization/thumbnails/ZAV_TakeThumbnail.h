// A capture device for miniatures on a camera: the camera draws into an off-screen 2:1 target, the
// post-processing step shrinks and softens the picture through the blur program (down by 2^BaseDownSample,
// then NumPasses levels down and up again) and writes it into a render texture of the requested width and half
// that height; the texture goes to the requester's callback at the next post-render step after it was written.
// One capture is pending at a time. Every capture texture stays in TextureBuffer, owned here, until freed.
//
// Without a blur shader the picture is copied straight into the capture texture, so miniatures still arrive.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/render_texture.h"

class Camera;
class Material;
class Shader;
class Transform;

class ZAV_TakeThumbnail : public Component {
public:
    using Callback = std::function<void(std::shared_ptr<RenderTexture>)>;

    static constexpr const char* kBlurShaderName = "Hidden/ThumbnailBlur";

    Camera* GetCamera();
    // The off-screen target of width x width/2 named after the object + "_MRT"; kept when already there.
    void InitRenderProperties(int width, int height);
    void SetupCameraPosition(const Transform& pose);
    void EndRenderProperties();
    // False while a capture is pending, and for a request without a callback (it could never be delivered).
    bool TakeScreenshot(Callback callback, int width, int height, RenderTextureFormat format, int carIndex);
    std::shared_ptr<RenderTexture> AddBuffer(int width, int height, RenderTextureFormat format);
    bool RenderReady() const;
    int GetTextureCount() const { return static_cast<int>(TextureBuffer.size()); }
    void FreeRenderTexture(const std::shared_ptr<RenderTexture>& texture);
    void FreeAllExceptLast();
    void BlurPass(const RenderTexture& source, std::shared_ptr<RenderTexture>& target, int pass, int level);
    // Switches the camera on (unless it already draws) or off.
    void SetCameraEnabled(bool enabled);

    std::shared_ptr<Shader> BlurShader;
    int BaseDownSample = 3;
    int NumPasses = 2;
    float Offset = 1.0f;

    int counterBuffer = 0;
    int _blurPassCounter = 0;
    std::vector<std::shared_ptr<RenderTexture>> TextureBuffer;   // oldest first
    std::shared_ptr<RenderTexture> TargetTexture;
    Callback LastCallback;
    std::shared_ptr<Material> BlurMaterial;

protected:
    void Start() override;
    void OnDisable() override;
    void OnPostRender() override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

private:
    std::shared_ptr<RenderTexture> WorkTexture(int width, int height, RenderTextureFormat format, std::string name);
    void Release(std::shared_ptr<RenderTexture>& texture);

    Ref<Camera> cam;
    bool targetWritten = false;   // the pending capture texture has received its picture
};
