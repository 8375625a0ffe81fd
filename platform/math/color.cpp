// Color and Color32: conversions, HSV, random colours and the html colour text.
#include "platform/color.h"

#include <array>
#include <cstdio>

#include "platform/math/fixed_text.h"
#include "platform/random.h"

namespace {

std::uint8_t ToByte(float channel)
{
    // Clamping first keeps the cast within 0 to 255, so a channel of 3.0 is stored as 255. Ties go
    // to the even number: 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(Mathf::RoundHalfToEven(Mathf::Clamp01(channel) * 255.0f));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes 3, 4, 6 or 8 digits without the leading '#'. The output is written only after every digit
// has been accepted, so a failure leaves it alone.
bool ParseHex(std::string_view digits, Color32& out)
{
    const bool isShort = digits.size() == 3 || digits.size() == 4;
    if (!isShort && digits.size() != 6 && digits.size() != 8) return false;
    // Alpha starts at 255 because the 3 and 6 digit forms never reach the fourth channel.
    std::array<int, 4> channels = {0, 0, 0, 255};
    const std::size_t width = isShort ? 1 : 2;
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        int channel = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int digit = HexDigit(digits[i * width + k]);
            if (digit < 0) return false;
            channel = channel * 16 + digit;
        }
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and 15 becomes 255.
        channels[i] = isShort ? channel * 17 : channel;   // "#F80" means "#FF8800"
    }
    out = Color32(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                  static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
    return true;
}

struct NamedColor {
    const char* name;
    const char* hex;
};

// Names must be lower case, since EqualsIgnoringCase folds only the text it is given. Each hex
// value has six digits and no '#', as ParseHex expects, so named colours are opaque.
constexpr NamedColor kNamedColors[] = {
    {"red", "FF0000"},      {"cyan", "00FFFF"},   {"blue", "0000FF"},    {"darkblue", "0000A0"},
    {"lightblue", "ADD8E6"}, {"purple", "800080"}, {"yellow", "FFFF00"},  {"lime", "00FF00"},
    {"fuchsia", "FF00FF"},  {"white", "FFFFFF"},  {"silver", "C0C0C0"},  {"grey", "808080"},
    {"gray", "808080"},     {"black", "000000"},  {"orange", "FFA500"},  {"brown", "A52A2A"},
    {"maroon", "800000"},   {"green", "008000"},  {"olive", "808000"},   {"navy", "000080"},
    {"teal", "008080"},     {"aqua", "00FFFF"},   {"magenta", "FF00FF"},
};

// Folds ASCII capitals in the first argument only; a capital letter in the second could never
// match.
bool EqualsIgnoringCase(std::string_view text, std::string_view name)
{
    if (text.size() != name.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != name[i]) return false;
    }
    return true;
}

std::string HexText(const Color32& c, bool withAlpha)
{
    // Room for eight hex digits and the terminating null.
    char text[9];
    if (withAlpha) std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    else std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

}   // namespace

float& Color::operator[](int index)
{
    if (index == 0) return r;
    if (index == 1) return g;
    if (index == 2) return b;
    if (index != 3) MathIndexOutOfRange(index, 4);
    return a;
}

// Reuses the mutable overload for its index checks. The channel is only read and returned by
// value, so the const object isn't changed.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

