// The collectibles record's file wrapper (CIG_DAO_.txt, cloud key "CIG_DAO_") and its old-version form under
// "itemcig": per live placement "<ID>.True_" or "<ID>.False_", then "-<lastID>" ("12.True_40.False_-3").
#pragma once

#include <string>

#include "actionphase/collectibles/CIG_DAO.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"

class CIG_Persistent : public Data_Persistent {
public:
    using Record = CIG_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::ItemCIG;
    static constexpr const char* keyPref = "itemcig";
    static constexpr char splitParamOwnedRow = '_';
    static constexpr char splitParamOwnedBool = '.';
    static constexpr char splitParamLastID = '-';

    CIG_Persistent() { genericDAO = &DAO; }

    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override { return Data_Persistent::GetDataFromFile<Record>(DAO, OptionalString()); }
    void SetPlayerPref() override;

    // The entry must exist; an unknown id changes nothing.
    void SetOwned(int id, bool state);
    void SetOwned(bool state);
    bool GetOwned(int id) const;

    static std::string OldForm(const CIG_DAO& dao);
    // Reads the old form into `dao` without ever throwing: a row whose ID or flag does not read, or whose ID was
    // read already, is skipped; a `lastID` that does not read is 0.
    static void ReadOldForm(const std::string& text, CIG_DAO& dao);
    static std::string OptionalString() { return {}; }

    CIG_DAO DAO;
};
