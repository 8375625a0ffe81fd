/*
 * Moves one saved record between memory, its enciphered file and the save manager's cloud blob.
 * The header's templates turn the typed record into bytes and back, while the functions here deal
 * with paths, ciphering and failures. Each file operation calls RecordKey first, because it fills
 * the two path members that the later steps and the failure reports read. A failed save leaves the
 * record dirty for another try, and a failed load returns false so the owner can start afresh.
 * Each wrapper also listens to two save manager events for as long as it lives.
 */
#include "playerdata/Data_Persistent.h"

#include <stdexcept>

#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/SaveCipherSettings.h"
#include "playerdata/SaveFileWriter.h"
#include "playerdata/cloud/CloudRestore.h"

namespace {
constexpr std::string_view kSaveExtension = ".txt";
constexpr std::string_view kTemporaryExtension = ".temp_txt";
constexpr const char* kWriteWarning = "ZAV: DAO.SetDataToFileAndCloud  Error Saving ";
constexpr const char* kCloudRewriteWarning = "ZAV: DAO.SetDataToFileAndCloud Error Saving ";

// What the crash reporter's log receives for a file that could not be read; never thrown.
class SaveFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void Warn(const std::string& message)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Warning(message);
}

void LogError(const std::string& message)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Error(message);
}

CloudCustomData* CloudBlob()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    // Null while there is no save manager; saving and loading then skip the blob and still use the
    // file.
    return manager ? &manager->currentCloudData : nullptr;
}

std::string FilesFolder()
{
    if (FileSystem* files = GameHost::files()) return files->filesFolder();
    Engine* engine = GameHost::TryEngine();
    // Without a file service the folder is worked out from the engine's data directory, or from
    // the current directory when there is no engine either.
    return FileSystem(engine ? engine->settings().dataDir : std::string(".")).filesFolder();
}
}  // namespace

Data_Persistent::Data_Persistent()
{
    // Removing before adding keeps a single subscription for this address.
    ManagerSaveGame::SaveGameSystemReady.Remove(this, &Data_Persistent::ResetDirty);
    ManagerSaveGame::SaveGameSystemReady.Add(this, &Data_Persistent::ResetDirty);
    ManagerSaveGame::PreSaveStage.Remove(this, &Data_Persistent::SetPlayerPref);
    // The member pointer names a virtual method, so raising the event runs the derived wrapper's
    // override.
    ManagerSaveGame::PreSaveStage.Add(this, &Data_Persistent::SetPlayerPref);
}

Data_Persistent::~Data_Persistent()
{
    // The events hold this object's address, so a subscription left behind would call into a
    // destroyed wrapper.
    ManagerSaveGame::SaveGameSystemReady.Remove(this, &Data_Persistent::ResetDirty);
    ManagerSaveGame::PreSaveStage.Remove(this, &Data_Persistent::SetPlayerPref);
}

void Data_Persistent::Init(int id)
{
    enum_intValue = id;
}

void Data_Persistent::ResetDirty()
{
    // The subscription starts in the base constructor, before a derived class sets genericDAO, so
    // the pointer may still be null here.
    if (genericDAO) genericDAO->SetDirty(false);
}

// The base knows no record type and so has no file to act on; a derived wrapper overrides this and
// the empty methods below and calls the matching template with its type.
FileResult Data_Persistent::DeleteFile()
{
    return {};
}

void Data_Persistent::SetDataToFileAndCloud() {}

void Data_Persistent::SetDataToFileFromCloud() {}

bool Data_Persistent::GetDataFromFile()
{
    return false;
}

void Data_Persistent::SetPlayerPref() {}

std::string& Data_Persistent::GetFilePath(std::string& sb)
{
    sb.clear();
    sb += FilesFolder();
    sb += kDirectorySeparator;
    // Handing back the same string lets RecordKey append the key directly to the folder.
    return sb;
}

const DesBlock& Data_Persistent::key()
{
    return SaveCipherSettings::Build().key;
}

const DesBlock& Data_Persistent::iv()
{
    return SaveCipherSettings::Build().iv;
}

bool Data_Persistent::SerializationSystemOn()
{
    return ManagerSaveGame::useSerializationSystem;
}

