// DateTime text: the pattern engine (format and exact parse), ISO-8601 round-trip text and the invariant forms.
#include <cctype>
#include <vector>

#include "platform/datetime/calendar.h"

namespace {

// One piece of a pattern: a run of one token letter, or literal text.
struct PatternPiece {
    char letter = 0;   // 0 for literal text
    int count = 0;
    std::string literal;
};

// A letter added here needs a case in both ReadPiece and WritePiece; without one, parsing fails on
// it and writing leaves it out.
bool IsTokenLetter(char c) { return std::string_view("dMyhHmsfFtKz").find(c) != std::string_view::npos; }

// False for a pattern that ends inside a quote or right after a backslash or '%'.
bool SplitPattern(std::string_view format, const DateTimeNames& names, std::vector<PatternPiece>& pieces)
{
    // Each branch moves i itself. "dd/MM" becomes three pieces: d with count 2, the date separator
    // as literal text, and M with count 2.
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            pieces.push_back({0, 0, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) return false;
            pieces.push_back({0, 0, std::string(1, format[i + 1])});
            i += 2;
        } else if (c == '%') {   // "%d" is the one-letter token d on its own
            if (i + 1 >= format.size() || !IsTokenLetter(format[i + 1])) return false;
            pieces.push_back({format[i + 1], 1, {}});
            i += 2;
        } else if (c == ':' || c == '/') {
            // The separator is taken from names here, so it is plain literal text afterwards. A
            // quoted colon or slash never comes this way and stays as written, as in ToIsoString.
            pieces.push_back({0, 0, c == ':' ? names.timeSeparator : names.dateSeparator});
            ++i;
        } else if (IsTokenLetter(c)) {
            std::size_t end = i;
            while (end < format.size() && format[end] == c) ++end;
            pieces.push_back({c, static_cast<int>(end - i), {}});
            i = end;
        } else {
            pieces.push_back({0, 0, std::string(1, c)});
            ++i;
        }
    }
    return true;
}

// Bytes outside A..Z pass through unchanged, so accented or non-Latin letters in names match only
// in their exact form.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads a text from left to right; every read either consumes what it matched or leaves the position alone.
class Reader {
public:
    explicit Reader(std::string_view input) : text(input) {}

    bool AtEnd() const { return at == text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[at]; }
    // Has no end check of its own; call it only after Peek has shown a character to step over.
    void Skip() { ++at; }

    // Takes as many digits as maxCount allows, then checks minCount: with 1 and 2, "123" gives 12
    // and leaves the "3". value is overwritten even when the read fails.
    bool Digits(int minCount, int maxCount, int& value)
    {
        std::size_t end = at;
        value = 0;
        while (end < text.size() && static_cast<int>(end - at) < maxCount &&
               std::isdigit(static_cast<unsigned char>(text[end]))) {
            value = value * 10 + (text[end] - '0');
            ++end;
        }
        if (static_cast<int>(end - at) < minCount) return false;
        at = end;
        return true;
    }

    // Up to maxCount digits as a 7-digit tick fraction (further digits are read and dropped).
    bool Fraction(int minCount, int maxCount, std::int64_t& fraction)
    {
        std::size_t end = at;
        fraction = 0;
        int used = 0;
        while (end < text.size() && static_cast<int>(end - at) < maxCount &&
               std::isdigit(static_cast<unsigned char>(text[end]))) {
            if (used < 7) {
                fraction = fraction * 10 + (text[end] - '0');
                ++used;
            }
            ++end;
        }
        if (static_cast<int>(end - at) < minCount) return false;
        // Padding to seven places turns the digits into ticks: "25" becomes 2500000, a quarter of
        // a second. "123456789" keeps 1234567, cut and not rounded.
        for (; used < 7; ++used) fraction *= 10;
        at = end;
        return true;
    }

    bool Literal(std::string_view literal)
    {
        if (text.substr(at, literal.size()) != literal) return false;
        at += literal.size();
        return true;
    }

