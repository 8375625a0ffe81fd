/*
 * Looks up translations through the localisation package and keeps track of the language in use.
 * Init has to come first: it copies the package's language codes into languages, against which
 * SetLanguage checks its choice, and then selects the device language unless a debug override
 * matches. SetLanguage passes the accepted code to the package before raising OnLocalized, so
 * listeners that read texts in their handlers get the new language.
 */
#include "frame/LocalizationManager.h"

#include <algorithm>

#include "frame/GameHost.h"
#include "platform/localisation.h"

const std::map<std::string, std::string>& LocalizationManager::languageNativeNames()
{
    static const std::map<std::string, std::string> names{
        {"en", "English"},
        {"es", "Español"},
        {"pt", "Português"},
        {"fr", "Français"},
        {"ru", "P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9"},   // a Latin capital P, then Cyrillic
        {"tr", "Türkçe"},
        {"ja", "日本語"},
        {"ko", "한국어"},
        {"ar", "العربية\u200f"},
        {"de", "Deutsch"},
    };
    return names;
}

void LocalizationManager::ResetForNewRun()
{
    overrideDebugLanguage.clear();
    DebugLog = false;
    OnLocalized.Clear();
}

std::string LocalizationManager::TextOf(const std::string& localizationKey)
{
    const LocalizationManager* localization = instance();
    return localization ? localization->GetLocalizedText(localizationKey) : localizationKey;
}

std::string LocalizationManager::GetLocalizedText(const std::string& localizationKey) const
{
    // A missing package and a missing translation end alike: an error in the log and the key as
    // the text.
    if (LocalisationPackage* package = GameHost::localisation()) {
        package->EnsureReady();
        if (std::optional<std::string> text = package->Translate(localizationKey)) return *text;
    }
    engine().log().Error("Localization key not found: " + localizationKey);
    return localizationKey;
}

void LocalizationManager::Init()
{
    LocalisationPackage* package = GameHost::localisation();
    if (package) {
        package->EnsureReady();
        languages = package->languageCodes();
    }
    if (DebugLog) {
        for (const std::string& code : languages) engine().log().Info("LocalizationManager: language " + code);
    }
    // An empty code asks for the device language; languages must be filled by now, or SetLanguage
    // would reject it.
    SetLanguage({}, false);
}

std::string LocalizationManager::GetSystemLanguage()
{
    LocalisationPackage* package = GameHost::localisation();
    if (!package) return std::string(DEFAULT_LANGUAGE_CODE);
    package->EnsureReady();
    return package->DeviceLanguageCode();
}

void LocalizationManager::SetLanguage(std::string languageCode, bool saveOnDisk)
{
    (void)saveOnDisk;
    if (languageCode.empty()) languageCode = GetSystemLanguage();
    // The override is tried once per manager, matched or not, so later choices hold. It matches by
    // substring: "pt" picks the first code containing it, such as "pt-BR".
    if (!overrideDebugLanguage.empty() && !dbugLangugeApplied) {
        const auto match = std::find_if(languages.begin(), languages.end(), [](const std::string& code) {
            return code.find(overrideDebugLanguage) != std::string::npos;
        });
        if (match != languages.end()) languageCode = *match;
        dbugLangugeApplied = true;
    }
    if (std::find(languages.begin(), languages.end(), languageCode) == languages.end()) {
        engine().log().Error(languageCode +
                             " it's not a valid Languge Code, or game doesn't support it. Manual fallback to en-US");
        languageCode = std::string(DEFAULT_LANGUAGE_CODE);
    }
    if (LocalisationPackage* package = GameHost::localisation()) {
        package->SetCurrentLanguageCode(languageCode);
        if (DebugLog) engine().log().Info("LocalizationManager: language in use " + package->currentLanguageName());
    }
    // The package is told even when the language is unchanged; only the announcement is skipped.
    // The first call does announce, as lastLanguage is still empty.
    if (languageCode == lastLanguage && !lastLanguage.empty()) return;
    lastLanguage = languageCode;
    OnLocalized.Raise();
}

std::string LocalizationManager::GetLanguageNativeName(const std::string& language) const
{
    // "pt-BR" is cut at the dash to "pt" and gives "Português"; a code without a separator is
    // looked up whole, and an unknown one comes back unchanged.
    const std::string twoLetters = language.substr(0, language.find_first_of("-_"));
    const auto& names = languageNativeNames();
    const auto name = names.find(twoLetters);
    return name == names.end() ? language : name->second;
}
