// One car's file wrapper; the optional id is the car id's name ("car_005").
#pragma once

#include <string>

#include "platform/enum_names.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/Data_Persistent.h"
#include "playerdata/PersistentSlot.h"

// Each file override hands the base the concrete record type and the id text. genericDAO points
// into this same object, so it is valid only while the object lives.
class CarInfo_Persistent : public Data_Persistent {
public:
    using Record = CarInfo_DAO;
    static constexpr PersistentSlot kSlot = PersistentSlot::CarInfo;

    CarInfo_Persistent() { genericDAO = &carInfoDAO; }
    // The call is qualified because virtual dispatch inside a constructor does not reach a derived
    // class anyway.
    explicit CarInfo_Persistent(int id) { CarInfo_Persistent::Init(id); }

    void Init(int id) override
    {
        Data_Persistent::Init(id);
        // The whole record is replaced by a fresh one, so anything loaded before is lost; Init has
        // to come before GetDataFromFile.
        carInfoDAO = Record(static_cast<CarID>(id));
        genericDAO = &carInfoDAO;
    }
    FileResult DeleteFile() override { return Data_Persistent::DeleteFile<Record>(OptionalString()); }
    void SetDataToFileAndCloud() override { Data_Persistent::SetDataToFileAndCloud<Record>(OptionalString()); }
    void SetDataToFileFromCloud() override { Data_Persistent::SetDataToFileFromCloud<Record>(OptionalString()); }
    bool GetDataFromFile() override
    {
        return Data_Persistent::GetDataFromFile<Record>(carInfoDAO, OptionalString(), &OptionalStringOf);
    }
    void SetPlayerPref() override;

    std::string OptionalString() const { return OptionalStringOf(carInfoDAO); }
    static std::string OptionalStringOf(const Record& record)
    {
        // An id without a name gives an empty text instead of an error.
        return std::string(EnumName(record.carID).value_or(""));
    }

    CarInfo_DAO carInfoDAO;
};