    // Index of the longest name that matches here (ASCII letters in any case), or -1.
    template <std::size_t N>
    int Name(const std::array<std::string, N>& names)
    {
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < N; ++i) {
            const std::string& name = names[i];
            // Names no longer than the best so far are skipped, so "abc" beats "ab" on "abcd", and
            // of two equal names the earlier one wins. With no match bestLength stays 0 and the
            // position does not move.
            if (name.empty() || name.size() <= bestLength || text.size() - at < name.size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < name.size() && same; ++k) {
                same = LowerAscii(text[at + k]) == LowerAscii(name[k]);
            }
            if (!same) continue;
            best = static_cast<int>(i);
            bestLength = name.size();
        }
        at += bestLength;
        return best;
    }

    // "+hh:mm", "+hhmm", "+h" or "-..." as ticks.
    bool Offset(std::int64_t& offsetTicks)
    {
        // Each failure goes back to start, because the sign and hours may already be consumed;
        // case K goes on reading after a failed offset.
        const std::size_t start = at;
        const char sign = Peek();
        if (sign != '+' && sign != '-') return false;
        Skip();
        int hours = 0, minutes = 0;
        if (!Digits(1, 2, hours)) { at = start; return false; }
        if (Peek() == ':') {
            Skip();
            if (!Digits(2, 2, minutes)) { at = start; return false; }
        } else {
            // The minutes are optional without a colon, so the result is not checked: "-0530"
            // gives 5 and 30, "+1" leaves minutes at 0.
            Digits(2, 2, minutes);
        }
        if (hours > 14 || minutes > 59) { at = start; return false; }
        offsetTicks = (hours * kTicksPerHour + minutes * kTicksPerMinute) * (sign == '-' ? -1 : 1);
        return true;
    }

private:
    std::string_view text;
    std::size_t at = 0;
};

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// What a pattern read; parts it did not mention keep these defaults.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // -1 means no day name was read, which BuildDate must tell from Sunday, 0.
    int dayOfWeek = -1;
    int designator = -1;   // 0 AM, 1 PM
    bool twelveHour = false;
    bool hasZone = false;
    std::int64_t offsetTicks = 0;
};

int TwoDigitYear(int value) { return value <= 49 ? 2000 + value : 1900 + value; }

bool ReadDesignator(Reader& reader, const DateTimeNames& names, int count, Fields& fields)
{
    // With no designators in the names, the token matches nothing and the designator stays -1, so
    // ResolveHour leaves an hour of 0..12 as read.
    if (names.amDesignator.empty() && names.pmDesignator.empty()) return true;
    std::array<std::string, 2> designators = {names.amDesignator, names.pmDesignator};
    // A single t compares only the first byte of each; if both begin alike, Name returns the
    // first, AM.
    if (count == 1) {
        for (std::string& designator : designators) designator = designator.substr(0, 1);
    }
    fields.designator = reader.Name(designators);
    return fields.designator >= 0;
}

bool ReadPiece(Reader& reader, const PatternPiece& piece, const DateTimeNames& names, Fields& fields)
{
    const int count = piece.count;
    const int digitsMin = count == 1 ? 1 : 2;
    switch (piece.letter) {
    case 0: return reader.Literal(piece.literal);
    case 'd':
        if (count <= 2) return reader.Digits(digitsMin, 2, fields.day);
        fields.dayOfWeek = count == 3 ? reader.Name(names.abbreviatedDayNames) : reader.Name(names.dayNames);
        return fields.dayOfWeek >= 0;
    case 'M':
        if (count <= 2) return reader.Digits(digitsMin, 2, fields.month);
        fields.month = 1 + (count == 3 ? reader.Name(names.abbreviatedMonthNames) : reader.Name(names.monthNames));
        return fields.month >= 1;
    case 'y':
        if (count > 2) return reader.Digits(count, count, fields.year);
        if (!reader.Digits(digitsMin, 2, fields.year)) return false;
        fields.year = TwoDigitYear(fields.year);
        return true;
    // Only the clock form is noted here, because the designator may come later in the text;
    // ResolveHour converts once everything is read.
    case 'h': fields.twelveHour = true; return reader.Digits(digitsMin, 2, fields.hour);
    case 'H': return reader.Digits(digitsMin, 2, fields.hour);
    case 'm': return reader.Digits(digitsMin, 2, fields.minute);
    case 's': return reader.Digits(digitsMin, 2, fields.second);
    case 'f': return count <= 7 && reader.Fraction(count, count, fields.fraction);
    case 'F': return count <= 7 && reader.Fraction(0, count, fields.fraction);
    case 't': return ReadDesignator(reader, names, count, fields);
    case 'K':
        if (reader.Peek() == 'Z') {
            reader.Skip();
            fields.hasZone = true;
            return true;
        }
        // Offset leaves offsetTicks alone when it finds nothing, and the second operand keeps a
        // zone found by an earlier piece.
        fields.hasZone = reader.Offset(fields.offsetTicks) || fields.hasZone;
        return true;   // no zone is fine: an unspecified date writes none
    case 'z':
        fields.hasZone = reader.Offset(fields.offsetTicks);
        return fields.hasZone;
    default: return false;
    }
}

