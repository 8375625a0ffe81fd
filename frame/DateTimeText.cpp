#include "frame/DateTimeText.h"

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
    if (currentCultureParser) return currentCultureParser(text, result);
    return DateTime::TryParseInvariant(text, result);
}
