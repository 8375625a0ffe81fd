// A preference-store interface; PlayerPrefsSimple is its plain form over the device's preference store.
#pragma once

#include <string>

class PlayerPrefsController {
public:
    // Virtual so that deleting an implementation through this base also runs the derived
    // destructor.
    virtual ~PlayerPrefsController() = default;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    // Takes no default, so the result for an absent key is up to the implementation.
    virtual int GetInt(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    // Here `value` is the default to fall back on, not something to store.
    virtual bool GetBool(const std::string& key, bool value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    // An implementation that stores keys as they are, like PlayerPrefsSimple, returns the key
    // unchanged.
    virtual std::string EncryptedKey(const std::string& key) = 0;
};
