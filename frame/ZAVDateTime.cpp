#include "frame/ZAVDateTime.h"

#include "frame/DateTimeText.h"

// The game clock's current date is the device's local now until the clock's own work lands.
DateTime ZAVDateTime::GetDateTime()
{
    if (dateTimeString.empty()) {
        dateTime = DateTime::Now();
        return dateTime;
    }
    DateTime parsed;
    dateTime = DateTimeText::TryParse(dateTimeString, parsed) ? parsed : DateTime::Now();
    return dateTime;
}

void ZAVDateTime::SetDateTime(const DateTime& value)
{
    dateTimeString = DateTimeText::ToSaveText(value);
    DateTime parsed;
    dateTime = DateTimeText::TryParse(dateTimeString, parsed) ? parsed : value;
}
