/*
 * Checks translation at two levels: LocalisationPackage, which reads JSON tables from a folder and
 * maps the device's locale to a language code, and LocalizationManagerImpl, which picks the
 * language and announces changes. The fixture writes three small tables, builds the package on
 * them and passes it to the game host, so the tables must exist before the game is created.
 * Manager() spawns the manager without initialising it, which leaves the moment of Initialize to
 * each test. One test reads the shipped tables instead and compares each language with the English
 * one.
 */
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "StartupFixture.h"
#include "frame/LocalizationItem.h"
#include "frame/LocalizationManagerImpl.h"
#include "platform/ui_toolkit.h"
#include "platform/files.h"
#include "platform/localisation.h"

namespace {
struct LocalisationFixture : StartupFixture {
    std::unique_ptr<LocalisationPackage> package;
    // Parts() reads this when it builds the package, so a change made in a test body would come
    // too late to matter.
    std::string deviceLocale = "de_DE.UTF-8";
    int localized = 0;

    std::string Folder() const { return dataDir + "/localization"; }
    void WriteTable(const std::string& code, const std::string& json)
    {
        // The assertion below leaves only this function when it fails. The failure is recorded,
        // but Parts() carries on with the next table.
        Files::CreateDirectory(Folder());
        ASSERT_TRUE(Files::WriteAllText(Folder() + "/" + code + ".json", json).ok());
    }
    GameHostParts Parts() override
    {
        WriteTable("en-US", R"({"name": "English", "texts": {"str_loading": "Loading...", "str_timer_days_hours": "{0}d {1}h"}})");
        WriteTable("pt-BR", R"({"name": "Português", "texts": {"str_loading": "Carregando..."}})");
        WriteTable("de-DE", R"({"name": "Deutsch", "texts": {"str_loading": "Wird geladen ..."}})");
        package = std::make_unique<LocalisationPackage>(Folder(), deviceLocale, logger);
        // The host parts carry only a raw pointer; the fixture keeps ownership of the package.
        GameHostParts parts = StartupFixture::Parts();
        parts.localisation = package.get();
        return parts;
    }
    LocalizationManagerImpl& Manager()
    {
        // The counter is attached before the manager exists, so the announcement made during
        // Initialize is counted too.
        LocalizationManager::OnLocalized.Add(EventKey::Explicit(this), [this] { ++localized; });
        auto& manager = game->Spawn<LocalizationManagerImpl>();
        game->frames(1);
        return manager;
    }
};
}  // namespace

TEST_F(LocalisationFixture, StartUpTakesTheDeviceLanguageAndTranslates)
{
    LocalizationManagerImpl& manager = Manager();
    ASSERT_TRUE(manager.CanInitialize());
    manager.Initialize(nullptr);
    EXPECT_TRUE(manager.initialized());
    EXPECT_FALSE(manager.CanInitialize());
    // The codes come back in alphabetical order, not in the order en, pt, de in which the tables
    // were written.
    EXPECT_EQ(manager.GetAllLanguages(), (std::vector<std::string>{"de-DE", "en-US", "pt-BR"}));
    EXPECT_EQ(manager.lastLanguage, "de-DE");
    EXPECT_EQ(localized, 1);
    EXPECT_EQ(manager.GetLocalizedText("str_loading"), "Wird geladen ...");
    // An unknown key is returned as its own text and logged, so a caller has something to show.
    EXPECT_EQ(manager.GetLocalizedText("str_missing"), "str_missing");
    EXPECT_TRUE(engine().log().Contains("Localization key not found: str_missing"));
}

TEST_F(LocalisationFixture, SameLanguageTwiceAnnouncesOnceAndAnUnsupportedOneFallsBackToEnglish)
{
    LocalizationManagerImpl& manager = Manager();
    manager.Initialize(nullptr);
    manager.SetLanguage("pt-BR", true);
    manager.SetLanguage("pt-BR", true);
    // Initialize announced German as the first and the first call for Portuguese made it two. The
    // repeated call adds nothing, even with its flag set to true.
    EXPECT_EQ(localized, 2);
    manager.SetLanguage("it-IT", false);
    EXPECT_EQ(manager.lastLanguage, "en-US");
    EXPECT_EQ(localized, 3);
    EXPECT_TRUE(engine().log().Contains(
        "it-IT it's not a valid Languge Code, or game doesn't support it. Manual fallback to en-US"));
    EXPECT_EQ(manager.GetLocalizedText("str_loading"), "Loading...");
    manager.SetLanguage("xx", false);   // en-US again: already the last language
    EXPECT_EQ(localized, 3);
}

