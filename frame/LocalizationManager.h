// The game's one entry to translated texts, over the localisation package. The supported languages are the
// package's tables; a missing translation shows the key itself; an unsupported language falls back to "en-US";
// a change of language is announced by OnLocalized, on which every localised text refreshes. Keys begin "str_".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "platform/run_wide_state.h"

class LocalizationManager : public ZUNO::Singleton<LocalizationManager> {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE_CODE = "en-US";

    static inline std::string overrideDebugLanguage;   // forced by the tutorial selector before a restart
    static inline bool DebugLog = false;
    static inline Event<> OnLocalized;
    static const std::map<std::string, std::string>& languageNativeNames();

    std::string GetLocalizedText(const std::string& localizationKey) const;
    // The running manager's text for the key; the key itself while none runs (tests, the start of a run).
    static std::string TextOf(const std::string& localizationKey);
    void Init();
    // saveOnDisk: the settings screen's choice, which the player profile stores once it keeps the language.
    void SetLanguage(std::string languageCode, bool saveOnDisk);
    static std::string GetSystemLanguage();
    const std::vector<std::string>& GetAllLanguages() const { return languages; }
    std::string GetLanguageNativeName(const std::string& language) const;

    bool dbugLangugeApplied = false;
    std::string lastLanguage;
    std::vector<std::string> languages;

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(LocalizationManager);
};
