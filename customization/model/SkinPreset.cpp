/*
 * Keeps a skin's miniature in memory and mirrors it to a PNG file. Setting a miniature reads the
 * pixels back from the renderer and writes them out; asking for one uses memory first and then the
 * file. Both go through skinsPath, whose empty result turns the disk side off.
 */
#include "customization/model/SkinPreset.h"

#include <algorithm>
#include <stdexcept>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/render_texture.h"
#include "platform/rendering.h"
#include "platform/texture.h"

namespace Customization {
namespace {
// Inclusive: an id of 64 characters still passes, one of 65 does not.
constexpr std::size_t kMaxFileIdLength = 64;

RenderWorld* World()
{
    Engine* engine = GameHost::TryEngine();
    return engine ? RenderWorld::Of(*engine) : nullptr;
}

// Without an engine the line is dropped.
void LogError(const std::string& line)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Error(line);
}

// The render texture's pixels, read through the active target; empty without a renderer.
std::vector<Color32> ReadBack(RenderWorld& world, const std::shared_ptr<RenderTexture>& texture)
{
    Texture2D pixels(texture->width(), texture->height(), TextureFormat::RGBA32, false);
    world.SetActiveRenderTexture(texture);
    const bool read = world.ReadPixels(pixels, Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                                    static_cast<float>(texture->height())), 0, 0);
    return read ? pixels.GetPixels32() : std::vector<Color32>{};
}
}  // namespace

// Dots and slashes are refused, so an id cannot lead out of the miniatures folder: GT_01 passes,
// ../GT does not.
bool SkinPreset::IsFileSafeId(const std::string& id)
{
    if (id.empty() || id.size() > kMaxFileIdLength) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string SkinPreset::skinsPath() const
{
    const FileSystem* files = GameHost::files();
    if (!files || !IsFileSafeId(ID)) return {};
    // The folder setting brings its own leading slash, so ID GT_01 gives the data folder followed
    // by /SkinsThumbs/GT_01.png.
    return files->persistentDataFolder() + skinsFolder + "/" + ID + ".png";
}

void SkinPreset::SetThumbnail(std::shared_ptr<RenderTexture> texture)
{
    _thumb = std::move(texture);
    const std::string path = skinsPath();
    RenderWorld* world = World();
    // The texture is already kept at this point, so leaving here costs only the file. A null
    // texture clears the kept one and leaves an existing file alone.
    if (!_thumb || path.empty() || !world) return;
    const std::vector<Color32> pixels = ReadBack(*world, _thumb);
    if (pixels.empty()) return;
    const FileResult folder = Files::CreateDirectory(GameHost::files()->persistentDataFolder() + skinsFolder);
    const std::string error = folder.ok() ? WritePng(path, _thumb->width(), _thumb->height(), pixels, true) : folder.error;
    if (error.empty()) return;
    LogError("Skin thumbnail of " + ID + " kept in memory: " + error);
    ManagerErrors::Notify(std::runtime_error("cannot write the skin miniature " + path + ": " + error), "SkinPreset");
}

std::shared_ptr<RenderTexture> SkinPreset::thumbnail()
{
    if (_thumb) return _thumb;
    const std::string path = skinsPath();
    RenderWorld* world = World();
    if (path.empty() || !world || !Files::Exists(path)) return nullptr;
    const PngImage image = ReadPng(path);
    // Halving a side of 1 would give a target of size 0.
    if (!image.error.empty() || image.width < 2 || image.height < 2) return nullptr;
    Texture2D decoded(image.width, image.height, TextureFormat::RGBA32, false);
    decoded.SetPixels32(image.pixels);
    decoded.Apply();
    // Integer division: a 512 by 256 file becomes 256 by 128, and an odd side of 5 becomes 2.
    auto half = std::make_shared<RenderTexture>(image.width / 2, image.height / 2, 0);
    half->Create();
    world->Blit(decoded, half.get());
    world->SetActiveRenderTexture(half);
    _thumb = std::move(half);
    return _thumb;
}

// Memory and file go together; with the file left, the next thumbnail call would bring the old
// picture back.
void SkinPreset::ResetThumnail()
{
    _thumb.reset();
    const std::string path = skinsPath();
    if (!path.empty()) Files::Delete(path);
}
}  // namespace Customization
