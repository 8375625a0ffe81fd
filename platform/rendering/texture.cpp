/*
 * Keeps the pixels of 2D textures and cube maps in memory. A Texture2D is edited in pixels, and
 * Apply copies them to uploaded and marks the texture changed. Its pixels can also come from a
 * source function that runs only when they are first needed, so the methods that read or edit them
 * call TakeLaterPixels first. Stored fits each colour to the format on the way in, which spares
 * the readers any format checks.
 */
#include "platform/texture.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/png.h"
#include "platform/rendering/color_bytes.h"

using rendering::ToColor;
using rendering::ToColor32;

Asset::~Asset() = default;

// Sizes are at least 1, so texelSize() never divides by zero and a new texture always has a pixel.
Texture::Texture(int width, int height) : pixelWidth(std::max(1, width)), pixelHeight(std::max(1, height)) {}

Vector2 Texture::texelSize() const
{
    return {1.0f / static_cast<float>(pixelWidth), 1.0f / static_cast<float>(pixelHeight)};
}

void Texture::Resize(int width, int height)
{
    // Only the size changes here. A class that holds pixels must resize them too, as Reinitialize
    // does, because indexing relies on width times height.
    pixelWidth = std::max(1, width);
    pixelHeight = std::max(1, height);
    MarkChanged();
}

namespace {

int MipCount(int width, int height)
{
    int count = 1;
    // Counts the halvings of the larger side down to 1, plus the full-size level: 256x64 gives 9,
    // and 5x3 goes 5, 2, 1 and gives 3.
    for (int size = std::max(width, height); size > 1; size /= 2) ++count;
    return count;
}

}  // namespace

// The pixel count uses width() and height(), which the base has already clamped, not the raw
// arguments. The starting colour depends on the format: opaque black for RGB24, white with zero
// alpha for Alpha8.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height),
      pixelFormat(format),
      mipCount(mipChain ? MipCount(this->width(), this->height()) : 1),
      pixels(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height()),
             Stored(Color32{0, 0, 0, 0}))
{
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::span<const std::uint8_t> bytes)
{
    const PngImage image = DecodePng(bytes);
    // A decoding error yields null, so callers must check the result.
    if (!image.error.empty()) return nullptr;
    auto texture = std::make_shared<Texture2D>(image.width, image.height, TextureFormat::RGBA32, false);
    texture->SetPixels32(image.pixels);
    texture->Apply(false);
    return texture;
}

struct Texture2D::LaterPixels {
    std::mutex guard;
    std::atomic<bool> taken{false};
    std::function<const std::vector<Color32>&()> source;
};

Texture2D::Texture2D(const Texture2D& other)
    : Texture(other), pixelFormat(other.pixelFormat), mipCount(other.mipCount), readable(other.readable)
{
    // The other texture's source is settled first, so the copy gets finished pixels and needs no
    // source or lock of its own.
    other.TakeLaterPixels();
    pixels = other.pixels;
    uploaded = other.uploaded;
}

Texture2D::~Texture2D() = default;

void Texture2D::SetPixelsWhenNeeded(std::function<const std::vector<Color32>&()> source)
{
    // An earlier source is run before it is replaced, so its pixels remain if the new one returns
    // the wrong number of colours. The new source must return a reference to a vector that is
    // still alive after the call.
    TakeLaterPixels();
    later = std::make_unique<LaterPixels>();
    later->source = std::move(source);
    MarkChanged();
}

