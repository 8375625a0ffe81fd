/*
 * Keeps the old-version entries in a vector, which fixes their order in the file, and in an index
 * from stored key to vector position. Setters and getters turn a key into its stored form and go
 * through Store and Stored; Erase keeps the two containers in step. Loading merges the XML file
 * into these entries, and saving writes all of them out again. The date functions compare the
 * store with the application record to decide once per run whether the old data is imported.
 */
#include "playerdata/ZAV_ObscuredPrefs.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "frame/DateTimeText.h"
#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "platform/encoding.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/xml.h"
#include "playerdata/ApplicationData_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/SaveCipherSettings.h"
#include "playerdata/SaveFileWriter.h"

namespace {
constexpr std::string_view kFileHead = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><map>";
constexpr std::string_view kFileTail = "</map>";

class Legacy4FileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const PrefsCipher& Cipher()
{
    // Built on first use and kept until the process ends; ResetForNewRun does not rebuild it.
    static const PrefsCipher cipher(SaveCipherSettings::Build().key, SaveCipherSettings::Build().iv);
    return cipher;
}

void Warn(const std::string& message)
{
    if (Engine* engine = GameHost::TryEngine()) engine->log().Warning(message);
}

std::string FloatText(float value)
{
    // Without a format, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f becomes "0.1". That fits well within 32 characters.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("0");
}

template <class T>
T ParseNumber(const std::string& text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number. "12" gives 12, while "12a", " 12", an empty text and a
    // value out of range all give 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : T{};
}

DateTime MinPlus100Seconds()
{
    // Lies just above MinValue, which GetCurrent2018Date returns when it has no date. A store that
    // has the time key but no readable date therefore still counts as later than a missing
    // application date.
    return DateTime::MinValue().AddSeconds(100);
}
}  // namespace

void ZAV_ObscuredPrefs::ResetForNewRun()
{
    // Listeners go as well, so whoever needs PreSaveGame has to subscribe again after a reset. The
    // -1 makes ShouldLoadFromLegacy4 decide anew, and the empty path makes the next save work out
    // its paths.
    PreSaveGame.Clear();
    Legacy4PlayerPrefKeys.clear();
    index.clear();
    _shouldLoad = -1;
    filePath.clear();
    filePath_temp.clear();
    stringBuilder.clear();
}

void ZAV_ObscuredPrefs::Store(std::string storedKey, std::string storedValue)
{
    if (const auto found = index.find(storedKey); found != index.end()) {
        // A known key keeps its place in the vector, so the order in the file does not change when
        // a value does.
        Legacy4PlayerPrefKeys[found->second].second = std::move(storedValue);
        return;
    }
    // The index entry comes first: the size before the append is the new entry's position, and the
    // key is still intact because the next line moves it away.
    index.emplace(storedKey, Legacy4PlayerPrefKeys.size());
    Legacy4PlayerPrefKeys.emplace_back(std::move(storedKey), std::move(storedValue));
}

// The pointer leads into the vector, so it must not be kept across a Store or Erase, which may
// move or remove the entry.
const std::string* ZAV_ObscuredPrefs::Stored(const std::string& storedKey)
{
    const auto found = index.find(storedKey);
    return found == index.end() ? nullptr : &Legacy4PlayerPrefKeys[found->second].second;
}

