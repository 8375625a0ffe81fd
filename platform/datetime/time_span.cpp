// TimeSpan: construction from units, saturating arithmetic, and its text forms.
#include <cctype>
#include <limits>

#include "platform/datetime/calendar.h"

namespace {

// The bounds are not symmetric: -kMinTicks does not fit in int64, so Split, Negate and Subtract
// each handle that value in their own way.
constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();

std::string Padded(std::uint64_t value, int digits)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

// The unsigned parts of a span: MinValue has no positive counterpart in int64, but fits here.
struct Parts {
    bool negative;
    std::uint64_t days, hours, minutes, seconds, fraction;   // fraction in ticks, 0..9999999
};

Parts Split(std::int64_t ticks)
{
    const bool negative = ticks < 0;
    const auto bits = static_cast<std::uint64_t>(ticks);
    // Subtracting from zero in unsigned arithmetic wraps modulo 2^64, which gives the magnitude
    // without signed overflow: -5 becomes 5, and the smallest int64 becomes 2^63.
    const std::uint64_t magnitude = negative ? 0u - bits : bits;
    // Each division drops the smaller units and each % drops the larger ones, so 90 minutes gives
    // 1 hour and 30 minutes. Days take no %, as no larger unit holds them.
    return {negative,
            magnitude / kTicksPerDay,
            magnitude / kTicksPerHour % 24,
            magnitude / kTicksPerMinute % 60,
            magnitude / kTicksPerSecond % 60,
            magnitude % kTicksPerSecond};
}

// The first digits of a 7-digit fraction; trimmed drops trailing zeros.
std::string FractionDigits(std::uint64_t fraction, int digits, bool trimmed)
{
    // Padding to all 7 digits comes before the cut, because the leading zeros carry the place
    // value: 50 ticks is "0000050", of which 3 digits are "000". The rest is cut off, not rounded.
    std::string text = Padded(fraction, 7).substr(0, static_cast<std::size_t>(digits));
    if (trimmed) {
        while (!text.empty() && text.back() == '0') text.pop_back();
    }
    return text;
}

int RunLength(std::string_view format, std::size_t at)
{
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) ++end;
    return static_cast<int>(end - at);
}

// Walks the format left to right, taking one quoted literal, escape or run of equal characters at
// a time; for 90 minutes, hh\:mm gives 01:30. No sign is written here, so a negative span reads
// like its positive counterpart.
std::string CustomFormat(const Parts& parts, std::string_view format)
{
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {   // literal up to the matching quote (or the end)
            const std::size_t close = format.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            text.append(format.substr(i + 1, end - i - 1));
            i = end == format.size() ? end : end + 1;
            continue;
        }
        if (c == '\\' || c == '%') {
            // A backslash as the last character has nothing to copy and is dropped; the step of 2
            // then passes the end, which the loop's < allows for.
            if (i + 1 < format.size() && c == '\\') text += format[i + 1];
            i += c == '\\' ? 2 : 1;   // '%' only marks the next letter as a format of its own
            continue;
        }
        const int count = RunLength(format, i);
        i += static_cast<std::size_t>(count);
        switch (c) {
        // Eight digits is the widest the day count of an int64 span gets (10675199), so longer
        // runs add no more zeros.
        case 'd': text += Padded(parts.days, count > 8 ? 8 : count); break;
        case 'h': text += Padded(parts.hours, count > 1 ? 2 : 1); break;
        case 'm': text += Padded(parts.minutes, count > 1 ? 2 : 1); break;
        case 's': text += Padded(parts.seconds, count > 1 ? 2 : 1); break;
        case 'f': text += FractionDigits(parts.fraction, count > 7 ? 7 : count, false); break;
        case 'F': text += FractionDigits(parts.fraction, count > 7 ? 7 : count, true); break;
        default: text.append(static_cast<std::size_t>(count), c); break;
        }
    }
    return text;
}

// Takes at most maxDigits digits and leaves at on the first character not used. A longer number is
// no error here: its next digit fails the check the caller makes afterwards. The callers' caps of
// 8 digits or fewer keep value far from overflow.
bool ReadNumber(std::string_view text, std::size_t& at, int maxDigits, std::uint64_t& value, int& digits)
{
    value = 0;
    digits = 0;
    while (at < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        ++at;
        ++digits;
    }
    return digits > 0;
}

}   // namespace

TimeSpan TimeSpan::FromDays(double value)
{
    return TimeSpan(TicksFromDouble(value, static_cast<double>(kTicksPerDay)));
}
TimeSpan TimeSpan::FromHours(double value)
{
    return TimeSpan(TicksFromDouble(value, static_cast<double>(kTicksPerHour)));
}
TimeSpan TimeSpan::FromMinutes(double value)
{
    return TimeSpan(TicksFromDouble(value, static_cast<double>(kTicksPerMinute)));
}
TimeSpan TimeSpan::FromSeconds(double value)
{
    return TimeSpan(TicksFromDouble(value, static_cast<double>(kTicksPerSecond)));
}
TimeSpan TimeSpan::FromMilliseconds(double value)
{
    return TimeSpan(TicksFromDouble(value, static_cast<double>(kTicksPerMillisecond)));
}