std::string Data_Persistent::RecordKey(std::string_view recordType, const std::string& optionalString)
{
    std::string recordKey(recordType);
    recordKey += '_';
    recordKey += optionalString;
    GetFilePath(stringBuilder) += recordKey;
    // Copied before the extension is added, so the two paths differ only in their ending:
    // DailyRewardInfo_DAO_7.txt and DailyRewardInfo_DAO_7.temp_txt.
    stringBuilderTemp = stringBuilder;
    stringBuilder += kSaveExtension;
    stringBuilderTemp += kTemporaryExtension;
    return recordKey;
}

void Data_Persistent::WriteRecordFile(std::string_view recordType, const std::string& optionalString, ByteView plain)
{
    const std::string recordKey = RecordKey(recordType, optionalString);
    DesCbcEncryptor encryptor(key(), iv());
    Bytes cipherText = encryptor.Update(plain);
    // Final returns the padded last block, without which the file could not be deciphered. The
    // padding adds 1 to 8 bytes, so a record of 20 bytes becomes 24 and one of 24 becomes 32.
    const Bytes last = encryptor.Final();
    cipherText.insert(cipherText.end(), last.begin(), last.end());
    // A file past the limit would be refused at the next start: the previous one is worth more.
    if (cipherText.size() > kRecordMaxBytes) {
        WriteFailed(recordType, optionalString, "the record takes " + std::to_string(cipherText.size()) +
                                                    " bytes, more than the limit of " + std::to_string(kRecordMaxBytes));
        // Leaving before the blob is touched keeps the previous record there as well as on disk; a
        // record of exactly the limit still passes.
        return;
    }
    // The bytes are not moved into the blob because the file write below still needs them.
    if (CloudCustomData* blob = CloudBlob()) blob->AddValue(recordKey, cipherText);

    const FileResult written = SaveFileWriter::Write(stringBuilderTemp, stringBuilder, cipherText);
    if (written) {
        // Cleared only after the file is in place: the save template skips clean records, so
        // clearing it earlier would lose the retry after a failure.
        genericDAO->SetDirty(false);
        return;
    }
    WriteFailed(recordType, optionalString, written.error);
}

// The record stays dirty, so the next save writes it again; the previous file is still whole.
void Data_Persistent::WriteFailed(std::string_view recordType, const std::string& optionalString,
                                  const std::string& why)
{
    // The save methods return nothing, so this warning and the breadcrumb are what tell of a
    // failed write.
    Warn(kWriteWarning + std::string(recordType) + "_" + optionalString + " " + why);
    const ManagerErrors::Metadata metadata{{"message", kWriteWarning},
                                           {"type", std::string(recordType)},
                                           {"optionalString", optionalString},
                                           {"error message", why}};
    ManagerErrors::BreadcrumbMessage(std::string(recordType) + ": failed saving",
                                     ManagerErrors::BreadcrumbType::Process, &metadata);
}

// Finds, reads, deciphers and parses the file, stopping at the first step that fails. The parse
// callback assigns the caller's record only once it accepts the bytes, so after a false return
// that record is unchanged.
bool Data_Persistent::ReadRecordFile(std::string_view recordType, const std::string& optionalString,
                                     const ParseRecord& parse)
{
    const std::string recordKey = RecordKey(recordType, optionalString);
    // A folder, FIFO or device at the file's name is not "no record": every later save of it would fail.
    if (Files::KindOf(stringBuilder) == PathKind::None) return false;
    // With serialization off, an existing file is registered as an error but stays where it is,
    // unlike a file that fails to load.
    if (!SerializationSystemOn()) {
        if (ManagerSaveGame* manager = ManagerSaveGame::instance()) manager->RegisterError(recordKey);
        return false;
    }
    BytesRead file = Files::ReadAllBytes(stringBuilder, kRecordMaxBytes);
    if (!file.value) {
        // Gone between the test and the opening: the same as no file at all.
        ReadFailed(recordType, optionalString, file.error, Files::KindOf(stringBuilder) != PathKind::None);
        return false;
    }
    const CipherResult plain = DesCbc::Decrypt(*file.value, key(), iv());
    if (!plain.value) {
        ReadFailed(recordType, optionalString, "cannot decipher '" + stringBuilder + "': " + plain.error, true);
        return false;
    }
    // Damaged bytes can still end in valid padding, so a successful decipher does not prove the
    // content; the parse has the last word, and an empty text means it accepted.
    if (const std::string why = parse(*plain.value); !why.empty()) {
        ReadFailed(recordType, optionalString, "cannot read '" + stringBuilder + "' as " + std::string(recordType) +
                                                   ": " + why, true);
        return false;
    }
    // The blob receives the enciphered bytes as they were on disk, and only after the parse, so an
    // unreadable file does not get into it.
    if (CloudCustomData* blob = CloudBlob()) blob->AddValue(recordKey, std::move(*file.value));
    return true;
}