// Only the colour channels are converted; alpha passes through as it is.
Color Color::linear() const
{
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const
{
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

std::string Color::ToString(int decimals) const
{
    return "RGBA(" + FormatFixed(r, decimals) + ", " + FormatFixed(g, decimals) + ", " + FormatFixed(b, decimals) +
           ", " + FormatFixed(a, decimals) + ")";
}

void Color::RGBToHSV(const Color& rgb, float& hue, float& saturation, float& value)
{
    // The dominant channel picks the sextant: red around 0, green around 1/3, blue around 2/3.
    float sextant = 0.0f, dominant = rgb.r, next = rgb.g, previous = rgb.b;
    // The strict comparisons let red win any tie for the largest channel, so greys fall in the red
    // case. A green and blue tie above red goes to green, where cyan gets 2 + 1 = 3 and so hue
    // 0.5.
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        sextant = 4.0f; dominant = rgb.b; next = rgb.r; previous = rgb.g;
    } else if (rgb.g > rgb.r) {
        sextant = 2.0f; dominant = rgb.g; next = rgb.b; previous = rgb.r;
    }
    value = dominant;
    // Black has no hue or saturation, and going on would divide by zero.
    if (dominant == 0.0f) {
        hue = 0.0f;
        saturation = 0.0f;
        return;
    }
    const float spread = dominant - Mathf::Min(next, previous);
    saturation = spread / dominant;
    // A grey has no spread, so it takes the bare sextant, which is 0. For (1, 0.5, 0) the sum is
    // 0.5, giving a hue of about 0.083 after the division by six.
    hue = spread != 0.0f ? sextant + (next - previous) / spread : sextant;
    hue /= 6.0f;
    // Only the red case can go negative, when blue exceeds green: (1, 0, 0.5) gives about -0.083,
    // which wraps to 0.917.
    if (hue < 0.0f) hue += 1.0f;
}

Color Color::HSVToRGB(float hue, float saturation, float value, bool hdr)
{
    if (saturation == 0.0f) return {value, value, value, 1.0f};
    if (value == 0.0f) return black();
    // Hue wraps, so 1.25 and -0.75 both act as 0.25. A non-finite hue becomes 0, because casting
    // it to int below would be undefined.
    const float scaled = std::isfinite(hue) ? (hue - std::floor(hue)) * 6.0f : 0.0f;
    // A tiny negative hue can round up to exactly 6 after wrapping. The cap puts it in the last
    // sextant with f = 1, which still gives the red end of the wheel.
    const int sextant = Mathf::Min(static_cast<int>(scaled), 5);
    const float f = scaled - static_cast<float>(sextant);
    const float lowest = value * (1.0f - saturation);
    // Within a sextant one channel holds at value, one at lowest, and the third moves between them
    // as f goes from 0 to 1. Hue 0.25 at full saturation and value scales to 1.5, so sextant 1
    // with f = 0.5 gives (0.5, 1, 0).
    const float falling = value * (1.0f - saturation * f);
    const float rising = value * (1.0f - saturation * (1.0f - f));
    Color result;
    switch (sextant) {
    case 0: result = {value, rising, lowest}; break;
    case 1: result = {falling, value, lowest}; break;
    case 2: result = {lowest, value, rising}; break;
    case 3: result = {lowest, falling, value}; break;
    case 4: result = {rising, lowest, value}; break;
    default: result = {value, lowest, falling}; break;
    }
    if (!hdr) result = {Mathf::Clamp01(result.r), Mathf::Clamp01(result.g), Mathf::Clamp01(result.b), 1.0f};
    return result;
}

Color32::Color32(const Color& color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a))
{
}

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t)
{
    // With t held to 0..1 the blend can't leave the range between the two bytes, so the cast
    // always fits.
    t = Mathf::Clamp01(t);
    const auto channel = [t](std::uint8_t x, std::uint8_t y) {
        // The cast truncates rather than rounds: halfway from 0 to 255 is 127, whereas ToByte
        // turns 0.5 into 128.
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

std::string Color32::ToString() const
{
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

Color RandomColorHSV(RandomGenerator& generator, float hueMin, float hueMax, float saturationMin, float saturationMax,
                     float valueMin, float valueMax, float alphaMin, float alphaMax)
{
    // Each call makes four draws in the order hue, saturation, value, alpha. Reordering them would
    // change the colours a given generator state produces.
    const float hue = Mathf::Lerp(hueMin, hueMax, generator.value());
    const float saturation = Mathf::Lerp(saturationMin, saturationMax, generator.value());
    const float value = Mathf::Lerp(valueMin, valueMax, generator.value());
    // The hdr flag keeps a value range above 1 from being clamped.
    Color result = Color::HSVToRGB(hue, saturation, value, true);
    result.a = Mathf::Lerp(alphaMin, alphaMax, generator.value());
    return result;
}

// Leaves color untouched when it returns false, which includes empty text.
bool TryParseHtmlString(std::string_view text, Color& color)
{
    Color32 parsed;
    if (!text.empty() && text.front() == '#') {
        // A leading '#' commits the text to hex; bad digits fail at once without trying the names.
        if (!ParseHex(text.substr(1), parsed)) return false;
        color = parsed;
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (!EqualsIgnoringCase(text, named.name)) continue;
        // The result can be ignored because every table entry is six valid hex digits.
        ParseHex(named.hex, parsed);
        color = parsed;
        return true;
    }
    return false;
}

// Going through Color32 clamps and rounds the channels. The text has no '#', so one must be added
// before TryParseHtmlString will read it back.
std::string ToHtmlStringRGB(const Color& color) { return HexText(Color32(color), false); }

std::string ToHtmlStringRGBA(const Color& color) { return HexText(Color32(color), true); }
