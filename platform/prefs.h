// platform/prefs.h: the key/value preference store, plain and protected. Values set are visible at once and
// reach the file on Save (and when the store goes away). Saves are atomic: a crash mid-write leaves the
// previous file whole. A file that cannot be read gives an empty store, an error in the log, and is kept aside
// as "<file>.corrupt-<UTC stamp>" for inspection (the newest three copies). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/cipher.h"
#include "platform/files.h"

class Logger;

class Prefs {
public:
    Prefs(std::string filePath, Logger& log);
    ~Prefs();   // saves unsaved changes
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key holding another type reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    FileResult Save();   // writes only when something changed since the last save

    const std::string& filePath() const { return path; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void Load();
    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;

    std::string path;
    Logger& log;
    std::map<std::string, Value, std::less<>> entries;
    bool changed = false;
};

// The enciphered forms of the protected store: a key's form is fixed, so it can be looked up; a value's form
// carries its type and its plain key, so a value copied under another key, or damaged, reads as the default.
class PrefsCipher {
public:
    PrefsCipher(const DesBlock& key, const DesBlock& iv) : cipherKey(key), cipherIv(iv) {}

    std::string EncipherKey(std::string_view plainKey) const;
    std::string EncipherInt(std::string_view plainKey, std::int32_t value) const;
    std::string EncipherLong(std::string_view plainKey, std::int64_t value) const;
    std::string EncipherFloat(std::string_view plainKey, float value) const;
    std::string EncipherBool(std::string_view plainKey, bool value) const;
    std::string EncipherString(std::string_view plainKey, std::string_view value) const;

    std::int32_t DecipherInt(std::string_view plainKey, std::string_view stored, std::int32_t defaultValue) const;
    std::int64_t DecipherLong(std::string_view plainKey, std::string_view stored, std::int64_t defaultValue) const;
    float DecipherFloat(std::string_view plainKey, std::string_view stored, float defaultValue) const;
    bool DecipherBool(std::string_view plainKey, std::string_view stored, bool defaultValue) const;
    std::string DecipherString(std::string_view plainKey, std::string_view stored,
                               std::string_view defaultValue) const;
    // Why DecipherBool gives the default for a stored form ("is not base64", ...); empty when it reads.
    std::string BoolProblem(std::string_view plainKey, std::string_view stored) const;

private:
    struct Opened {
        std::optional<std::string> text;
        std::string problem;   // set when there is no text
    };
    std::string Seal(char type, std::string_view plainKey, std::string_view text) const;
    Opened Open(char type, std::string_view plainKey, std::string_view stored) const;
    DesBlock cipherKey;
    DesBlock cipherIv;
};

// The protected store: keys and values are enciphered in its own file, which holds no clear text of either.
// Obfuscation only; the key and IV come from settings.
class ProtectedPrefs {
public:
    ProtectedPrefs(std::string filePath, const DesBlock& key, const DesBlock& iv, Logger& log);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Why GetBool gives the default for a key that is there; empty when the key is missing or reads.
    std::string BoolProblem(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll() { store.DeleteAll(); }
    FileResult Save() { return store.Save(); }

    const PrefsCipher& cipher() const { return forms; }

private:
    std::string Stored(std::string_view key) const;
    PrefsCipher forms;
    Prefs store;
};
