// platform/localisation.h: the localisation package: translation tables by language code, the current
// language, and the device's language. One table per language, a JSON file "<code>.json" in one folder:
//
//     { "name": "Deutsch", "texts": { "str_loading": "Laden ...", ... } }
//
// The tables are read on the first EnsureReady, which also makes the device's language (or "en-US") current;
// a table that cannot be read is left out with an error line, so the game runs with the languages that did
// load. The app builds one package and hands it to the game.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Logger;

class LocalisationPackage {
public:
    // deviceLocale is the system's locale text ("de_DE.UTF-8", "pt-BR", "C"); see DeviceLocaleFromEnvironment.
    LocalisationPackage(std::string tablesFolder, std::string deviceLocale, Logger& log);

    void EnsureReady();
    bool isReady() const { return ready; }

    // The codes of the loaded tables, sorted ("ar-SA", "de-DE", "en-US", ...).
    std::vector<std::string> languageCodes() const;
    // The current language's text for the key; none when the table lacks it or no language is current.
    std::optional<std::string> Translate(std::string_view key) const;
    // A code without a table leaves no current language: every lookup then finds nothing.
    void SetCurrentLanguageCode(std::string_view code);
    const std::string& currentLanguageCode() const { return current; }
    std::string currentLanguageName() const;   // the table's "name", empty without one

    // The loaded code whose language matches the device's ("de_DE" finds "de-DE", "pt" finds "pt-BR"); the
    // device's own code ("xx-YY") when none matches; "en-US" for the "C" and "POSIX" locales.
    std::string DeviceLanguageCode() const;

private:
    struct Table {
        std::string name;
        std::map<std::string, std::string, std::less<>> texts;
    };
    void LoadTable(const std::string& path);

    std::string folder;
    std::string device;
    Logger& log;
    bool ready = false;
    std::map<std::string, Table, std::less<>> tables;
    std::string current;
};

// The locale text of this process's environment: LC_ALL, then LC_MESSAGES, then LANG; empty when none is set.
std::string DeviceLocaleFromEnvironment();
