/*
 * Asks the render world for one capture once the wanted frame is reached, and finishes in the
 * callback: scale to the window, write the file, quit. The quit's exit code carries the result, so
 * a caller need not look at the log. One flag guards against a second capture and also tells the
 * end of the run whether one was asked for.
 */
#include "Screenshot.h"

#include "platform/png.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "platform/window.h"

std::vector<Color32> ResizedPixels(std::span<const Color32> pixels, int width, int height, int toWidth, int toHeight)
{
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0) return {};
    // The sampling below indexes without a check, so a size that does not fit gives an empty
    // picture.
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return {};
    std::vector<Color32> out(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight));
    const auto at = [&](int x, int y) -> Color { return pixels[static_cast<std::size_t>(y * width + x)]; };
    for (int y = 0; y < toHeight; ++y) {
        // Pixel centres are mapped, not edges. From 2 rows to 4, row 0 gives 0.5 * 2 / 4 - 0.5 =
        // -0.25, clamped to 0, and row 1 gives 0.25, a quarter of the way from source row 0 to row
        // 1. The clamp here and the Min below keep both rows inside the picture.
        const float sy = Mathf::Clamp((static_cast<float>(y) + 0.5f) * height / toHeight - 0.5f, 0.0f, height - 1.0f);
        const int y0 = static_cast<int>(sy), y1 = Mathf::Min(y0 + 1, height - 1);
        for (int x = 0; x < toWidth; ++x) {
            const float sx = Mathf::Clamp((static_cast<float>(x) + 0.5f) * width / toWidth - 0.5f, 0.0f, width - 1.0f);
            const int x0 = static_cast<int>(sx), x1 = Mathf::Min(x0 + 1, width - 1);
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            const Color bottom = at(x0, y0) * (1.0f - fx) + at(x1, y0) * fx;
            const Color top = at(x0, y1) * (1.0f - fx) + at(x1, y1) * fx;
            out[static_cast<std::size_t>(y * toWidth + x)] = bottom * (1.0f - fy) + top * fy;
        }
    }
    return out;
}

FrameScreenshot::FrameScreenshot(Engine& engine, std::string file, long frameNumber, const Window* shownIn)
    : owner(engine), window(shownIn), path(std::move(file)), frame(frameNumber)
{
}

void FrameScreenshot::OnInputUpdate()
{
    // At or after the frame, not exactly on it, so a render world that is missing then gets
    // another chance on the next update.
    if (requested || owner.time().frameCount() < frame) return;
    RenderWorld* world = RenderWorld::Of(owner);
    if (!world) return;
    requested = true;
    // The callback uses this object, which must therefore outlive the capture.
    world->CaptureScreen([this](std::shared_ptr<Texture2D> shot) { Write(*shot); });
}

void FrameScreenshot::Write(const Texture2D& shot)
{
    int width = shot.width(), height = shot.height();
    std::vector<Color32> pixels = shot.GetPixels32();
    // A window without a size leaves the picture at the capture's own size.
    if (window && window->width() > 0 && window->height() > 0 && (window->width() != width || window->height() != height)) {
        pixels = ResizedPixels(pixels, width, height, window->width(), window->height());
        width = window->width();
        height = window->height();
    }
    const std::string error = WritePng(path, width, height, pixels);
    if (!error.empty()) {
        owner.log().Error("Screenshot: " + error);
        owner.Quit(kWriteFailedExitCode);
        return;
    }
    owner.log().Info("Screenshot: frame " + std::to_string(frame) + " written to " + path);
    owner.Quit(0);
}

void FrameScreenshot::ReportWhenNotTaken()
{
    if (requested) return;
    owner.log().Error("Screenshot: the run ended after frame " + std::to_string(owner.time().frameCount()) +
                      ", before frame " + std::to_string(frame) + " (--at-frame); nothing was written to " + path);
    // Call this before EndRun, which takes the run's exit code from the engine.
    owner.Quit(kFrameNotReachedExitCode);
}
