// The plain preference store behind the preference interface. Flags are stored as the ints 1 and 0.
#pragma once

#include "frame/PlayerPrefsController.h"

class Prefs;

class PlayerPrefsSimple : public PlayerPrefsController {
public:
    explicit PlayerPrefsSimple(Prefs& store) : prefs(store) {}

    void SetFloat(const std::string& key, float value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetBool(const std::string& key, bool value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    int GetInt(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    std::string GetString(const std::string& key) override;
    // True only when the stored int (or, without one, the default 1 or 0 from `value`) equals 1.
    bool GetBool(const std::string& key, bool value) override;
    bool HasKey(const std::string& key) override;
    std::string EncryptedKey(const std::string& key) override { return key; }

private:
    Prefs& prefs;
};
