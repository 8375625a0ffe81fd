// Date-time text kept inside saved records and the old-version store. New text is invariant ISO 8601, so a
// record written under one culture reads the same under any other. Text that older versions wrote in the
// device culture's default date-and-time form still reads: ISO is tried first, then the culture form.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/datetime.h"

class DateTimeText {
public:
    static std::string ToSaveText(const DateTime& value);
    // ISO first, then the old culture form; false (and `result` untouched) when neither reads.
    static bool TryParse(std::string_view text, DateTime& result);
    // The old culture form alone: the current culture's default date-and-time text.
    static bool TryParseCultureText(std::string_view text, DateTime& result);

    // The reader of the current culture's date-and-time text. Until the app installs the culture layer's
    // reader, the invariant culture's form is read.
    using CultureParser = std::function<bool(std::string_view text, DateTime& result)>;
    static inline CultureParser currentCultureParser;
};
