#include "Screenshot.h"

#include "platform/png.h"
#include "platform/rendering.h"

FrameScreenshot::FrameScreenshot(Engine& engine, std::string file, long frameNumber)
    : owner(engine), path(std::move(file)), frame(frameNumber)
{
}

void FrameScreenshot::OnInputUpdate()
{
    if (requested || owner.time().frameCount() < frame) return;
    RenderWorld* world = RenderWorld::Of(owner);
    if (!world) return;
    requested = true;
    world->CaptureScreen([this](std::shared_ptr<Texture2D> shot) {
        const std::string error = WritePng(path, shot->width(), shot->height(), shot->GetPixels32());
        if (!error.empty()) {
            owner.log().Error("Screenshot: " + error);
            owner.Quit(kWriteFailedExitCode);
            return;
        }
        owner.log().Info("Screenshot: frame " + std::to_string(frame) + " written to " + path);
        owner.Quit(0);
    });
}
