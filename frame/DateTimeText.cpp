/*
 * Converts date-times to and from saved text, with the culture reader serving both as TryParse's
 * fallback and on its own.
 */
#include "frame/DateTimeText.h"

#include "frame/GameHost.h"
#include "platform/culture.h"

std::string DateTimeText::ToSaveText(const DateTime& value)
{
    return value.ToIsoString();
}

bool DateTimeText::TryParse(std::string_view text, DateTime& result)
{
    return DateTime::TryParseIso(text, result) || TryParseCultureText(text, result);
}

bool DateTimeText::TryParseCultureText(std::string_view text, DateTime& result)
{
    const CultureSettings* settings = GameHost::culture();
    const DateTimeParse parsed =
        settings ? settings->current().ParseDateTime(text) : CultureInfo::Invariant().ParseDateTime(text);
    if (!parsed.ticks) return false;
    // Reached only when ticks were parsed, so a failed read leaves the caller's value alone.
    result = DateTime(*parsed.ticks);
    return true;
}
