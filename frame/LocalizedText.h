// The translated text of a key ("str_timer_days_hours"), or the key itself when there is none: the one door
// through which the clock and the format helpers reach translations. The app or a test installs the source;
// the localisation manager becomes the source once it runs.
#pragma once

#include <functional>
#include <string>

using LocalizedTextSource = std::function<std::string(const std::string& key)>;

std::string LocalizedText(const std::string& key);
void SetLocalizedTextSource(LocalizedTextSource source);   // an empty source gives every key back as it is
