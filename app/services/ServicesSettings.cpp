/*
 * Hands out copies of one section at a time from a JSON file kept parsed in memory. Section takes
 * the mutex, and ReloadIfChanged compares a fresh stamp of the file with the last one before the
 * lookup, so an unchanged file costs a stat call and no parsing.
 */
#include "ServicesSettings.h"

#include <sys/stat.h>

#include <utility>

#include "platform/files.h"

namespace {
constexpr std::uint64_t kServicesSettingsMaxBytes = std::uint64_t{1} << 20;
}  // namespace

ServicesSettings::ServicesSettings(std::string path, LogLine logLine) : file(std::move(path)), log(std::move(logLine))
{
}

JsonValue ServicesSettings::Section(std::string_view name) const
{
    if (file.empty()) return {};
    std::lock_guard lock(mutex);
    ReloadIfChanged();
    const JsonValue* section = root.Find(name);
    return section ? *section : JsonValue();
}

ServicesSettings::Stamp ServicesSettings::CurrentStamp() const
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {true, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(info.st_size)};
}

void ServicesSettings::ReloadIfChanged() const
{
    const Stamp now = CurrentStamp();
    if (loaded && now == stamp) return;
    // Both are stored before the read, so a bad file is reported once and not at every Section
    // call until its stamp changes. root is emptied as well, so sections of the previous content
    // do not outlive a failed read.
    loaded = true;
    stamp = now;
    root = JsonValue();
    const auto problem = [this](const std::string& text) {
        if (log) log("settings " + file + ": " + text);
    };
    if (!now.exists) return problem("no such file; every section is empty");
    const BytesRead bytes = Files::ReadAllBytes(file, kServicesSettingsMaxBytes);
    if (!bytes.value) return problem(bytes.error);
    const std::string_view text(reinterpret_cast<const char*>(bytes.value->data()), bytes.value->size());
    JsonParse parsed = JsonValue::Parse(text);
    if (!parsed.value) return problem("not JSON: " + parsed.error);
    if (parsed.value->type() != JsonValue::Type::Object) return problem("not a JSON object");
    root = std::move(*parsed.value);
}
