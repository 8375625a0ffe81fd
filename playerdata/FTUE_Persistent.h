// The tutorial record's file wrapper.
#pragma once

#include <string>

#include "playerdata/DAO_FTUE.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"

// Couples the tutorial record with its save slot. The file and cloud calls pass on to the base
// class templates with the record type filled in, which is qualified by the base name because the
// overrides hide it.
class FTUE_Persistent : public Data_Persistent {
public:
    using Record = DAO_FTUE;
    static constexpr PersistentSlot kSlot = PersistentSlot::FTUE;

    // The base class reaches the record through this pointer, which leads into this same object.
    FTUE_Persistent() { genericDAO = &DAOFTUE; }

    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override { return Data_Persistent::GetDataFromFile<Record>(DAOFTUE, OptionalString()); }
    void SetPlayerPref() override;

    static std::string OptionalString() { return {}; }

    DAO_FTUE DAOFTUE;
};
