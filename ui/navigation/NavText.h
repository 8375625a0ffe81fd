// Localised texts for the framework's own pages. Until the game's localisation service is reachable from here,
// a text source can be installed (the localisation service, or a test); without one a key shows as itself,
// which is the game's fallback for a missing translation too.
#pragma once

#include <functional>
#include <string>

using NavTextSource = std::function<std::string(const std::string& key)>;

std::string NavLocalizedText(const std::string& key);
// An empty source goes back to showing keys.
void SetNavTextSource(NavTextSource source);
