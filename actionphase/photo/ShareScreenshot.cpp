/*
 * Captures the screen to a PNG and offers it to the share sheet, in a routine spread over frames.
 * The capture callback writes the file while the routine polls for it, and a flag they share ends
 * the wait when writing fails.
 */
#include "actionphase/photo/ShareScreenshot.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/rendering.h"
#include "platform/share.h"
#include "platform/texture.h"

void ShareScreenshot::TakeScreenshotAndShareIt() { StartRoutine(CaptureAndShare()); }

std::string ShareScreenshot::GetImagePath()
{
    const FileSystem* files = GameHost::files();
    return (files ? files->persistentDataFolder() : std::string(".")) + "/" + kFileName;
}

bool ShareScreenshot::IsFileUnavailable(const std::string& path)
{
    if (!Files::Exists(path)) return true;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) {
        std::fclose(file);
        return false;
    }
    // errno is read straight after the failed fopen, before another library call can change it.
    const int error = errno;
    if (error == EIO || error == ENOENT) return true;
    throw std::system_error(error, std::generic_category(), "opening " + path);
}

Routine ShareScreenshot::CaptureAndShare()
{
    RenderWorld* world = RenderWorld::Of(engine());
    if (!world) co_return;
    const std::string path = GetImagePath();
    // Held by both the callback and the routine, so it stays valid whichever of them ends first.
    auto failed = std::make_shared<bool>(false);
    world->CaptureScreen([path, failed](std::shared_ptr<Texture2D> shot) {
        const std::string error = WritePng(path, shot->width(), shot->height(), shot->GetPixels32());
        if (error.empty()) return;
        *failed = true;
        ManagerErrors::BreadcrumbMessage("Share screenshot: the picture could not be written: " + error);
    });
    co_await NextFrame{};
    while (!*failed && IsFileUnavailable(path)) co_await NextFrame{};
    // The wait also ends on a failed write, and then there is nothing to share.
    if (*failed) co_return;
    if (ShareSheet* sheet = GameHost::share()) sheet->Share({path, kSubject, kText, kTitle});
}
