#include "frame/ZAVDateTime.h"

#include "frame/DateTimeText.h"
#include "frame/TimeManager.h"

// Empty text is the game clock's date (its internet time, or the minimum date until that arrives); without a
// clock, the device's local now.
DateTime ZAVDateTime::GetDateTime()
{
    if (dateTimeString.empty()) {
        const TimeManager* clock = TimeManager::instance();
        dateTime = clock ? clock->currentDateTime() : DateTime::Now();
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
