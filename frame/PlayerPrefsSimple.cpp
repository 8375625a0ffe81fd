/*
 * Forwards the calls to the Prefs object given at construction, which is held by reference and so
 * must outlive this one. Keys and values pass through unchanged, except that flags are converted
 * to and from ints on the way.
 */
#include "frame/PlayerPrefsSimple.h"

#include "platform/prefs.h"

void PlayerPrefsSimple::SetFloat(const std::string& key, float value) { prefs.SetFloat(key, value); }
void PlayerPrefsSimple::SetInt(const std::string& key, int value) { prefs.SetInt(key, value); }
void PlayerPrefsSimple::SetString(const std::string& key, const std::string& value) { prefs.SetString(key, value); }
void PlayerPrefsSimple::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
float PlayerPrefsSimple::GetFloat(const std::string& key, float defaultValue) { return prefs.GetFloat(key, defaultValue); }
int PlayerPrefsSimple::GetInt(const std::string& key, int defaultValue) { return prefs.GetInt(key, defaultValue); }
int PlayerPrefsSimple::GetInt(const std::string& key) { return prefs.GetInt(key); }

std::string PlayerPrefsSimple::GetString(const std::string& key, const std::string& defaultValue)
{
    return prefs.GetString(key, defaultValue);
}

std::string PlayerPrefsSimple::GetString(const std::string& key) { return prefs.GetString(key); }
// The comparison is with exactly 1, so a stored 2 reads as false even when the default is true.
// Without an entry, a default of true becomes 1 and reads back as true.
bool PlayerPrefsSimple::GetBool(const std::string& key, bool value) { return prefs.GetInt(key, value ? 1 : 0) == 1; }
bool PlayerPrefsSimple::HasKey(const std::string& key) { return prefs.HasKey(key); }
