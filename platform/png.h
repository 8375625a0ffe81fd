// platform/png.h: PNG files of 8-bit pixels, in the order textures keep them (pixel (0, 0) bottom left, rows
// upwards). Failures come back as text naming the file and the cause; nothing throws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/color.h"

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;   // width x height, rows upwards
    std::string error;             // set when the file could not be read
};

// Writes RGB (alpha dropped) or RGBA to a temporary name beside path, then renames it over path, so a failure
// never leaves half a file. Returns the error, empty on success.
std::string WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels,
                     bool keepAlpha = false);
PngImage ReadPng(const std::string& path);

// The same in memory: the bytes of a PNG file (empty when the size and pixel count disagree), and an image read
// from such bytes (error set, no pixels, for bytes that do not decode, an empty span included).
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels, bool keepAlpha = false);
PngImage DecodePng(std::span<const std::uint8_t> bytes);
