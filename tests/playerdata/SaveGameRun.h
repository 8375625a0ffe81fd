// One run of the game on a data folder, as far as the saved game goes: a headless engine with the folders and a
// crash reporter attached to the game host, and the save manager on the managers object. Ending a run and
// starting another on the same folder is a restart of the game.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "EngineHarness.h"
#include "customization/model/CarInventory.h"
#include "frame/DateTimeText.h"
#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/cipher.h"
#include "platform/crash_reporter.h"
#include "platform/culture.h"
#include "platform/files.h"
#include "platform/record.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/SaveCipherSettings.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

class SaveGameRun {
public:
    explicit SaveGameRun(const std::string& dataDir)
        : harness(EngineHarness::DefaultSettings(dataDir)),
          files(dataDir),
          reporter(dataDir),
          scope(GameHostParts{
              .engine = &harness.engine(), .crashReporter = &reporter, .files = &files, .culture = &culture})
    {
        manager = &harness.Spawn<ManagerSaveGame>();
    }

    // The start-up load, then consent: saving is allowed from here.
    void Start(SavedRecordIds ids = {})
    {
        manager->configuredRecordIds = std::move(ids);
        manager->Initialize(nullptr);
    }
    void Consent()
    {
        manager->OnPostCoppaServicesInitialized();
        harness.frames(1);
    }
    // A save request and enough real time for it to run.
    void SaveNow()
    {
        manager->SaveGame(false);
        harness.seconds(0.6);
    }

    std::string FilePath(const std::string& recordKey) const { return files.filesFolder() + "/" + recordKey + ".txt"; }
    std::string StorePath() const { return files.sharedPreferencesFolder() + "/com.zav.racing.xml"; }
    std::string CrashReport() const
    {
        std::ifstream in(reporter.reportPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    EngineHarness harness;
    FileSystem files;
    CrashReporter reporter;
    CultureSettings culture;   // the invariant culture until a test picks another
    GameHostScope scope;
    ManagerSaveGame* manager = nullptr;
};

inline CultureInfo Culture(std::string_view name)
{
    return *CultureInfo::FromName(name).value;
}

// A record file's content as the game writes it.
template <SavedRecord T>
Bytes EncipheredRecord(const T& record)
{
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    return *DesCbc::Encrypt(WriteRecord(record), cipher.key, cipher.iv).value;
}

// Reads a record file the way the game does, without the game.
template <SavedRecord T>
RecordRead<T> ReadRecordFile(const std::string& path)
{
    const BytesRead file = Files::ReadAllBytes(path);
    if (!file.value) return {std::nullopt, file.error};
    const SaveCipherSettings& cipher = SaveCipherSettings::Build();
    const CipherResult plain = DesCbc::Decrypt(*file.value, cipher.key, cipher.iv);
    if (!plain.value) return {std::nullopt, plain.error};
    return ReadRecord<T>(*plain.value);
}
