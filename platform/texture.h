// platform/texture.h: textures with pixels kept in memory: 2-D textures and cube maps. Pixel (0, 0) is the
// bottom-left corner; rows run upwards. Pixels are 8-bit per channel; an RGB24 texture reads alpha as 1.
// Writes land in memory at once and reach the device copy on Apply.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/asset.h"
#include "platform/color.h"
#include "platform/math.h"

enum class TextureFormat { RGB24, RGBA32, ARGB32, Alpha8, ASTC_4x4 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture : public Asset {
public:
    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    Vector2 texelSize() const;
    FilterMode filterMode() const { return filter; }
    void SetFilterMode(FilterMode mode) { filter = mode; }
    TextureWrapMode wrapMode() const { return wrap; }
    void SetWrapMode(TextureWrapMode mode) { wrap = mode; }
    int anisoLevel() const { return aniso; }
    void SetAnisoLevel(int level) { aniso = level; }

protected:
    Texture(int width, int height);
    Texture(const Texture&) = default;
    void Resize(int width, int height);

private:
    int pixelWidth;
    int pixelHeight;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    int aniso = 1;
};

class Texture2D final : public Texture {
public:
    // Sizes below 1 become 1. New pixels are clear (0, 0, 0, 0).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    // A copy holds the pixels, also those promised to the original and not yet needed.
    Texture2D(const Texture2D& other);
    ~Texture2D() override;
    static std::shared_ptr<Texture2D> Solid(Color color, int width = 4, int height = 4);
    // A readable RGBA32 texture from the bytes of a PNG file; none when the bytes do not decode.
    static std::shared_ptr<Texture2D> FromPNG(std::span<const std::uint8_t> bytes);

    // The pixels as the bytes of a PNG file (RGB for an RGB24 texture, else RGBA).
    std::vector<std::uint8_t> EncodeToPNG() const;

    TextureFormat format() const { return pixelFormat; }
    int mipmapCount() const { return mipCount; }
    bool isReadable() const { return readable; }

    // Out-of-range coordinates clamp to the edge.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, Color color);
    void SetPixel32(int x, int y, Color32 color);
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const
    {
        TakeLaterPixels();
        return pixels;
    }
    // A list of the wrong length is refused (false).
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels32(std::span<const Color32> colors);
    // A block of width x height pixels at (x, y), rows upwards; false and nothing written when out of range.
    bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> colors);
    void Fill(Color color);
    // Sends the pixels to the device copy; afterwards the texture may drop its memory copy.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    bool Reinitialize(int width, int height);
    // As SetPixels32(source()) followed by Apply(false), except that `source` is asked only when the pixels are
    // first read, written, applied or drawn. For pictures painted by code: `source` gives the same width x height
    // pixels whenever it is asked, and may be asked from any thread.
    void SetPixelsWhenNeeded(std::function<const std::vector<Color32>&()> source);

    // The pixels as the device copy last received them (what a draw samples).
    std::span<const Color32> appliedPixels() const
    {
        TakeLaterPixels();
        return uploaded;
    }

private:
    struct LaterPixels;
    std::size_t Index(int x, int y) const;
    Color32 Stored(Color32 color) const;
    // Stores and applies the pixels SetPixelsWhenNeeded promised, the first time anything needs them.
    void TakeLaterPixels() const
    {
        if (later) TakeLaterPixelsNow();
    }
    void TakeLaterPixelsNow() const;

    TextureFormat pixelFormat;
    int mipCount;
    bool readable = true;
    // Mutable for the pixels that SetPixelsWhenNeeded promised, which a first read stores.
    mutable std::vector<Color32> pixels;
    mutable std::vector<Color32> uploaded;
    std::unique_ptr<LaterPixels> later;
};

enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

class Cubemap final : public Texture {
public:
    explicit Cubemap(int size, TextureFormat format = TextureFormat::RGBA32);

    TextureFormat format() const { return pixelFormat; }
    Color GetPixel(CubemapFace face, int x, int y) const;
    void SetPixel(CubemapFace face, int x, int y, Color color);
    void Apply() { MarkChanged(); }

private:
    TextureFormat pixelFormat;
    std::array<std::vector<Color32>, 6> faces;
};
