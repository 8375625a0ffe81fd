// The one picture file photo mode and the garage's free camera share: "torvane_screenshot.png" in the cache
// folder, replaced by each new picture.
#pragma once

#include <string>

class Texture2D;

inline constexpr const char* kScreenshotFile = "torvane_screenshot.png";

// Writes the picture and gives its path; a picture that cannot be written leaves a breadcrumb naming `who` and
// gives an empty path, so the caller goes on without a file to share.
std::string WriteScreenshotFile(const Texture2D& shot, const std::string& who);
