// The command-line options of the windowed game: window shape, vertical sync, a simulated notch and a screenshot
// of one frame. Parsed by ParseAppOptions through ParseDisplayOption.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct DisplayOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullScreen = false;
    bool vSync = true;
    float notchPixels = 0.0f;
    std::string screenshotPath;   // empty: no screenshot
    long screenshotFrame = 1;     // the frame (counted from 1) the screenshot shows; the game quits after it
};

struct DisplayOptionParse {
    bool taken = false;   // the argument was a display option (with its value, if it takes one)
    std::string error;
};

// Reads arguments[index] (and its value, moving index past it) when it is a display option.
DisplayOptionParse ParseDisplayOption(const std::vector<std::string>& arguments, std::size_t& index,
                                      DisplayOptions& options);
// Checks the options together (a frame without a screenshot, ...); empty when they are fine.
std::string CheckDisplayOptions(const DisplayOptions& options, bool atFrameGiven);
std::string DisplayUsageText();
