/*
 * Keeps typed preferences in a sorted map and mirrors them in a JSON file, where each key maps to
 * an object holding a type name and a value. The constructor loads the file; after that, getters
 * and setters touch only the map. Setters and deletions raise the changed flag when the contents
 * really differ, and Save writes the whole map only while that flag is up. The destructor saves
 * once more and may log, so the logger must outlive the store.
 */
#include "platform/prefs.h"

#include "platform/json.h"
#include "platform/log.h"

namespace {
constexpr std::string_view kPrefsTag = "Prefs";

JsonValue EntryJson(const char* type, JsonValue value)
{
    JsonValue entry;
    entry.Set("type", type);
    entry.Set("value", std::move(value));
    return entry;
}
// The type name and the JSON value must agree, or the entry is refused. An "int" of 3000000000 is
// outside 32 bits and gives nullopt rather than a wrapped number, while "float" takes any JSON
// number, so a whole one such as 2 is accepted.
std::optional<std::variant<std::int32_t, float, std::string>> EntryValue(const JsonValue& entry)
{
    const JsonValue* type = entry.Find("type");
    const JsonValue* value = entry.Find("value");
    if (!type || !value) return std::nullopt;
    const std::string& name = type->AsString();
    if (name == "int" && value->type() == JsonValue::Type::Int && value->AsInt() >= INT32_MIN &&
        value->AsInt() <= INT32_MAX)
        return static_cast<std::int32_t>(value->AsInt());
    if (name == "float" && value->IsNumber()) return static_cast<float>(value->AsDouble());
    if (name == "string" && value->type() == JsonValue::Type::String) return value->AsString();
    return std::nullopt;
}
}  // namespace

Prefs::Prefs(std::string filePath, Logger& logger) : path(std::move(filePath)), log(logger) { Load(); }

Prefs::~Prefs()
{
    const FileResult saved = Save();
    if (!saved) log.Error("preferences not saved: " + saved.error, kPrefsTag);
}

void Prefs::Load()
{
    // A missing file is the normal first start: the store stays empty and nothing is logged.
    if (!Files::Exists(path)) return;
    const TextRead read = Files::ReadAllText(path);
    std::string cause = read.error;
    if (read.value) {
        const JsonParse parsed = JsonValue::Parse(*read.value);
        if (parsed.value && parsed.value->type() == JsonValue::Type::Object) {
            for (const JsonValue::Member& member : parsed.value->AsObject()) {
                std::optional<Value> value = EntryValue(member.value);
                // Entries go straight into the map, not through Set, so loading leaves changed
                // false. A malformed entry is missing from memory but stays in the file until a
                // later change is saved.
                if (value) entries[member.key] = std::move(*value);
                else log.Warning("preference '" + member.key + "' in '" + path + "' is malformed; dropped", kPrefsTag);
            }
            return;
        }
        cause = parsed.value ? "the file is not a JSON object" : parsed.error;
    }
    const FileKeptAside aside = Files::KeepAside(path);
    log.Error("'" + path + "' is unreadable (" + cause + "); starting with no preferences" +
                  (aside.path.empty() ? "" : ", the file is kept as '" + aside.path + "'"),
              kPrefsTag);
    if (!aside.error.empty()) log.Error(aside.error, kPrefsTag);
}

FileResult Prefs::Save()
{
    if (!changed) return {};
    JsonValue root = JsonValue::MakeObject();
    for (const auto& [key, value] : entries) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) root.Set(key, EntryJson("int", *number));
        else if (const auto* real = std::get_if<float>(&value)) root.Set(key, EntryJson("float", ToJsonValue(*real)));
        else root.Set(key, EntryJson("string", std::get<std::string>(value)));
    }
    const FileResult written = Files::WriteAtomically(path, AsByteView(root.Dump(true)));
    // After a failed write the flag stays up, so the next Save, or the destructor, tries again.
    if (written) changed = false;
    return written;
}

template <class T>
const T* Prefs::Find(std::string_view key) const
{
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // get_if gives null when the entry holds another type, which is how the getters fall back to
    // their defaults.
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const std::int32_t* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Prefs::Set(std::string_view key, Value value)
{
    const auto found = entries.find(key);
    // Variants compare equal only when both type and value match, so setting int 1 over float 1.0
    // still replaces the entry and marks a change.
    if (found != entries.end() && found->second == value) return;
    if (found != entries.end()) found->second = std::move(value);
    else entries.emplace(std::string(key), std::move(value));
    changed = true;
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) const { return entries.find(key) != entries.end(); }

void Prefs::DeleteKey(std::string_view key)
{
    const auto found = entries.find(key);
    if (found == entries.end()) return;
    entries.erase(found);
    changed = true;
}

void Prefs::DeleteAll()
{
    // Clearing an empty store is not a change and causes no write.
    if (entries.empty()) return;
    entries.clear();
    changed = true;
}
