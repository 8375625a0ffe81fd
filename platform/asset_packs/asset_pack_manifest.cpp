/*
 * Reads two JSON texts into checked tables, the shipped pack manifest and the local store's
 * settings, and translates error names to codes and back. Both readers work alike: a helper fills
 * an out parameter and returns an empty string on success or a message on failure, and the first
 * message makes the reader drop all it has gathered and return the error alone. The name rules
 * that screen the manifest also back the public name checks. Nothing is kept between calls.
 */
#include "platform/asset_packs.h"
#include "platform/files.h"
#include "platform/json.h"

namespace {
// 1 MiB (1,048,576 bytes), handed to the JSON parser as its size limit for the manifest text; the
// settings file is parsed with the parser's default limits.
constexpr std::size_t kManifestMaxBytes = std::size_t{1} << 20;

// Explicit ranges keep the answer independent of the locale. Slash, backslash and colon are all
// outside the set, so a segment cannot hold a separator or a drive prefix.
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// The dot is an allowed character, so "." and ".." have to be refused by name; ".hidden" and
// "a..b" pass. Refusing the empty segment is what makes the path check reject leading, trailing
// and doubled slashes.
bool IsPlainSegment(std::string_view segment)
{
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

// A relative name that cannot leave its folder: plain segments joined by "/".
bool IsPlainRelativePath(std::string_view path)
{
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // For the last segment `slash` is npos, and substr clamps the huge length to the rest of
        // the text. "a/b" checks "a", then "b" from 2. "a/" leaves start at 2, the text's size,
        // which still gives a valid, empty segment, and that is refused.
        if (!IsPlainSegment(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Upper-case digits are refused, so a digest has just one accepted spelling.
bool IsSha256Hex(const std::string& text)
{
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// `file` is written only once every check has passed. A missing size is stored as 0, the same as a
// listed 0.
std::string ParseFile(const JsonValue& item, const std::string& where, AssetPackFile& file)
{
    const JsonValue* path = item.Find("path");
    const JsonValue* sha = item.Find("sha256");
    const JsonValue* size = item.Find("size");
    if (!path || path->type() != JsonValue::Type::String || !IsPlainRelativePath(path->AsString()))
        return where + ": the path is not a plain relative name";
    if (!sha || !IsSha256Hex(sha->AsString())) return where + ": sha256 is not 64 lower-case hex digits";
    if (size && (size->type() != JsonValue::Type::Int || size->AsInt() < 0)) return where + ": size is not a count";
    file = {path->AsString(), sha->AsString(), size ? static_cast<std::uint64_t>(size->AsInt()) : 0};
    return {};
}

// Fills `pack` as it goes, so after an error it is half filled and must be discarded. It must also
// come in fresh, because absent optional keys leave its fields as they were. Messages give the
// index, and the name once known: "packs[2] (hd_assets): size is not a count".
std::string ParsePack(const JsonValue& item, std::size_t index, AssetPackManifestEntry& pack)
{
    const std::string where = "packs[" + std::to_string(index) + "]";
    const JsonValue* name = item.Find("name");
    if (!name || !IsPlainSegment(name->AsString())) return where + ": the name is not a plain name";
    pack.name = name->AsString();
    // An absent mode keeps the default, but an unknown spelling is an error. "DoNotPackage" is
    // refused too, although the enum has it.
    if (const JsonValue* mode = item.Find("deliveryMode")) {
        const std::string& text = mode->AsString();
        if (text == "InstallTime") pack.deliveryMode = AssetDeliveryMode::InstallTime;
        else if (text == "FastFollow") pack.deliveryMode = AssetDeliveryMode::FastFollow;
        else if (text == "OnDemand") pack.deliveryMode = AssetDeliveryMode::OnDemand;
        else return where + " (" + pack.name + "): deliveryMode is not InstallTime, FastFollow or OnDemand";
    }
    if (const JsonValue* size = item.Find("size")) {
        // The sign is tested before the cast, which would turn -1 into 2^64 - 1.
        if (size->type() != JsonValue::Type::Int || size->AsInt() < 0) return where + " (" + pack.name + "): size is not a count";
        pack.archiveSize = static_cast<std::uint64_t>(size->AsInt());
    }
    if (const JsonValue* sha = item.Find("sha256")) {
        if (!IsSha256Hex(sha->AsString())) return where + " (" + pack.name + "): sha256 is not 64 lower-case hex digits";
        pack.archiveSha256 = sha->AsString();
    }
    // Unlike the archive's size and hash, the list is required; an empty one is accepted.
    const JsonValue* files = item.Find("files");
    if (!files || files->type() != JsonValue::Type::Array) return where + " (" + pack.name + "): files is not a list";
    for (std::size_t i = 0; i < files->AsArray().size(); ++i) {
        AssetPackFile file;
        const std::string error =
            ParseFile(files->AsArray()[i], where + " (" + pack.name + ").files[" + std::to_string(i) + "]", file);
        if (!error.empty()) return error;
        pack.files.push_back(std::move(file));
    }
    return {};
}

// Returns a message without a subject, since the caller puts the file and pack name in front:
// "packs.hd_assets failure is not a text". Absent keys keep their defaults and unknown keys are
// ignored.
std::string ParsePackSettings(const JsonValue& value, LocalPackSettings& settings)
{
    if (value.type() != JsonValue::Type::Object) return "is not an object";
    if (const JsonValue* onDevice = value.Find("onDevice")) {
        if (onDevice->type() != JsonValue::Type::Bool) return "onDevice is not true or false";
        settings.onDevice = onDevice->AsBool();
    }
    if (const JsonValue* delay = value.Find("delaySeconds")) {
        if (!delay->IsNumber() || delay->AsDouble() < 0.0) return "delaySeconds is not a count of seconds";
        settings.delaySeconds = delay->AsDouble();
    }
    if (const JsonValue* failure = value.Find("failure")) {
        if (failure->type() != JsonValue::Type::String) return "failure is not a text";
        settings.failure = failure->AsString();
    }
    if (const JsonValue* rate = value.Find("rate_mb_s")) {
        // Written as a negated >= so that a NaN, which fails every ordered comparison, would be
        // refused as well.
        if (!rate->IsNumber() || !(rate->AsDouble() >= 0.0)) return "rate_mb_s is not a count of megabytes a second";
        settings.rateMegabytesPerSecond = rate->AsDouble();
    }
    return {};
}
}  // namespace

namespace {
// One row of the table used in both directions. Codes may repeat across rows, but a repeated name
// would never be reached, as lookups stop at the first match.
struct AssetPackErrorNaming {
    std::string_view name;
    AssetPackError error;
};
// The first name of each code is the one the store gives it.
constexpr AssetPackErrorNaming kAssetPackErrorNames[] = {
    {"app_unavailable", AssetPackError::AppUnavailable},
    {"pack_not_found", AssetPackError::PackUnavailable},
    {"bundle_unavailable", AssetPackError::PackUnavailable},
    {"network_error", AssetPackError::NetworkError},
    {"access_denied", AssetPackError::AccessDenied},
    {"insufficient_storage", AssetPackError::InsufficientStorage},
    {"integrity_error", AssetPackError::LoadingError},
    {"AssetBundleLoadingError", AssetPackError::LoadingError},
    {"canceled", AssetPackError::Canceled},
    {"internal_error", AssetPackError::InternalError},
    {"play_store_not_found", AssetPackError::StoreNotFound},
    {"NetworkUnrestricted", AssetPackError::NetworkUnrestricted},
    {"app_not_owned", AssetPackError::AppNotOwned},
};
}  // namespace

// Matching is exact, case included. An alias does not survive a round trip: "bundle_unavailable"
// gives PackUnavailable, which is named "pack_not_found".
AssetPackError AssetPackErrorOf(std::string_view errorName)
{
    if (errorName.empty()) return AssetPackError::None;
    for (const AssetPackErrorNaming& naming : kAssetPackErrorNames)
        if (naming.name == errorName) return naming.error;
    // Unknown text still means a failure, so it must not come back as None.
    return AssetPackError::InternalError;
}

std::string_view AssetPackErrorName(AssetPackError error)
{
    for (const AssetPackErrorNaming& naming : kAssetPackErrorNames)
        if (naming.error == error) return naming.name;
    // None has no row, so it ends here with an empty name, mirroring the empty-name case of
    // AssetPackErrorOf.
    return {};
}

bool IsPlainAssetPackName(std::string_view name)
{
    return IsPlainSegment(name);
}

bool IsPlainAssetPackPath(std::string_view path)
{
    return IsPlainRelativePath(path);
}

// The pointer leads into `packs` and is good only until that vector changes or goes away.
const AssetPackManifestEntry* AssetPackManifest::Find(std::string_view name) const
{
    for (const AssetPackManifestEntry& pack : packs) {
        if (pack.name == name) return &pack;
    }
    return nullptr;
}

const Bytes* AssetPackContents::File(std::string_view path) const
{
    // The map's default comparator cannot look up a string_view, hence the temporary string. An
    // empty file still yields a non-null pointer; null means there is no such file.
    const auto found = files.find(std::string(path));
    return found == files.end() ? nullptr : &found->second;
}

AssetPackManifestParse ParseAssetPackManifest(std::string_view text)
{
    JsonLimits limits;
    limits.maxBytes = kManifestMaxBytes;
    const JsonParse parsed = JsonValue::Parse(text, limits);
    if (!parsed.value) return {{}, "the manifest is not JSON: " + parsed.error};
    const JsonValue* packs = parsed.value->Find("packs");
    if (!packs || packs->type() != JsonValue::Type::Array) return {{}, "the manifest has no packs list"};
    AssetPackManifestParse result;
    for (std::size_t i = 0; i < packs->AsArray().size(); ++i) {
        AssetPackManifestEntry pack;
        result.error = ParsePack(packs->AsArray()[i], i, pack);
        if (!result.error.empty()) return {{}, result.error};
        // Checked before the push, so Find sees only earlier entries. A second entry of the same
        // name could never be found, as Find returns the first.
        if (result.manifest.Find(pack.name)) return {{}, "packs[" + std::to_string(i) + "]: " + pack.name + " is listed twice"};
        result.manifest.packs.push_back(std::move(pack));
    }
    return result;
}

// One bad entry discards the settings of every pack, not just its own.
LocalPackSettingsRead ReadLocalPackSettings(const std::string& dataFolder)
{
    const std::string path = Files::Combine(dataFolder, kPackStoreSettingsFile);
    if (!Files::Exists(path)) return {};
    const TextRead text = Files::ReadAllText(path);
    if (!text.value) return {{}, path + ": " + text.error};
    const JsonParse parsed = JsonValue::Parse(*text.value);
    if (!parsed.value) return {{}, path + ": not JSON: " + parsed.error};
    const JsonValue* packs = parsed.value->Find("packs");
    if (!packs || packs->type() != JsonValue::Type::Object) return {{}, path + ": no packs object"};
    LocalPackSettingsRead result;
    for (const JsonValue::Member& member : packs->AsObject()) {
        LocalPackSettings settings;
        const std::string error = ParsePackSettings(member.value, settings);
        if (!error.empty()) return {{}, path + ": packs." + member.key + " " + error};
        // Names are not compared with the manifest here, so an entry for an unknown pack is kept.
        result.packs[member.key] = settings;
    }
    return result;
}
