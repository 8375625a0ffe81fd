/*
 * Turns a folder of JSON files into in-memory text tables and answers lookups from the one
 * selected by the current code. EnsureReady fills the tables through LoadTable and then picks the
 * current code with DeviceLanguageCode, so it has to run before lookups can find anything.
 * Translate and currentLanguageName search for the current code on each call, so a language switch
 * only replaces that string.
 */
#include "platform/localisation.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/json.h"
#include "platform/log.h"

namespace {
constexpr std::string_view kTableExtension = ".json";
constexpr const char* kFallbackCode = "en-US";

std::string LowerAscii(std::string_view text)
{
    // The unsigned char cast matters because tolower is undefined for negative char values other
    // than EOF.
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string LanguagePart(std::string_view code)
{
    // Without a separator find_first_of gives npos and substr keeps the whole code, so "pt" stays
    // "pt" and "pt-BR" also becomes "pt".
    return LowerAscii(code.substr(0, code.find_first_of("-_")));
}

// "de_DE.UTF-8@euro" -> "de-DE"
std::string CodeFromLocale(std::string_view locale)
{
    std::string code(locale.substr(0, locale.find_first_of(".@")));
    for (char& c : code) {
        if (c == '_') c = '-';
    }
    return code;
}
}  // namespace

// The logger is kept by reference and must outlive the package.
LocalisationPackage::LocalisationPackage(std::string tablesFolder, std::string deviceLocale, Logger& logger)
    : folder(std::move(tablesFolder)), device(std::move(deviceLocale)), log(logger)
{
}

void LocalisationPackage::EnsureReady()
{
    if (ready) return;
    // Set before the folder is listed, so a failed listing is not retried and current stays empty.
    ready = true;
    const FileListing listing = Files::ListFiles(folder);
    if (!listing.error.empty()) {
        log.Error("Localisation: cannot list the translation tables in '" + folder + "': " + listing.error +
                  "; every text shows its key");
        return;
    }
    for (const std::string& path : listing.value) {
        if (path.ends_with(kTableExtension)) LoadTable(path);
    }
    // Must follow the loading loop, because the match is made against the loaded tables.
    current = DeviceLanguageCode();
    if (!tables.contains(current)) current = kFallbackCode;
}

void LocalisationPackage::LoadTable(const std::string& path)
{
    const std::string code = std::filesystem::path(path).stem().string();
    const TextRead text = Files::ReadAllText(path);
    if (!text.value) {
        log.Error("Localisation: cannot read '" + path + "': " + text.error + "; language " + code + " left out");
        return;
    }
    const JsonParse parsed = JsonValue::Parse(*text.value);
    const JsonValue* texts = parsed.value ? parsed.value->Find("texts") : nullptr;
    // texts points into parsed, which therefore has to live until the copying below is done.
    if (!texts || texts->type() != JsonValue::Type::Object) {
        const std::string why = parsed.value ? "no \"texts\" object" : parsed.error;
        log.Error("Localisation: '" + path + "' is not a translation table (" + why + "); language " + code + " left out");
        return;
    }
    Table table;
    if (const JsonValue* name = parsed.value->Find("name")) table.name = name->AsString();
    for (const JsonValue::Member& member : texts->AsObject()) {
        // Entries that are not strings are skipped, so their keys count as missing in Translate.
        if (member.value.type() == JsonValue::Type::String) table.texts[member.key] = member.value.AsString();
    }
    tables[code] = std::move(table);
}

std::vector<std::string> LocalisationPackage::languageCodes() const
{
    std::vector<std::string> codes;
    for (const auto& [code, table] : tables) codes.push_back(code);
    return codes;
}

std::optional<std::string> LocalisationPackage::Translate(std::string_view key) const
{
    const auto table = tables.find(current);
    if (table == tables.end()) return std::nullopt;
    const auto text = table->second.texts.find(key);
    if (text == table->second.texts.end()) return std::nullopt;
    return text->second;
}

void LocalisationPackage::SetCurrentLanguageCode(std::string_view code)
{
    current = std::string(code);
}

std::string LocalisationPackage::currentLanguageName() const
{
    const auto table = tables.find(current);
    return table == tables.end() ? std::string() : table->second.name;
}

std::string LocalisationPackage::DeviceLanguageCode() const
{
    // The encoding is cut off first, so "C.UTF-8" also reaches the "C" test below.
    const std::string code = CodeFromLocale(device);
    if (code.empty() || code == "C" || code == "POSIX") return kFallbackCode;
    for (const auto& [candidate, table] : tables) {
        if (LowerAscii(candidate) == LowerAscii(code)) return candidate;
    }
    // Runs only after the full-code pass fails, so "pt_PT" prefers a "pt-PT" table but settles for
    // "pt-BR". Among several regions of one language, the first in sorted order wins.
    const std::string language = LanguagePart(code);
    for (const auto& [candidate, table] : tables) {
        if (LanguagePart(candidate) == language) return candidate;
    }
    return code;
}

std::string DeviceLocaleFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return {};
}
