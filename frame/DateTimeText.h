// Date-time text kept inside saved records and the old-version store. New text is invariant ISO 8601, so a
// record written under one culture reads the same under any other. Text that older versions wrote in the
// device culture's default date-and-time form still reads: ISO is tried first, then the culture form.
#pragma once

#include <string>
#include <string_view>

#include "platform/datetime.h"

class DateTimeText {
public:
    static std::string ToSaveText(const DateTime& value);
    // ISO first, then the old culture form; false (and `result` untouched) when neither reads.
    static bool TryParse(std::string_view text, DateTime& result);
    // The old culture form alone: the default date-and-time text of the culture the game runs in (the
    // invariant culture when the app attached none).
    static bool TryParseCultureText(std::string_view text, DateTime& result);
};
