// The player profile's file wrapper.
#pragma once

#include <string>

#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"
#include "playerdata/PlayerInfo_DAO.h"

// Ties the base class's file and cloud operations to one record type by passing Record to its
// templates.
class PlayerInfo_Persistent : public Data_Persistent {
public:
    using Record = PlayerInfo_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::PlayerInfo;

    // Points the base at the member record, so the pointer is valid only while this object lives.
    PlayerInfo_Persistent() { genericDAO = &playerInfoDAO; }

    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override
    {
        // Passes the member record itself to be loaded, so references to it stay valid across a
        // load.
        return Data_Persistent::GetDataFromFile<Record>(playerInfoDAO, OptionalString());
    }
    void SetPlayerPref() override;

    static std::string OptionalString() { return {}; }

    PlayerInfo_DAO playerInfoDAO;
};