TEST_F(LocalisationFixture, TheDebugOverrideAppliesOncePerRun)
{
    // The override is static and has to be set before Initialize. The bare "pt" is matched to the
    // loaded pt-BR and wins over the German device. It is used up there, so the later request for
    // de-DE goes through.
    LocalizationManager::overrideDebugLanguage = "pt";
    LocalizationManagerImpl& manager = Manager();
    manager.Initialize(nullptr);
    EXPECT_EQ(manager.lastLanguage, "pt-BR");
    manager.SetLanguage("de-DE", false);
    EXPECT_EQ(manager.lastLanguage, "de-DE");
}

TEST_F(LocalisationFixture, NativeNamesByLanguage)
{
    LocalizationManagerImpl& manager = Manager();
    // There is no Japanese table in this fixture, so native names do not depend on the loaded
    // tables. A code without a known name, such as it-IT, comes back unchanged.
    EXPECT_EQ(manager.GetLanguageNativeName("ja-JP"), "日本語");
    EXPECT_EQ(manager.GetLanguageNativeName("it-IT"), "it-IT");
    EXPECT_EQ(manager.GetLanguageNativeName("ru-RU").substr(0, 1), "P");   // a Latin P opens the Russian name
    // The expected name ends in U+200F, the invisible right-to-left mark. Dropping it would fail
    // this check although both strings look alike.
    EXPECT_EQ(manager.GetLanguageNativeName("ar-SA"), "العربية\u200f");
}

TEST(LocalisationPackage, DeviceLocalesMapToTheLoadedCodes)
{
    EngineHarness folder;
    const std::string tables = folder.dataDir() + "/tables";
    Files::CreateDirectory(tables);
    for (const char* code : {"en-US", "pt-BR", "de-DE"}) {
        ASSERT_TRUE(Files::WriteAllText(tables + "/" + code + ".json", R"({"name": "x", "texts": {}})").ok());
    }
    // The file has a valid language name but broken content, so it tests the parser and not the
    // file search.
    ASSERT_TRUE(Files::WriteAllText(tables + "/fr-FR.json", "{ not json").ok());
    struct Case { const char* locale; const char* code; };
    // The encoding and modifier are cut off and the underscore becomes a hyphen. A region without
    // a table takes the same language's table, so pt_PT gives pt-BR and en_GB gives en-US. C,
    // POSIX and an empty locale mean English. it_IT keeps its own code although no Italian table
    // is loaded; falling back from there is left to the manager.
    const Case cases[] = {{"de_DE.UTF-8", "de-DE"}, {"pt_PT", "pt-BR"}, {"en_GB.UTF-8@euro", "en-US"},
                          {"C", "en-US"}, {"POSIX", "en-US"}, {"", "en-US"}, {"it_IT", "it-IT"}};
    for (const Case& c : cases) {
        LocalisationPackage package(tables, c.locale, folder->log());
        package.EnsureReady();
        EXPECT_EQ(package.DeviceLanguageCode(), c.code) << c.locale;
        EXPECT_EQ(package.languageCodes().size(), 3u);   // the broken table is left out
    }
    EXPECT_TRUE(folder->log().Contains("fr-FR.json' is not a translation table"));
}

