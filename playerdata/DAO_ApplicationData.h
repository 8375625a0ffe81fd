// The application record, one per installation: the clock's last date, days played, the version that saved
// last, the first-opened date and the analytics control-group flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/ZAVDateTime.h"
#include "platform/datetime.h"
#include "playerdata/DAO.h"

class DAO_ApplicationData : public DAO {
public:
    static constexpr std::string_view kRecordType = "DAO_ApplicationData";
    static constexpr std::uint16_t kLayoutVersion = 1;
    static constexpr const char* DefaultVersionValue = "1.0";

    // The first read stamps the device's local now (and marks the record); text that does not read gives now.
    DateTime firstOpenedDate();
    // Stores the text only; the record is not marked.
    void SetFirstOpenedDate(const DateTime& value);
    bool IsControlGroup() const { return isControlGroup; }
    void SetIsControlGroup(bool value) { SetChanged(isControlGroup, value); }
    // Marks the record, stamps the running version and keeps the date.
    void SetLastTime(const DateTime& lastDateTimeValue);

    ZAVDateTime lastDateTime;
    int playedDays = 1;
    std::string applicationVersion = DefaultVersionValue;
    std::string _firstOpenedDate;
    bool isControlGroup = false;

    template <class V>
    void Fields(V& v)
    {
        DAO::Fields(v);
        v("lastDateTime", lastDateTime);
        v("playedDays", playedDays);
        v("applicationVersion", applicationVersion);
        v("_firstOpenedDate", _firstOpenedDate);
        v("isControlGroup", isControlGroup);
    }
};
