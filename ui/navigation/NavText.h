// Localised texts for the framework's own pages, from the game's localisation service. Tests may install
// a text source of their own; without a service a key shows as itself,
// which is the game's fallback for a missing translation too.
#pragma once

#include <functional>
#include <string>

using NavTextSource = std::function<std::string(const std::string& key)>;

std::string NavLocalizedText(const std::string& key);
// An empty source goes back to showing keys.
void SetNavTextSource(NavTextSource source);
