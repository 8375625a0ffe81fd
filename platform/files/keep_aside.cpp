// Damaged files kept aside under "<path>.corrupt-<UTC stamp>[-N]". The stamp sorts by time as text; the number
// counts the copies made within one second, so copies are ordered by (stamp, number).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/utc_clock.h"

namespace fs = std::filesystem;

namespace {
std::string Stamp(std::int64_t utcTicks)
{
    const CivilTime time = ToCivil(utcTicks);
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return text;
}

struct Copy {
    std::string stamp;
    long number = 1;   // the first copy of a second has none
    fs::path path;
};

// The part after the infix: "<stamp>" or "<stamp>-<number>".
Copy ReadCopy(const fs::path& path, std::string_view suffix)
{
    Copy copy{std::string(suffix), 1, path};
    const std::size_t dash = suffix.find('-');
    if (dash == std::string_view::npos) return copy;
    copy.stamp = std::string(suffix.substr(0, dash));
    copy.number = std::strtol(std::string(suffix.substr(dash + 1)).c_str(), nullptr, 10);
    return copy;
}

std::vector<Copy> CopiesOf(const fs::path& original, std::error_code& error)
{
    const std::string prefix = original.filename().string() + std::string(Files::kCorruptInfix);
    const fs::path folder = original.has_parent_path() ? original.parent_path() : fs::path(".");
    std::vector<Copy> copies;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix)) copies.push_back(ReadCopy(it->path(), std::string_view(name).substr(prefix.size())));
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return std::tie(a.stamp, a.number) > std::tie(b.stamp, b.number);
    });
    return copies;
}

// A copy made in the same second as others takes the next number after theirs, never a gap a deleted copy
// left, so the order of the names stays the order of the copies.
std::string NameOfNewCopy(const std::string& original, const std::vector<Copy>& copies, const std::string& stamp)
{
    long last = 0;
    for (const Copy& copy : copies) {
        if (copy.stamp == stamp) last = std::max(last, copy.number);
    }
    const std::string name = original + std::string(Files::kCorruptInfix) + stamp;
    return last == 0 ? name : name + "-" + std::to_string(last + 1);
}

// A copy may be a folder that stood where the file belongs: it goes with what it holds.
std::string DeleteOldCopies(const std::string& original)
{
    std::error_code error;
    const std::vector<Copy> copies = CopiesOf(fs::path(original), error);
    if (error) return "cannot list the copies of '" + original + "': " + error.message();
    for (std::size_t i = Files::kCorruptCopiesKept; i < copies.size(); ++i) {
        fs::remove_all(copies[i].path, error);
        if (error) return "cannot delete the old copy '" + copies[i].path.string() + "': " + error.message();
    }
    return {};
}
}  // namespace

namespace Files {
FileKeptAside KeepAside(const std::string& path)
{
    return KeepAside(path, UtcTicksNow());
}

FileKeptAside KeepAside(const std::string& path, std::int64_t utcTicks)
{
    std::error_code error;
    const std::vector<Copy> copies = CopiesOf(fs::path(path), error);
    if (error) return {{}, "cannot keep '" + path + "' aside: " + error.message()};
    const std::string aside = NameOfNewCopy(path, copies, Stamp(utcTicks));
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        return {{}, "cannot keep '" + path + "' aside as '" + aside + "': " + std::strerror(errno)};
    }
    return {aside, DeleteOldCopies(path)};
}
}  // namespace Files
