/*
 * Each call of ParseDisplayOption looks at one argument and answers in two parts: whether it was a
 * display option, and what was wrong with it. A bad value is therefore still taken, with an error,
 * while a foreign argument comes back untaken for the caller to handle. An option's field is
 * written only once its value has passed its checks.
 */
#include "DisplayOptions.h"

#include <charconv>

namespace {

std::optional<long> WholeNumber(const std::string& text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what refuses
    // "12px"; empty text fails through the error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "1280x720": both sides whole numbers of at least 1 pixel.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    const auto w = WholeNumber(text.substr(0, cross));
    const auto h = WholeNumber(text.substr(cross + 1));
    // The limits are checked on the long values, so the casts to int below cannot lose anything.
    // "1280x720x2" fails because its second half, "720x2", is no whole number.
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

DisplayOptionParse ParseDisplayOption(const std::vector<std::string>& arguments, std::size_t& index,
                                      DisplayOptions& options)
{
    const std::string& argument = arguments[index];
    if (argument == "--fullscreen") {
        options.fullScreen = true;
        return {true, {}};
    }
    if (argument == "--no-vsync") {
        options.vSync = false;
        return {true, {}};
    }
    // Foreign arguments leave before the value check, or one standing last would be reported as
    // lacking a value.
    if (argument != "--window" && argument != "--screenshot" && argument != "--at-frame" && argument != "--notch") {
        return {};
    }
    if (index + 1 >= arguments.size()) return {true, argument + " needs a value"};
    // argument is a reference to the earlier element, so it still names the option after index
    // moves on to the value.
    const std::string& value = arguments[++index];
    if (argument == "--window") {
        if (!ParseSize(value, options.windowWidth, options.windowHeight)) {
            return {true, "--window takes WIDTHxHEIGHT in pixels, such as 1280x720, not '" + value + "'"};
        }
    } else if (argument == "--screenshot") {
        if (value.empty()) return {true, "--screenshot needs a file name"};
        options.screenshotPath = value;
    } else if (argument == "--at-frame") {
        const auto frame = WholeNumber(value);
        if (!frame || *frame < 1) return {true, "--at-frame takes a frame number >= 1, not '" + value + "'"};
        options.screenshotFrame = *frame;
    } else {
        const auto pixels = WholeNumber(value);
        if (!pixels || *pixels < 0) return {true, "--notch takes a width in pixels >= 0, not '" + value + "'"};
        options.notchPixels = static_cast<float>(*pixels);
    }
    return {true, {}};
}

std::string CheckDisplayOptions(const DisplayOptions& options, bool atFrameGiven)
{
    // The flag is needed because screenshotFrame defaults to 1, so its value cannot show whether
    // the option was given.
    if (atFrameGiven && options.screenshotPath.empty()) return "--at-frame needs --screenshot FILE";
    return {};
}

std::string DisplayUsageText()
{
    // The defaults named here are written by hand and must follow those in DisplayOptions.
    return "  --window WxH        open the window at this size in pixels (default 1280x720)\n"
           "  --fullscreen        open the window full screen\n"
           "  --no-vsync          do not wait for the display's refresh\n"
           "  --notch PX          lay the interface out around a simulated notch of PX pixels\n"
           "  --screenshot FILE   write a frame as a PNG to FILE, then quit\n"
           "  --at-frame N        the frame --screenshot writes (default 1)\n";
}