void Texture2D::TakeLaterPixelsNow() const
{
    // This acquire pairs with the release store below: a thread that sees taken as true also sees
    // the finished pixels, without locking.
    if (later->taken.load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> lock(later->guard);
    // Another thread may have done the work while this one waited for the lock.
    if (later->taken.load(std::memory_order_relaxed)) return;
    // The source must not read this texture, because that would try to take the same lock again on
    // this thread.
    const std::vector<Color32>& colors = later->source();
    // A wrong count leaves the pixels as they were, and the source is still not asked again.
    if (colors.size() == pixels.size()) {
        for (std::size_t i = 0; i < colors.size(); ++i) pixels[i] = Stored(colors[i]);
    }
    uploaded = pixels;
    // Frees whatever the source captured, now that it will not run again.
    later->source = nullptr;
    later->taken.store(true, std::memory_order_release);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    TakeLaterPixels();
    return EncodePng(width(), height(), pixels, pixelFormat != TextureFormat::RGB24);
}

std::shared_ptr<Texture2D> Texture2D::Solid(Color color, int width, int height)
{
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    texture->Fill(color);
    texture->Apply();
    return texture;
}

std::size_t Texture2D::Index(int x, int y) const
{
    // Pixels lie row by row and coordinates clamp to the edge. At width 4 and height 4, (1, 2) is
    // 2 * 4 + 1 = 9, and (9, 2) becomes (3, 2), which is 11.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x);
}

Color32 Texture2D::Stored(Color32 color) const
{
    if (pixelFormat == TextureFormat::RGB24) color.a = 255;
    if (pixelFormat == TextureFormat::Alpha8) color.r = color.g = color.b = 255;
    return color;
}

Color Texture2D::GetPixel(int x, int y) const
{
    return ToColor(GetPixel32(x, y));
}

Color32 Texture2D::GetPixel32(int x, int y) const
{
    TakeLaterPixels();
    // Apply can drop the pixels, and then there is nothing to index.
    if (pixels.empty()) return {};
    return pixels[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    SetPixel32(x, y, ToColor32(color));
}

void Texture2D::SetPixel32(int x, int y, Color32 color)
{
    TakeLaterPixels();
    // Writes outside the texture are ignored, whereas reads clamp; clamping here would smear stray
    // writes along the edge.
    if (x < 0 || y < 0 || x >= width() || y >= height() || pixels.empty()) return;
    pixels[Index(x, y)] = Stored(color);
}

std::vector<Color> Texture2D::GetPixels() const
{
    TakeLaterPixels();
    std::vector<Color> colors;
    colors.reserve(pixels.size());
    for (const Color32& pixel : pixels) colors.push_back(ToColor(pixel));
    return colors;
}

bool Texture2D::SetPixels(std::span<const Color> colors)
{
    TakeLaterPixels();
    // The count is checked before any write, so a refused call leaves the texture unchanged.
    if (colors.size() != pixels.size()) return false;
    for (std::size_t i = 0; i < colors.size(); ++i) pixels[i] = Stored(ToColor32(colors[i]));
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors)
{
    TakeLaterPixels();
    if (colors.size() != pixels.size()) return false;
    for (std::size_t i = 0; i < colors.size(); ++i) pixels[i] = Stored(colors[i]);
    return true;
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors)
{
    TakeLaterPixels();
    // The block must fit entirely: at width 8 and x = 6, a block 2 wide is accepted and one 3 wide
    // is refused, not clipped.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width() ||
        y + blockHeight > height() || pixels.empty()) {
        return false;
    }
    if (colors.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) return false;
    for (int row = 0; row < blockHeight; ++row) {
        for (int column = 0; column < blockWidth; ++column) {
            // The source steps by the block's own width, not the texture's: row 1, column 2 of a
            // block 4 wide is colors[6].
            pixels[Index(x + column, y + row)] =
                Stored(colors[static_cast<std::size_t>(row * blockWidth + column)]);
        }
    }
    return true;
}

void Texture2D::Fill(Color color)
{
    TakeLaterPixels();
    std::fill(pixels.begin(), pixels.end(), Stored(ToColor32(color)));
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    TakeLaterPixels();
    (void)updateMipmaps;
    // Copied before the pixels may be cleared below, so uploaded keeps the image when the editable
    // copy is given up.
    uploaded = pixels;
    MarkChanged();
    if (makeNoLongerReadable) {
        readable = false;
        pixels.clear();
        pixels.shrink_to_fit();
    }
}

bool Texture2D::Reinitialize(int newWidth, int newHeight)
{
    TakeLaterPixels();
    if (!readable) return false;
    // Resizing comes first because the new buffer and mip count use the clamped size. The old
    // image is not kept, and the blank pixels reach uploaded only with the next Apply.
    Resize(newWidth, newHeight);
    pixels.assign(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), Stored(Color32{0, 0, 0, 0}));
    if (mipCount > 1) mipCount = MipCount(width(), height());
    return true;
}

Cubemap::Cubemap(int size, TextureFormat format) : Texture(size, size), pixelFormat(format)
{
    for (auto& face : faces) face.assign(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), {});
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const
{
    // Reads clamp to the face's edge and do not cross to a neighbouring face. The face itself is
    // used as an index unchecked, so it must be a valid one.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return ToColor(faces[static_cast<std::size_t>(face)][static_cast<std::size_t>(y * width() + x)]);
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    Color32 stored = ToColor32(color);
    if (pixelFormat == TextureFormat::RGB24) stored.a = 255;
    faces[static_cast<std::size_t>(face)][static_cast<std::size_t>(y * width() + x)] = stored;
}
