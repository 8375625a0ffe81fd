// The tutorial's saved record: whether it started, each mission's progress and state, and the zones found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/DAO.h"
#include "playerdata/MissionState.h"

class DAO_FTUE : public DAO {
public:
    static constexpr std::string_view kRecordType = "DAO_FTUE";
    static constexpr std::uint16_t kLayoutVersion = 1;

    // These two ask for a save whenever the record is dirty afterwards.
    bool ftueStarted() const { return _ftueStarted; }
    void SetFtueStarted(bool value);
    float rawProgres1() const { return _rawProgres1; }
    void SetRawProgres1(float value);
    float rawProgres2() const { return _rawProgres2; }
    void SetRawProgres2(float value) { SetChanged(_rawProgres2, value); }
    float rawProgres3() const { return _rawProgres3; }
    void SetRawProgres3(float value) { SetChanged(_rawProgres3, value); }
    int discoveredZonesMask() const { return _discoveredZonesMask; }
    void SetDiscoveredZonesMask(int value) { SetChanged(_discoveredZonesMask, value); }

    // Reading the state of an unknown mission adds it as ToDo, which makes the record dirty.
    MissionState::State GetMissionState(const std::string& id) { return _GetSetMissionState(id, false, {}); }
    void SetMissionState(const std::string& id, MissionState::State state) { _GetSetMissionState(id, true, state); }
    // id + "," + state name + "." per mission, in order.
    std::string GetMissionStatesString() const;
    // Reads that form back. The text after the last "." is ignored, and so is a piece whose state name is not
    // a mission state.
    void SetMissionStatesFromString(const std::string& text);

    bool _ftueStarted = false;
    float _rawProgres1 = 0;
    float _rawProgres2 = 0;
    float _rawProgres3 = 0;
    std::vector<MissionState> _missionState;
    int _discoveredZonesMask = 0;

    template <class V>
    void Fields(V& v)
    {
        DAO::Fields(v);
        v("_ftueStarted", _ftueStarted);
        v("_rawProgres1", _rawProgres1);
        v("_rawProgres2", _rawProgres2);
        v("_rawProgres3", _rawProgres3);
        v("_missionState", _missionState);
        v("_discoveredZonesMask", _discoveredZonesMask);
    }

private:
    MissionState::State _GetSetMissionState(const std::string& id, bool write, MissionState::State state);
    void RequestSaveWhenDirty() const;
};
