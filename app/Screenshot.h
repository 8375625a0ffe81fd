// --screenshot FILE --at-frame N: captures frame N of the screen (after its end-of-frame routines), writes it as
// a PNG and quits with exit code 0; a file that cannot be written is reported and quits with exit code 4.
#pragma once

#include <string>

#include "platform/engine.h"

class FrameScreenshot final : public EngineSystem {
public:
    static constexpr int kWriteFailedExitCode = 4;

    FrameScreenshot(Engine& engine, std::string path, long frame);
    void OnInputUpdate() override;

private:
    Engine& owner;
    std::string path;
    long frame;
    bool requested = false;
};
