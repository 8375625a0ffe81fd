// The application record's file wrapper.
#pragma once

#include <string>

#include "playerdata/DAO_ApplicationData.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"

// Binds the inherited template operations to one record type, so code that holds a plain
// Data_Persistent reaches them through virtual calls.
class ApplicationData_Persistent : public Data_Persistent {
public:
    using Record = DAO_ApplicationData;
    static constexpr PersistentSlot kSlot = PersistentSlot::ApplicationData;

    // genericDAO points at a member of this same object, so it is valid only while this wrapper
    // lives and stays in place.
    ApplicationData_Persistent() { genericDAO = &DAO; }

    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override { return Data_Persistent::GetDataFromFile<Record>(DAO, OptionalString()); }
    void SetPlayerPref() override;

    static std::string OptionalString() { return {}; }

    DAO_ApplicationData DAO;
};
