/*
 * Serves skin miniatures from a map first and from PNG files second. PathOf decides whether the
 * disk is used: when it returns an empty path, Get and Set work on the map alone. Set fills the
 * map before it tries the file, so a failed write does not affect later Get calls on the same
 * store. Get adds what it decodes to the map.
 */
#include "customization/thumbnails/SkinThumbnailStore.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/files.h"
#include "platform/texture.h"

namespace {
constexpr std::size_t kLongestID = 64;

bool IsIDCharacter(char c)
{
    // Neither a dot nor a slash passes, so an id cannot name a path outside kFolder.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each 2 x 2 block of the picture becomes one pixel, its average.
std::shared_ptr<Texture2D> HalfSize(const Texture2D& full)
{
    // An odd last column or row is dropped: a 615 x 307 picture becomes 307 x 153.
    const int width = std::max(1, full.width() / 2);
    const int height = std::max(1, full.height() / 2);
    auto half = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color sum = full.GetPixel(2 * x, 2 * y) + full.GetPixel(2 * x + 1, 2 * y) +
                              full.GetPixel(2 * x, 2 * y + 1) + full.GetPixel(2 * x + 1, 2 * y + 1);
            half->SetPixel(x, y, sum * 0.25f);
        }
    }
    half->Apply(false);
    return half;
}
}  // namespace

bool SkinThumbnailStore::IsStorableID(const std::string& id)
{
    if (id.empty() || id.size() > kLongestID) return false;
    for (char c : id) {
        if (!IsIDCharacter(c)) return false;
    }
    return true;
}

std::string SkinThumbnailStore::PathOf(const std::string& id) const
{
    FileSystem* files = GameHost::files();
    if (!files || !IsStorableID(id)) return {};
    return files->persistentDataFolder() + "/" + kFolder + "/" + id + ".png";
}

std::shared_ptr<Texture> SkinThumbnailStore::Get(const std::string& id)
{
    // A texture kept by Set comes back at its full size; the halved one appears when the map has
    // no entry yet.
    if (const auto kept = memory.find(id); kept != memory.end()) return kept->second;
    const std::string path = PathOf(id);
    if (path.empty()) return nullptr;
    const std::shared_ptr<Texture2D> file = Texture2D::FromPNG(ReadBytes(path));
    if (!file) return nullptr;
    std::shared_ptr<Texture> half = HalfSize(*file);
    memory[id] = half;
    return half;
}

void SkinThumbnailStore::Set(const std::string& id, std::shared_ptr<Texture> texture, const Texture2D* pixels)
{
    if (!texture) return;
    memory[id] = std::move(texture);
    const std::string path = PathOf(id);
    // Without pixels, an older file of this id stays as it is.
    if (path.empty() || !pixels) return;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::vector<std::uint8_t> bytes = pixels->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test below also catches a write that fails this
    // late.
    out.close();
    if (out && !bytes.empty()) return;
    // Removes a partial or empty file so that a later Get does not try to decode it.
    std::filesystem::remove(path, error);
    if (writeFailureReported) return;
    writeFailureReported = true;
    ManagerErrors::Notify(std::runtime_error("cannot write the skin miniature " + path), "SkinThumbnailStore");
}
