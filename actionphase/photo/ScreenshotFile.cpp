/*
 * Saves a picture as a PNG under one fixed name in the cache folder and reports failure through an
 * empty path.
 */
#include "actionphase/photo/ScreenshotFile.h"

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/texture.h"

namespace {
std::string CacheFolder()
{
    const FileSystem* files = GameHost::files();
    // Without a file system the picture goes to the current working directory.
    return files ? files->temporaryCacheFolder() : std::string(".");
}
}  // namespace

std::string WriteScreenshotFile(const Texture2D& shot, const std::string& who)
{
    const std::string path = Files::Combine(CacheFolder(), kScreenshotFile);
    const std::string error = WritePng(path, shot.width(), shot.height(), shot.GetPixels32());
    if (error.empty()) return path;
    ManagerErrors::BreadcrumbMessage(who + ": the picture could not be written: " + error);
    return {};
}
