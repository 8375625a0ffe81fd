// A date kept inside saved records, as text and as the value last read from it.
#pragma once

#include <string>

#include "frame/DateTimeField.h"
#include "platform/datetime.h"

class ZAVDateTime {
public:
    // The text read as a date (the device's local now when it does not read); the game clock's date while the
    // text is empty. The result is kept in `dateTime`.
    DateTime GetDateTime();
    // Stores the date as invariant text and keeps the value read back from it.
    void SetDateTime(const DateTime& value);

    DateTime dateTime;
    std::string dateTimeString;

    template <class V>
    void Fields(V& v)
    {
        v("dateTime", dateTime);
        v("dateTimeString", dateTimeString);
    }
};