// The 24-hour clock hour from a 12-hour one and its designator.
bool ResolveHour(Fields& fields)
{
    if (!fields.twelveHour) return true;
    if (fields.hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. Without a designator the hour stays as
    // read.
    if (fields.designator == 1 && fields.hour < 12) fields.hour += 12;
    if (fields.designator == 0 && fields.hour == 12) fields.hour = 0;
    return true;
}

bool BuildDate(const Fields& fields, DateTimeKind kind, DateTime& result)
{
    std::int64_t ticks = 0;
    if (!TicksFromParts(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second, 0, ticks)) {
        return false;
    }
    // The fraction is at most 9999999 ticks, under one second, so it cannot push the time into
    // another second or day.
    ticks += fields.fraction;
    // The day name is compared with the date as written, before any offset is applied, using the
    // same numbering as DayOfWeek.
    if (fields.dayOfWeek >= 0 && fields.dayOfWeek != (ticks / kTicksPerDay + 1) % 7) return false;
    if (!fields.hasZone) {
        result = DateTime(ticks, kind);
        return true;
    }
    const std::int64_t utc = ticks - fields.offsetTicks;
    // Checked here because the constructor would quietly limit the value: 0001-01-01 00:00 at
    // +01:00 lies an hour before the range and must fail.
    if (utc < 0 || utc > kMaxDateTicks) return false;
    const DateTime universal(utc, DateTimeKind::Utc);
    // Only Utc keeps the instant in UTC; with Unspecified or Local, a text with a zone ends up as
    // local time.
    result = kind == DateTimeKind::Utc ? universal : universal.ToLocalTime();
    return true;
}

// Zeros go in front of the whole text, so value must not be negative. Longer numbers are not cut.
std::string Padded(std::int64_t value, int digits)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

// "+01:00" (or "+1" / "+01" for the short forms) for an offset in ticks, whole minutes.
std::string OffsetText(std::int64_t offsetTicks, int count)
{
    // Working on the absolute value keeps the sign out of both parts: -5 h 30 min is 330 minutes,
    // written "-05:30".
    const std::int64_t totalMinutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / kTicksPerMinute;
    std::string text = offsetTicks < 0 ? "-" : "+";
    text += Padded(totalMinutes / 60, count == 1 ? 1 : 2);
    if (count >= 3) text += ":" + Padded(totalMinutes % 60, 2);
    return text;
}

void WritePiece(const DateTime& date, const PatternPiece& piece, const DateTimeNames& names, std::string& text)
{
    const int count = piece.count;
    const int width = count == 1 ? 1 : 2;
    const std::int64_t fraction = date.Ticks() % kTicksPerSecond;
    switch (piece.letter) {
    case 0: text += piece.literal; break;
    case 'd':
        if (count <= 2) text += Padded(date.Day(), width);
        else text += (count == 3 ? names.abbreviatedDayNames : names.dayNames)[static_cast<int>(date.DayOfWeek())];
        break;
    case 'M':
        if (count <= 2) text += Padded(date.Month(), width);
        else text += (count == 3 ? names.abbreviatedMonthNames : names.monthNames)[date.Month() - 1];
        break;
    case 'y': text += count <= 2 ? Padded(date.Year() % 100, width) : Padded(date.Year(), count); break;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case 'h': text += Padded(date.Hour() % 12 == 0 ? 12 : date.Hour() % 12, width); break;
    case 'H': text += Padded(date.Hour(), width); break;
    case 'm': text += Padded(date.Minute(), width); break;
    case 's': text += Padded(date.Second(), width); break;
    case 'f':
    case 'F': {
        // Padding to seven digits first keeps leading zeros: 500000 ticks is "0500000", so ff
        // gives "05". Digits past the count are cut, and more than seven letters still write
        // seven.
        std::string digits = Padded(fraction, 7).substr(0, static_cast<std::size_t>(count > 7 ? 7 : count));
        if (piece.letter == 'F') {
            while (!digits.empty() && digits.back() == '0') digits.pop_back();
            if (digits.empty() && !text.empty() && text.back() == '.') text.pop_back();
        }
        text += digits;
        break;
    }
    case 't': {
        const std::string& designator = date.Hour() < 12 ? names.amDesignator : names.pmDesignator;
        text += count == 1 ? designator.substr(0, 1) : designator;
        break;
    }
    case 'K':
        // The offset is looked up for the date's own time, so summer and winter dates can carry
        // different ones. An unspecified date writes nothing.
        if (date.Kind() == DateTimeKind::Utc) text += "Z";
        else if (date.Kind() == DateTimeKind::Local) text += OffsetText(LocalOffsetTicksForLocal(date.Ticks()), 3);
        break;
    case 'z': {
        // Unlike K, an unspecified date is treated as local here, and UTC is written as a zero
        // offset.
        const bool isUtc = date.Kind() == DateTimeKind::Utc;
        text += OffsetText(isUtc ? 0 : LocalOffsetTicksForLocal(date.Ticks()), count);
        break;
    }
    default: break;
    }
}

// Reads the ISO time after the date: hh:mm[:ss[.fraction]].
bool ReadIsoTime(Reader& reader, Fields& fields)
{
    if (!reader.Digits(2, 2, fields.hour) || !reader.Literal(":") || !reader.Digits(2, 2, fields.minute)) return false;
    if (!reader.Literal(":")) return true;
    if (!reader.Digits(2, 2, fields.second)) return false;
    if (reader.Peek() != '.' && reader.Peek() != ',') return true;
    reader.Skip();
    // Up to 64 digits are read and those past the seventh dropped, so finer fractions from other
    // writers still parse.
    return reader.Fraction(1, 64, fields.fraction);
}

}   // namespace

