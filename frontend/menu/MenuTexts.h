// Texts of the menu screens: a localised key, and "{0}", "{1}", ... replaced by values in turn.
#pragma once

#include <initializer_list>
#include <string>

#include "frame/LocalizationManager.h"

namespace MenuTexts {
// The key itself while no localisation manager runs (tests, the start of a run).
inline std::string Localized(const std::string& key) { return LocalizationManager::TextOf(key); }

// Each "{i}" becomes the i-th value; a slot without a value stays as it is.
inline std::string Format(std::string text, std::initializer_list<std::string> values)
{
    int index = 0;
    for (const std::string& value : values) {
        const std::string slot = "{" + std::to_string(index++) + "}";
        for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size())) {
            text.replace(at, slot.size(), value);
        }
    }
    return text;
}
}  // namespace MenuTexts