// Every shipped language carries every key of the English table in its own words, so no player meets a bare key
// or an English text.
TEST(LocalisationAssets, EveryLanguageHasEveryEnglishKey)
{
    EngineHarness harness;
    LocalisationPackage package(std::string(TORVANE_ASSETS_DIR) + "/localization", "C", harness->log());
    package.EnsureReady();
    const std::vector<std::string> codes = package.languageCodes();
    // This list is a minimum. A further language in the folder is accepted here and goes through
    // the same comparison below.
    for (const char* expected : {"ar-SA", "de-DE", "en-US", "es-ES", "fr-FR", "ja-JP", "ko-KR", "pt-BR", "ru-RU", "tr-TR"}) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), expected), codes.end()) << expected;
    }
    const auto englishTable = JsonValue::Parse(*Files::ReadAllText(std::string(TORVANE_ASSETS_DIR) + "/localization/en-US.json").value);
    ASSERT_TRUE(englishTable.value);
    std::set<std::string> keys;
    // The keys are read from the English file itself, which makes it the measure. A key that
    // exists only in another language goes unnoticed.
    for (const auto& member : englishTable.value->Find("texts")->AsObject()) keys.insert(member.key);
    // These few known keys guard the loops below, which would pass without checking anything if
    // the set came out empty.
    for (const char* key : {"str_pop_up_pre_idfa_info", "str_timer_days_hours", "str_loading", "str_coppa_accept"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }
    // Texts that read the same in English: number formats, names, and words a language shares with English.
    const std::set<std::string> anyLanguage = {"str_timer_hours_minutes_seconds", "str_timer_days_hours", "CHETOS",
                                               "str_character_name_01", "str_character_name_02", "str_character_name_03"};
    // An exception holds for one language and one key. "str_garage" may equal the English word in
    // German and French, but the same text in Spanish would still be reported.
    const std::set<std::pair<std::string, std::string>> sharedWords = {
        {"de-DE", "str_garage"}, {"de-DE", "str_pause_title"}, {"de-DE", "str_pause_garage"},
        {"de-DE", "str_game_mode_multiplayer"}, {"de-DE", "str_workshop_tab_NEON"}, {"de-DE", "str_mission_entry_title"},
        {"fr-FR", "str_garage"}, {"fr-FR", "str_pause_title"}, {"fr-FR", "str_pause_garage"},
        {"fr-FR", "str_settings_ui_sfx"}, {"fr-FR", "str_mission_entry_title"}, {"es-ES", "str_general_no"},
        {"pt-BR", "str_game_mode_multiplayer"}, {"pt-BR", "str_workshop_tab_NEON"}, {"tr-TR", "str_workshop_tab_NEON"},
        {"de-DE", "str_hud_lights_auto"}, {"de-DE", "str_hud_pause"}, {"fr-FR", "str_hud_lights_auto"},
        {"fr-FR", "str_hud_pause"}, {"es-ES", "str_hud_lights_auto"}, {"pt-BR", "str_hud_lights_auto"}};
    package.SetCurrentLanguageCode("en-US");
    std::map<std::string, std::string> english;
    for (const std::string& key : keys) english[key] = package.Translate(key).value_or("");
    std::vector<std::string> untranslated;
    for (const std::string& code : codes) {
        package.SetCurrentLanguageCode(code);
        for (const std::string& key : keys) {
            const std::optional<std::string> text = package.Translate(key);
            EXPECT_TRUE(text.has_value()) << code << " " << key;
            // English itself, a missing text (already reported above) and a text that differs all
            // need no further look. What remains equals the English and must be on one of the two
            // lists.
            if (code == "en-US" || !text || *text != english[key]) continue;
            if (anyLanguage.contains(key) || sharedWords.contains({code, key})) continue;
            untranslated.push_back(code + " " + key);
        }
    }
    // Comparing the whole list puts all the offenders into a single failure message.
    EXPECT_EQ(untranslated, std::vector<std::string>{}) << "still the English text";
}

TEST_F(LocalisationFixture, ALocalisedTextFillsItsTagsAndFollowsTheLanguage)
{
    LocalizationManagerImpl& manager = Manager();
    manager.Initialize(nullptr);
    manager.SetLanguage("en-US", false);
    GameObject& label = engine().CreateGameObject("Label");
    label.AddComponent<RectTransform>();
    auto& text = label.AddComponent<Text>();
    auto& item = label.AddComponent<LocalizationItem>();
    // Reset finds the Text on the same object, so that component has to be added before this call.
    item.Reset();
    EXPECT_EQ(item.text.get(), &text);
    item.key = "str_timer_days_hours";
    // Tags fill the places by position: {0} takes "3" and {1} takes "5". Setting the fields alone
    // redraws nothing; UpdateText does.
    item.tags = {"3", "5"};
    item.UpdateText();
    EXPECT_EQ(text.text(), "3d 5h");
    item.tags.clear();
    item.UpdateText();
    EXPECT_EQ(text.text(), "{0}d {1}h");   // no tags: shown as it stands, braces included

    item.key = "str_loading";
    // UpdateText is not called for the new key. The language change itself makes the item
    // translate again.
    manager.SetLanguage("pt-BR", false);
    EXPECT_EQ(text.text(), "Carregando...");
    label.SetActive(false);
    manager.SetLanguage("de-DE", false);
    EXPECT_EQ(text.text(), "Carregando...");   // inactive texts do not listen
    label.SetActive(true);
    // Switching the object back on refreshes its text at once, so the change missed while inactive
    // is caught up without a frame.
    EXPECT_EQ(text.text(), "Wird geladen ...");
    item.key = "str_no_such_text";
    item.UpdateText();
    EXPECT_EQ(text.text(), "str_no_such_text");
}

TEST_F(LocalisationFixture, TextsTranslateBeforeTheServiceStartsInTheDevicesLanguage)
{
    // The manager is spawned but not initialised, so the German text comes from the package's own
    // device language.
    Manager();
    EXPECT_EQ(LocalizationManager::instance()->GetLocalizedText("str_loading"), "Wird geladen ...");
    EXPECT_FALSE(engine().log().Contains("Localization key not found"));
}