const DateTimeNames& DateTimeNames::Invariant()
{
    // Built once on first use and kept for the life of the program, so the returned reference
    // stays valid. The values follow the member order of DateTimeNames and must be moved with it.
    static const DateTimeNames names{
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        "AM",
        "PM",
        "/",
        ":",
    };
    return names;
}

bool DateTime::TryParseWithFormat(std::string_view text, std::string_view format, DateTime& result,
                                  const DateTimeNames& names, DateTimeKind resultKind)
{
    std::vector<PatternPiece> pieces;
    if (format.empty() || !SplitPattern(format, names, pieces)) return false;
    Reader reader(text);
    Fields fields;
    // Pieces are matched left to right with no second try, so "d" followed by "MM" reads "112" as
    // day 11 and then fails.
    for (const PatternPiece& piece : pieces) {
        if (!ReadPiece(reader, piece, names, fields)) return false;
    }
    if (!reader.AtEnd() || !ResolveHour(fields)) return false;
    return BuildDate(fields, resultKind, result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result)
{
    // A quoted 'GMT' is literal text and sets no zone, so the time is taken as UTC with no shift.
    return TryParseWithFormat(text, format, result, DateTimeNames::Invariant(), DateTimeKind::Utc);
}

std::string DateTime::Format(std::string_view format, const DateTimeNames& names) const
{
    std::vector<PatternPiece> pieces;
    SplitPattern(format, names, pieces);   // a broken tail is dropped; the pieces before it are still written
    std::string text;
    for (const PatternPiece& piece : pieces) WritePiece(*this, piece, names, text);
    return text;
}

std::string DateTime::ToIsoString() const
{
    return Format("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", DateTimeNames::Invariant());
}

bool DateTime::TryParseIso(std::string_view text, DateTime& result)
{
    Reader reader(Trimmed(text));
    Fields fields;
    if (!reader.Digits(4, 4, fields.year) || !reader.Literal("-") || !reader.Digits(2, 2, fields.month) ||
        !reader.Literal("-") || !reader.Digits(2, 2, fields.day)) {
        return false;
    }
    // The date may end the text, giving midnight. After T or a space a time must follow.
    if (reader.Peek() == 'T' || reader.Peek() == ' ') {
        reader.Skip();
        if (!ReadIsoTime(reader, fields)) return false;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (reader.Peek() == 'Z' || reader.Peek() == 'z') {
        reader.Skip();
        fields.hasZone = true;
        kind = DateTimeKind::Utc;
    } else if (reader.Peek() == '+' || reader.Peek() == '-') {
        // An offset may follow the date directly: the date is then midnight at that offset,
        // converted to local time.
        if (!reader.Offset(fields.offsetTicks)) return false;
        fields.hasZone = true;
        kind = DateTimeKind::Local;   // an offset is read into this device's local time
    }
    return reader.AtEnd() && BuildDate(fields, kind, result);
}

std::string DateTime::ToInvariantString() const
{
    return Format("MM/dd/yyyy HH:mm:ss", DateTimeNames::Invariant());
}

bool DateTime::TryParseInvariant(std::string_view text, DateTime& result)
{
    static constexpr std::string_view kPatterns[] = {
        "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm", "M/d/yyyy h:mm tt", "M/d/yyyy",
    };
    const std::string_view trimmed = Trimmed(text);
    // A pattern must use up the whole text and a failed one leaves result alone, so the next can
    // start over. "1/2/2026 3:04 PM" fails the first three and the fourth gives 15:04.
    for (const std::string_view pattern : kPatterns) {
        if (TryParseWithFormat(trimmed, pattern, result, DateTimeNames::Invariant(), DateTimeKind::Unspecified)) {
            return true;
        }
    }
    return false;
}