// The lowest value has no positive twin, so it turns into the highest, one tick short of its true
// size.
TimeSpan TimeSpan::Negate() const { return TimeSpan(tickCount == kMinTicks ? kMaxTicks : -tickCount); }
TimeSpan TimeSpan::Duration() const { return tickCount < 0 ? Negate() : *this; }
TimeSpan TimeSpan::Add(TimeSpan other) const { return TimeSpan(SaturatingAdd(tickCount, other.tickCount)); }
TimeSpan TimeSpan::Subtract(TimeSpan other) const
{
    // Negating kMinTicks would overflow, so this case is worked out directly. From zero up the
    // true result lies past kMaxTicks and saturates; below zero the difference fits, as -1 -
    // kMinTicks is exactly kMaxTicks.
    if (other.tickCount == kMinTicks) return TimeSpan(tickCount >= 0 ? kMaxTicks : tickCount - kMinTicks);
    return TimeSpan(SaturatingAdd(tickCount, -other.tickCount));
}

TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
TimeSpan operator-(TimeSpan a) { return a.Negate(); }
TimeSpan operator*(TimeSpan span, double factor)
{
    // The ticks go through double, which holds every whole number only up to 2^53, so very long
    // spans can lose single ticks even with a factor of 1.
    return TimeSpan(TicksFromDouble(static_cast<double>(span.Ticks()), factor));
}
TimeSpan operator/(TimeSpan span, double divisor)
{
    return TimeSpan(TicksFromDouble(static_cast<double>(span.Ticks()), 1.0 / divisor));
}

std::string TimeSpan::ToString() const
{
    const Parts parts = Split(tickCount);
    std::string text = parts.negative ? "-" : "";
    // Days and fraction appear only when they are not zero: 36 hours gives 1.12:00:00, half a
    // second gives 00:00:00.5000000.
    if (parts.days != 0) text += std::to_string(parts.days) + ".";
    text += Padded(parts.hours, 2) + ":" + Padded(parts.minutes, 2) + ":" + Padded(parts.seconds, 2);
    if (parts.fraction != 0) text += "." + Padded(parts.fraction, 7);
    return text;
}

std::string TimeSpan::Format(std::string_view format) const
{
    const Parts parts = Split(tickCount);
    if (format.empty() || format == "c" || format == "t" || format == "T") return ToString();
    const std::string sign = parts.negative ? "-" : "";
    // Hours are unpadded, zero days left out and the fraction trimmed, so 27.5 hours gives
    // 1:3:30:00 where "G" gives 1:03:30:00.0000000.
    if (format == "g") {
        std::string text = sign + (parts.days != 0 ? std::to_string(parts.days) + ":" : "");
        text += std::to_string(parts.hours) + ":" + Padded(parts.minutes, 2) + ":" + Padded(parts.seconds, 2);
        const std::string fraction = FractionDigits(parts.fraction, 7, true);
        return fraction.empty() ? text : text + "." + fraction;
    }
    if (format == "G") {
        return sign + std::to_string(parts.days) + ":" + Padded(parts.hours, 2) + ":" + Padded(parts.minutes, 2) + ":" +
               Padded(parts.seconds, 2) + "." + Padded(parts.fraction, 7);
    }
    return CustomFormat(parts, format);
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    std::uint64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int digits = 0;
    // What the first number means depends on what follows it: the end of the text or a '.' makes
    // it days, a ':' makes it hours. Each failure returns before result is assigned, so the
    // caller's value stays as it was.
    if (!ReadNumber(text, at, 8, first, digits)) return false;
    if (at == text.size()) {   // whole days
        days = first;
    } else {
        if (text[at] == '.') {
            days = first;
            ++at;
            if (!ReadNumber(text, at, 2, first, digits)) return false;
        }
        hours = first;
        if (at >= text.size() || text[at] != ':') return false;
        ++at;
        if (!ReadNumber(text, at, 2, minutes, digits) || digits != 2) return false;
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!ReadNumber(text, at, 2, seconds, digits) || digits != 2) return false;
            if (at < text.size() && text[at] == '.') {
                ++at;
                if (!ReadNumber(text, at, 7, fraction, digits)) return false;
                // Scales the digits read to ticks: "5" is one digit, so six steps make it 5000000,
                // half a second.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59) return false;
    }
    // Checked in unsigned ticks: the negative side reaches one tick further than the positive one.
    if (days > static_cast<std::uint64_t>(kMaxTicks / kTicksPerDay)) return false;
    // This sum cannot wrap: the day check above leaves at most kMaxTicks plus less than one day,
    // which uint64 holds with room to spare.
    const std::uint64_t magnitude = days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                                    seconds * kTicksPerSecond + fraction;
    const std::uint64_t limit = static_cast<std::uint64_t>(kMaxTicks) + (negative ? 1u : 0u);
    if (magnitude > limit) return false;
    const auto ticks = static_cast<std::int64_t>(negative ? 0u - magnitude : magnitude);   // wraps to negative
    result = TimeSpan(ticks);
    return true;
}
