// The collectibles record: the live placements of the current placement version with their collected flags,
// the version that built them, the first pickup of the running respawn period (the zero date = none running)
// and the coins collected in all.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "frame/DateTimeField.h"
#include "platform/datetime.h"
#include "playerdata/DAO.h"

class DataCIG {
public:
    bool isOwned = false;   // collected

    template <class V>
    void Fields(V& v)
    {
        v("isOwned", isOwned);
    }
};

class CIG_DAO : public DAO {
public:
    static constexpr std::string_view kRecordType = "CIG_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    int totalCigPicked() const { return _totalCigPicked; }
    void SetTotalCigPicked(int value) { SetChanged(_totalCigPicked, value); }
    bool HasPeriod() const { return firstTime.Ticks() != 0; }
    // The live placements marked collected.
    int CollectedCount() const;

    std::map<int, DataCIG> owned;   // enumerated in ascending ID order
    int lastID = 0;
    DateTime firstTime;
    int _totalCigPicked = 0;

    template <class V>
    void Fields(V& v)
    {
        DAO::Fields(v);
        v("owned", owned);
        v("lastID", lastID);
        v("firstTime", firstTime);
        v("_totalCigPicked", _totalCigPicked);
    }
};
