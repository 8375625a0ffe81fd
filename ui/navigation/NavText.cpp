/*
 * Looks a key up in the installed source first, then in the localisation service, and returns the
 * key itself when there is neither.
 */
#include "ui/navigation/NavText.h"

#include "frame/LocalizationManager.h"

namespace {
NavTextSource& Source()
{
    // Built on first use, so a source can be installed even while other static objects are still
    // being initialised.
    static NavTextSource source;
    return source;
}
}  // namespace

std::string NavLocalizedText(const std::string& key)
{
    if (const NavTextSource& source = Source()) return source(key);
    const LocalizationManager* localization = LocalizationManager::instance();
    return localization ? localization->GetLocalizedText(key) : key;
}

void SetNavTextSource(NavTextSource source)
{
    Source() = std::move(source);
}
