// The base of the file wrappers: one wrapper reads and writes one saved record's file.
//
// A record's key is its type name, "_" and the wrapper's optional id ("PlayerInfo_DAO_", "CarInfo_DAO_car_005").
// Its file is <files folder>/<key>.txt, the record serialised and enciphered (DES-CBC, PKCS7) and nothing else;
// each write goes through <key>.temp_txt, synced and renamed over the file. Every read and write also puts the
// file's bytes into the save manager's cloud blob under the key.
//
// Reading is schema-bound: the bytes must carry the expected record's type tag and layout version and fit its
// fields exactly, or the read fails. A missing file reads as "no record" with no error; any other failure
// (torn, foreign, undecipherable, larger than kRecordMaxBytes, or a folder, FIFO or device at the file's name)
// is logged, leaves a breadcrumb naming the file, keeps the file aside as "<key>.txt.corrupt-<UTC stamp>" (the
// newest three) and records a load error for the key, so that the owner builds a fresh record and imports the
// old-version values. Nothing here crashes on a file's content, and no file is read past the limit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "platform/record.h"
#include "playerdata/DAO.h"

class Data_Persistent {
public:
    Data_Persistent();
    virtual ~Data_Persistent();
    Data_Persistent(const Data_Persistent&) = delete;
    Data_Persistent& operator=(const Data_Persistent&) = delete;

    virtual void Init(int id);
    virtual void ResetDirty();
    virtual FileResult DeleteFile();
    template <SavedRecord T>
    FileResult DeleteFile(const std::string& optionalString);
    virtual void SetDataToFileAndCloud();
    template <SavedRecord T>
    void SetDataToFileAndCloud(const std::string& optionalString);
    virtual void SetDataToFileFromCloud();
    template <SavedRecord T>
    void SetDataToFileFromCloud(const std::string& optionalString);
    virtual bool GetDataFromFile();
    // A record kept one per id names the id its file must hold (optionalStringOf): a record of another id, from a
    // swapped or linked file, fails to load like a record of another type, instead of passing for this one.
    template <SavedRecord T>
    bool GetDataFromFile(T& tDAO, const std::string& optionalString,
                         std::string (*optionalStringOf)(const T&) = nullptr);
    virtual void SetPlayerPref();

    // Clears sb and fills it with the files folder and a separator.
    static std::string& GetFilePath(std::string& sb);
    static const DesBlock& key();
    static const DesBlock& iv();

    int enum_intValue = -1;         // the record's id for records kept one per id
    DAO* genericDAO = nullptr;      // the wrapper's own record
    std::string stringBuilder;      // the save file's path
    std::string stringBuilderTemp;  // the temporary file's path

private:
    static bool SerializationSystemOn();
    using ParseRecord = std::function<std::string(ByteView plain)>;   // empty text on success
    void WriteRecordFile(std::string_view recordType, const std::string& optionalString, ByteView plain);
    void WriteFailed(std::string_view recordType, const std::string& optionalString, const std::string& why);
    bool ReadRecordFile(std::string_view recordType, const std::string& optionalString, const ParseRecord& parse);
    void RewriteFromCloud(std::string_view recordType, const std::string& optionalString);
    FileResult DeleteRecordFile(std::string_view recordType, const std::string& optionalString);
    // Fills both paths of the record and returns its key.
    std::string RecordKey(std::string_view recordType, const std::string& optionalString);
    void ReadFailed(std::string_view recordType, const std::string& optionalString, const std::string& why,
                    bool registerError);
};

template <SavedRecord T>
FileResult Data_Persistent::DeleteFile(const std::string& optionalString)
{
    return DeleteRecordFile(T::kRecordType, optionalString);
}

template <SavedRecord T>
void Data_Persistent::SetDataToFileAndCloud(const std::string& optionalString)
{
    if (!genericDAO || !genericDAO->dirty()) return;
    if (!SerializationSystemOn()) {
        genericDAO->SetDirty(false);
        return;
    }
    WriteRecordFile(T::kRecordType, optionalString, WriteRecord(*static_cast<const T*>(genericDAO)));
}

template <SavedRecord T>
void Data_Persistent::SetDataToFileFromCloud(const std::string& optionalString)
{
    RewriteFromCloud(T::kRecordType, optionalString);
}

template <SavedRecord T>
bool Data_Persistent::GetDataFromFile(T& tDAO, const std::string& optionalString,
                                      std::string (*optionalStringOf)(const T&))
{
    return ReadRecordFile(T::kRecordType, optionalString, [&](ByteView plain) {
        RecordRead<T> read = ReadRecord<T>(plain);
        if (!read.value) return read.error;
        if (optionalStringOf) {
            const std::string held = optionalStringOf(*read.value);
            if (held != optionalString) return "it holds the record of id '" + held + "', not '" + optionalString + "'";
        }
        tDAO = std::move(*read.value);
        genericDAO = &tDAO;
        return std::string();
    });
}