// A file that failed to load is moved out of the way before the owner's fresh record is saved over it, and kept
// for inspection; the error goes to the log as well as to the crash report.
void Data_Persistent::ReadFailed(std::string_view recordType, const std::string& optionalString,
                                 const std::string& why, bool registerError)
{
    ManagerErrors::Notify("DAO Exception", SaveFileException(why));
    ManagerErrors::Metadata metadata{{"file", stringBuilder}, {"error message", why}};
    const std::string failed = std::string(recordType) + ": failed loading";
    // False when the file vanished before it could be read: there is nothing to keep aside, and
    // the key is not registered as an error.
    if (!registerError) {
        ManagerErrors::BreadcrumbMessage(failed, ManagerErrors::BreadcrumbType::Error, &metadata);
        return;
    }
    // Moved before the breadcrumb is sent, so that the breadcrumb can name the file's new path.
    const FileKeptAside aside = Files::KeepAside(stringBuilder);
    if (!aside.path.empty()) metadata.emplace_back("kept as", aside.path);
    ManagerErrors::BreadcrumbMessage(failed, ManagerErrors::BreadcrumbType::Error, &metadata);
    // Built in the same form as RecordKey's result, so the registered error carries the key the
    // blob uses.
    const std::string recordKey = std::string(recordType) + "_" + optionalString;
    LogError("The saved record " + recordKey + " cannot be loaded: " + why +
             (aside.path.empty() ? "" : "; the file is kept as '" + aside.path + "'") + "; a fresh record takes its place");
    if (!aside.error.empty()) LogError(aside.error);
    if (ManagerSaveGame* manager = ManagerSaveGame::instance()) manager->RegisterError(recordKey);
}

void Data_Persistent::RewriteFromCloud(std::string_view recordType, const std::string& optionalString)
{
    const std::string recordKey = RecordKey(recordType, optionalString);
    const CloudCustomData* blob = CloudBlob();
    const Bytes* entry = blob ? blob->GetValueFromKey(recordKey) : nullptr;
    const ManagerSaveGame* manager = ManagerSaveGame::instance();
    if (manager && manager->cloudRestore) {
        // While a restore is under way the write is left to it; the entry may be null, which
        // passes on that the cloud has no such record.
        manager->cloudRestore->Stage(stringBuilderTemp, stringBuilder, entry);
        // A flag left set would let the next save write the record in memory over the cloud's
        // version.
        if (genericDAO) genericDAO->SetDirty(false);
        return;
    }
    // Outside a restore, a key missing from the blob leaves the local file and the dirty flag as
    // they are.
    if (!entry) return;
    // Blob entries are already enciphered, so they go to disk unchanged. The record in memory is
    // not updated; it takes a new GetDataFromFile to see the cloud's values.
    const FileResult written = SaveFileWriter::Write(stringBuilderTemp, stringBuilder, *entry);
    if (!written) Warn(kCloudRewriteWarning + stringBuilder + " " + written.error);
    if (genericDAO) genericDAO->SetDirty(false);
}

FileResult Data_Persistent::DeleteRecordFile(std::string_view recordType, const std::string& optionalString)
{
    // Called to fill stringBuilder; the returned key is not needed.
    RecordKey(recordType, optionalString);
    // A missing file gives the default result and not an error, so deleting a second time does
    // nothing.
    if (!Files::Exists(stringBuilder)) return {};
    return Files::Delete(stringBuilder);
}
