// PNG through libpng's simplified API, which reports errors in the image struct instead of jumping.
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "platform/png.h"

namespace {

// libpng's rows run top-down; ours run upwards.
std::vector<std::uint8_t> FlipRows(std::span<const Color32> pixels, int width, int height, int channels)
{
    // Callers check the size with SizeMatches first; nothing here guards the reads below. A 2x3
    // image at 3 channels takes 18 bytes, packed with no padding between rows.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                    static_cast<std::size_t>(channels));
    for (int y = 0; y < height; ++y) {
        // Output row y comes from source row height - 1 - y. In a 2x3 image, y = 0 reads from
        // pixel 4 (the top row) and writes at byte 0, while y = 2 reads from pixel 0 and writes at
        // byte 12.
        const Color32* row = pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
        std::uint8_t* out = bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width * channels);
        for (int x = 0; x < width; ++x) {
            *out++ = row[x].r;
            *out++ = row[x].g;
            *out++ = row[x].b;
            if (channels == 4) *out++ = row[x].a;
        }
    }
    return bytes;
}

// The sign checks must come before the product: cast to an unsigned size, -2 times -3 wraps round
// to 6 and would match a span of six pixels.
bool SizeMatches(int width, int height, std::span<const Color32> pixels)
{
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

png_image WriteHeader(int width, int height, bool keepAlpha)
{
    // Zeroing matters as much as the fields set below, since libpng expects the opaque pointer to
    // be null and checks the version before it does any work.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    return image;
}

// Takes a started read to RGBA pixels, rows upwards; `where` names the source in the error.
PngImage FinishRead(png_image& image, const std::string& where)
{
    PngImage result;
    // The format must be set before PNG_IMAGE_SIZE, which takes the channel count from it: a 3x2
    // image needs 24 bytes. Files without alpha come out with alpha 255.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which the indexing below relies on. On failure
    // the result keeps zero dimensions and no pixels, only the error.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        result.error = "cannot read " + where + ": " + image.message;
        png_image_free(&image);
        return result;
    }
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
    for (int y = 0; y < result.height; ++y) {
        const std::uint8_t* row = bytes.data() + static_cast<std::size_t>(result.height - 1 - y) *
                                                     static_cast<std::size_t>(result.width) * 4;
        for (int x = 0; x < result.width; ++x) {
            result.pixels[static_cast<std::size_t>(y * result.width + x)] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                                                                             row[x * 4 + 3]};
        }
    }
    return result;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels, bool keepAlpha)
{
    if (!SizeMatches(width, height, pixels)) return {};
    const std::vector<std::uint8_t> rows = FlipRows(pixels, width, height, keepAlpha ? 4 : 3);
    png_image image = WriteHeader(width, height, keepAlpha);
    png_alloc_size_t size = 0;
    // The first pass has a null buffer and only measures: libpng puts the byte count in size. The
    // second pass then fills a buffer of that length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rows.data(), 0, nullptr)) return {};
    // The second pass sets size to the bytes it really wrote, so the buffer is cut to that.
    bytes.resize(size);
    return bytes;
}

PngImage DecodePng(std::span<const std::uint8_t> bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // The empty check comes first, so libpng is not called for an empty span, and the error text
    // below uses its own wording because image.message has not been filled in.
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        PngImage result;
        result.error = std::string("cannot read PNG bytes: ") + (bytes.empty() ? "there are none" : image.message);
        return result;
    }
    return FinishRead(image, "PNG bytes");
}

std::string WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels, bool keepAlpha)
{
    if (!SizeMatches(width, height, pixels)) {
        return "cannot write " + path + ": " + std::to_string(pixels.size()) + " pixels do not make a " +
               std::to_string(width) + "x" + std::to_string(height) + " image";
    }
    const int channels = keepAlpha ? 4 : 3;
    const std::vector<std::uint8_t> bytes = FlipRows(pixels, width, height, channels);
    png_image image = WriteHeader(width, height, keepAlpha);
    // The temporary file sits in the same directory as path, so the rename below stays within one
    // file system. A leftover from an earlier run is truncated by the "wb" mode.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return "cannot write " + path + ": the file " + temporary + " cannot be created";
    const bool written = png_image_write_to_stdio(&image, file, 0, bytes.data(), 0, nullptr) != 0;
    const std::string cause = image.message;
    png_image_free(&image);
    // Buffered data may meet a full disk only at the flush or the close, so both results count.
    // Each runs in its own statement, so the file is closed even when an earlier step failed, and
    // it is closed before being removed or renamed.
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !flushed || !closed) {
        std::filesystem::remove(temporary, error);
        return "cannot write " + path + ": " + (written ? std::string("the disk refused the data") : cause);
    }
    // Only a completely written file gets this far; the rename replaces whatever is at path.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot write " + path + ": " + error.message();
    }
    return {};
}

PngImage ReadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        PngImage result;
        result.error = "cannot read " + path + ": " + image.message;
        return result;
    }
    return FinishRead(image, path);
}
