// --screenshot FILE --at-frame N: captures frame N of the screen (after its end-of-frame routines), writes it as
// a PNG and quits with exit code 0; a file that cannot be written is reported and quits with exit code 4, and a
// windowed run whose --seconds end before frame N is reported and ends with exit code 2 (a headless run's is
// refused with the arguments). The
// picture is what the window shows, at the window's size: a frame the quality profile draws smaller is scaled up
// as the window scales it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/engine.h"

class Texture2D;

class Window;

// `pixels` (rows from the bottom up) of a width x height picture, resampled bilinearly to toWidth x toHeight.
std::vector<Color32> ResizedPixels(std::span<const Color32> pixels, int width, int height, int toWidth, int toHeight);

class FrameScreenshot final : public EngineSystem {
public:
    static constexpr int kWriteFailedExitCode = 4;
    static constexpr int kFrameNotReachedExitCode = 2;

    // Without a window the picture keeps the screen's size.
    FrameScreenshot(Engine& engine, std::string path, long frame, const Window* window = nullptr);
    void OnInputUpdate() override;
    // At the end of a run that stopped at its limit: a frame never reached is an error, not a quiet success.
    void ReportWhenNotTaken();

private:
    void Write(const Texture2D& shot);

    Engine& owner;
    const Window* window;
    std::string path;
    long frame;
    bool requested = false;
};
