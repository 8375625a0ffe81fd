// The old-version store: the key/value pairs that older versions of the game kept, held in memory and in an
// XML file of the preference-file layout in the shared-preferences folder (<application id>.xml). It is read
// once at start-up; before every save each file wrapper mirrors its record's key values into it, and the file
// is rewritten after the records, so a record whose file cannot be read next time can be rebuilt from here.
// When the store was saved later than the save files (a player coming from an old version), the records'
// owners import it.
//
// Entries "with encryption" hold the protected preference store's enciphered forms of key and value; the
// others hold the key as given and the value as text. Keys and values are XML-escaped in the file, and the file
// is replaced through "<id>.temp_xml" in one step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class ZAV_ObscuredPrefs {
public:
    static inline Event<> PreSaveGame;

    static void SetString(const std::string& key, const std::string& value, bool encrypt);
    static void SetInt(const std::string& key, std::int32_t value, bool encrypt);
    static void SetFloat(const std::string& key, float value, bool encrypt);
    static void SetLong(const std::string& key, std::int64_t value, bool encrypt);
    static void SetBool(const std::string& key, bool value, bool encrypt);

    // A missing entry reads as the empty string, 0 or false whatever the default; with encryption the default
    // is what an entry gives that the protected store cannot read.
    static std::string GetString(const std::string& key, bool encrypt);
    static std::int32_t GetInt(const std::string& key, bool encrypt, std::int32_t defaultValue = 0);
    static std::int64_t GetLong(const std::string& key, bool encrypt);
    static float GetFloat(const std::string& key, bool encrypt);
    static bool GetBool(const std::string& key, bool encrypt);

    static bool HasKey(const std::string& key);   // under either form
    static void DeleteKey(const std::string& key);

    static void Legacy4LoadGame();
    static void Legacy4SaveGame();
    static void RemoveLegacy4SaveGame();   // the file only; the entries in memory stay

    // Made once per run: the store's date is strictly later than the application record's last date.
    static bool ShouldLoadFromLegacy4();
    static DateTime GetLegacy4Date();
    static DateTime GetCurrent2018Date();

    static std::string& GetFilePath(std::string& sb);
    static std::string FileText();   // the file's content for the entries in memory

    // Back to the state of a fresh process (tests, reload).
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ZAV_ObscuredPrefs);

    static inline std::vector<std::pair<std::string, std::string>> Legacy4PlayerPrefKeys;   // in insertion order
    static inline int _shouldLoad = -1;
    static inline std::string filePath;
    static inline std::string filePath_temp;
    static inline std::string stringBuilder;

    static constexpr const char* kManagerTimeKey = "com.zav.racing_ManagerTime";

private:
    static void Store(std::string storedKey, std::string storedValue);
    static const std::string* Stored(const std::string& storedKey);
    static void Erase(const std::string& storedKey);
    static void WorkOutPaths();
    static inline std::unordered_map<std::string, std::size_t> index;
};