void ZAV_ObscuredPrefs::Erase(const std::string& storedKey)
{
    const auto found = index.find(storedKey);
    if (found == index.end()) return;
    Legacy4PlayerPrefKeys.erase(Legacy4PlayerPrefKeys.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Entries behind the erased one move down by one place, so their positions in the index are
    // stale. After erasing b from a, b, c, the entry c is at 1 instead of 2. Rebuilding the index
    // costs time in proportion to the number of entries.
    index.clear();
    for (std::size_t i = 0; i < Legacy4PlayerPrefKeys.size(); ++i) index.emplace(Legacy4PlayerPrefKeys[i].first, i);
}

void ZAV_ObscuredPrefs::SetString(const std::string& key, const std::string& value, bool encrypt)
{
    // The enciphered entry is filed under the enciphered key, so a getter has to be called with
    // the same encrypt flag as the setter. The plain key also goes into the value's cipher call,
    // and the getters pass it again to decipher.
    if (encrypt) Store(Cipher().EncipherKey(key), Cipher().EncipherString(key, value));
    else Store(key, value);
}

void ZAV_ObscuredPrefs::SetInt(const std::string& key, std::int32_t value, bool encrypt)
{
    if (encrypt) Store(Cipher().EncipherKey(key), Cipher().EncipherInt(key, value));
    else Store(key, std::to_string(value));
}

void ZAV_ObscuredPrefs::SetFloat(const std::string& key, float value, bool encrypt)
{
    if (encrypt) Store(Cipher().EncipherKey(key), Cipher().EncipherFloat(key, value));
    else Store(key, FloatText(value));
}

void ZAV_ObscuredPrefs::SetLong(const std::string& key, std::int64_t value, bool encrypt)
{
    if (encrypt) Store(Cipher().EncipherKey(key), Cipher().EncipherLong(key, value));
    else Store(key, std::to_string(value));
}

void ZAV_ObscuredPrefs::SetBool(const std::string& key, bool value, bool encrypt)
{
    if (encrypt) Store(Cipher().EncipherKey(key), Cipher().EncipherBool(key, value));
    else Store(key, value ? "True" : "False");
}

std::string ZAV_ObscuredPrefs::GetString(const std::string& key, bool encrypt)
{
    const std::string* stored = Stored(encrypt ? Cipher().EncipherKey(key) : key);
    if (!stored) return {};
    return encrypt ? Cipher().DecipherString(key, *stored, {}) : *stored;
}

std::int32_t ZAV_ObscuredPrefs::GetInt(const std::string& key, bool encrypt, std::int32_t defaultValue)
{
    const std::string* stored = Stored(encrypt ? Cipher().EncipherKey(key) : key);
    if (!stored) return 0;
    // The default does not reach the plain form: text that is not a whole number in range reads as
    // 0.
    return encrypt ? Cipher().DecipherInt(key, *stored, defaultValue) : ParseNumber<std::int32_t>(*stored);
}

std::int64_t ZAV_ObscuredPrefs::GetLong(const std::string& key, bool encrypt)
{
    const std::string* stored = Stored(encrypt ? Cipher().EncipherKey(key) : key);
    if (!stored) return 0;
    return encrypt ? Cipher().DecipherLong(key, *stored, 0) : ParseNumber<std::int64_t>(*stored);
}

float ZAV_ObscuredPrefs::GetFloat(const std::string& key, bool encrypt)
{
    const std::string* stored = Stored(encrypt ? Cipher().EncipherKey(key) : key);
    if (!stored) return 0;
    return encrypt ? Cipher().DecipherFloat(key, *stored, 0) : ParseNumber<float>(*stored);
}

bool ZAV_ObscuredPrefs::GetBool(const std::string& key, bool encrypt)
{
    const std::string* stored = Stored(encrypt ? Cipher().EncipherKey(key) : key);
    if (!stored) return false;
    if (encrypt) return Cipher().DecipherBool(key, *stored, false);
    // SetBool writes "True" or "False"; the lower-case spelling is accepted too. Other text, such
    // as "1", reads as false.
    return *stored == "True" || *stored == "true";
}

bool ZAV_ObscuredPrefs::HasKey(const std::string& key)
{
    return Stored(Cipher().EncipherKey(key)) || Stored(key);
}

void ZAV_ObscuredPrefs::DeleteKey(const std::string& key)
{
    // Both forms of the key are removed. Erase ignores a key that is not stored, so neither call
    // depends on the other.
    if (HasKey(key)) Erase(Cipher().EncipherKey(key));
    Erase(key);
}

// Fills the caller's string and returns a reference to that same string. What it held before is
// lost.
std::string& ZAV_ObscuredPrefs::GetFilePath(std::string& sb)
{
    sb.clear();
    if (FileSystem* files = GameHost::files()) {
        sb = files->sharedPreferencesFolder();
    } else {
        Engine* engine = GameHost::TryEngine();
        // Without the host's file system, a temporary one on the engine's data directory works out
        // the folder, or one on the current directory when there is no engine either.
        sb = FileSystem(engine ? engine->settings().dataDir : std::string(".")).sharedPreferencesFolder();
    }
    sb += kDirectorySeparator;
    return sb;
}

void ZAV_ObscuredPrefs::WorkOutPaths()
{
    Engine* engine = GameHost::TryEngine();
    const std::string identifier = engine ? engine->settings().applicationIdentifier
                                          : EngineSettings{}.applicationIdentifier;
    // Overwrites stringBuilder with the folder and its separator. For a folder "prefs" and the
    // identifier "a.b" the two names then end in "a.b.xml" and "a.b.temp_xml".
    GetFilePath(stringBuilder);
    filePath = stringBuilder + identifier + ".xml";
    filePath_temp = stringBuilder + identifier + ".temp_xml";
}

void ZAV_ObscuredPrefs::Legacy4LoadGame()
{
    WorkOutPaths();
    // No file is an ordinary case, not an error: the entries in memory stay as they are.
    if (!Files::Exists(filePath)) return;
    const TextRead text = Files::ReadAllText(filePath);
    // A file that exists but cannot be read is reported and then skipped, so start-up goes on
    // without its entries.
    if (!text.value) {
        const Legacy4FileException failure(text.error);
        ManagerErrors::BreadcrumbMessage("ZAV_ObscuredPrefs: Error reading Legacy4PrefabFile ");
        ManagerErrors::Notify(failure, ManagerErrors::Severity::Error);
        Warn("ZAV_ObscuredPrefs: Error reading Legacy4PrefabFile " + text.error);
        return;
    }
    const XmlParse parsed = ParseXml(*text.value);
    if (!parsed.root) {
        if (Engine* engine = GameHost::TryEngine())
            engine->log().Error("Error reading xml. Probably empty.\n" + parsed.error);
        return;
    }
    for (const XmlElement& entry : parsed.root->children) {
        if (entry.attributes.empty()) continue;
        // The first attribute is taken as the stored key, whatever its name. Keys and values go in
        // as they stand in the file, enciphered or not. When a key occurs twice, the later value
        // wins in the place of the first.
        Store(entry.attributes.front().value, entry.text);
    }
}

// Every entry becomes a string element, whatever type was set, because all values are held as
// text.
std::string ZAV_ObscuredPrefs::FileText()
{
    std::string text(kFileHead);
    for (const auto& [key, value] : Legacy4PlayerPrefKeys) {
        text += "<string name=\"";
        text += EscapeXml(key);
        text += "\">";
        text += EscapeXml(value);
        text += "</string>\n";
    }
    text += kFileTail;
    return text;
}

void ZAV_ObscuredPrefs::Legacy4SaveGame()
{
    // Listeners run before the text is built, so values they set still get into this file.
    if (PreSaveGame.HasListeners()) PreSaveGame.Raise();
    // Needed when a save comes before any load, or after a reset.
    if (filePath.empty()) WorkOutPaths();
    const std::string text = FileText();
    const FileResult written = SaveFileWriter::Write(filePath_temp, filePath, AsByteView(text));
    // A failed write is only logged; the caller gets no result.
    if (!written) Warn("ZAV_ObscuredPrefs: Error Writing Legacy4 File " + written.error);
}

// Because the entries in memory stay, a later Legacy4SaveGame writes the file anew.
void ZAV_ObscuredPrefs::RemoveLegacy4SaveGame()
{
    WorkOutPaths();
    if (!Files::Exists(filePath)) return;
    if (const FileResult deleted = Files::Delete(filePath); !deleted) Warn(deleted.error);
}

bool ZAV_ObscuredPrefs::ShouldLoadFromLegacy4()
{
    // The first answer holds until ResetForNewRun. Otherwise it could change in mid-run, as saving
    // moves the dates it compares.
    if (_shouldLoad == 0 || _shouldLoad == 1) return _shouldLoad == 1;
    // A store dated 10:05 against an application record of 10:00 is imported; equal dates are not.
    const bool load = HasKey(kManagerTimeKey) && GetLegacy4Date() > GetCurrent2018Date();
    _shouldLoad = load ? 1 : 0;
    return load;
}

DateTime ZAV_ObscuredPrefs::GetLegacy4Date()
{
    const std::string text = GetString(kManagerTimeKey, true);
    if (text.empty()) return MinPlus100Seconds();
    DateTime parsed;
    return DateTimeText::TryParse(text, parsed) ? parsed : MinPlus100Seconds();
}

DateTime ZAV_ObscuredPrefs::GetCurrent2018Date()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    const auto application = manager ? manager->GetPersistent<ApplicationData_Persistent>() : nullptr;
    // With no manager, record or readable date the result is the lowest date, so a store with the
    // time key and any later date wins.
    if (!application) return DateTime::MinValue();
    DateTime parsed;
    return DateTimeText::TryParse(application->DAO.lastDateTime.dateTimeString, parsed) ? parsed
                                                                                        : DateTime::MinValue();
}
