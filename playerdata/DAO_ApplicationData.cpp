/*
 * Maintains the application record's dates and version; the first-opened date is held as text and
 * parsed at each read.
 */
#include "playerdata/DAO_ApplicationData.h"

#include "frame/DateTimeText.h"
#include "frame/GameHost.h"
#include "platform/engine.h"

DateTime DAO_ApplicationData::firstOpenedDate()
{
    if (_firstOpenedDate.empty()) {
        _firstOpenedDate = DateTimeText::ToSaveText(DateTime::Now());
        SetDirty(true);
    }
    DateTime parsed;
    // The substitute time is returned but not stored, so the unreadable text stays in the record.
    return DateTimeText::TryParse(_firstOpenedDate, parsed) ? parsed : DateTime::Now();
}

void DAO_ApplicationData::SetFirstOpenedDate(const DateTime& value)
{
    _firstOpenedDate = DateTimeText::ToSaveText(value);
}

void DAO_ApplicationData::SetLastTime(const DateTime& lastDateTimeValue)
{
    SetDirty(true);
    // Without an engine the earlier version text is kept.
    if (Engine* engine = GameHost::TryEngine()) applicationVersion = engine->settings().versionText;
    lastDateTime.SetDateTime(lastDateTimeValue);
}
