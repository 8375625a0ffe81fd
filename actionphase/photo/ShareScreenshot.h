// A button's way to share the screen as it is: the frame is written to "photoMode.png" in the persistent-data
// folder and, once the file can be opened, handed to the share sheet with the fixed texts below.
//
// The share waits frame by frame for the file; a picture that could not be written leaves a breadcrumb and
// ends the wait, so nothing is shared and no routine is left waiting for a file that will never come.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/routine.h"

class ShareScreenshot : public Component {
public:
    static constexpr const char* kFileName = "photoMode.png";
    static constexpr const char* kSubject = "ejemplo Subject";
    static constexpr const char* kText = "ejemplo Texto";
    static constexpr const char* kTitle = "ejemplo Title";

    void TakeScreenshotAndShareIt();
    static std::string GetImagePath();
    // True when the file is missing or cannot be read for an input/output fault; false when it opens. Any other
    // failure to open it is thrown as std::system_error.
    static bool IsFileUnavailable(const std::string& path);

private:
    Routine CaptureAndShare();
};
