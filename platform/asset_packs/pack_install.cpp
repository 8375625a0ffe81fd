/*
 * Turns an unpacked archive into an installed pack and supplies the paths, limits and space
 * figures needed around that step. An archive is unpacked into a folder beside the pack's final
 * one, and Install moves it into place by renaming once the archive's hash, the unpacking result
 * and the file list have all passed. CleanLeftovers removes what an interrupted run left under the
 * same folder names.
 */
#include "platform/asset_packs/pack_install.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/files.h"

namespace {
PackOutcome PackInstallFailure(AssetPackError error, std::string text)
{
    return {error, std::move(text)};
}

// The unpacked files are exactly the manifest's, by name and size; their bytes are the archive's, whose hash
// matched already, and each file is checked against its own hash again when the pack is loaded.
std::string PackInstallMismatch(const AssetPackManifestEntry& pack, const std::vector<AssetPackFile>& files)
{
    std::map<std::string, const AssetPackFile*> listed;
    for (const AssetPackFile& file : pack.files) listed[file.path] = &file;
    // Equal counts make the one-way search below enough: the unpacker refuses repeated names, so
    // if each archive file is found in the manifest, none is missing. With a and b listed, an
    // archive of a and c fails on c.
    if (files.size() != listed.size()) return "the archive holds " + std::to_string(files.size()) + " files, the manifest " + std::to_string(listed.size());
    for (const AssetPackFile& file : files) {
        const auto found = listed.find(file.path);
        if (found == listed.end()) return "the archive's file '" + file.path + "' is not in the manifest";
        if (found->second->size != file.size)
            return "the archive's file '" + file.path + "' does not match the manifest";
    }
    return {};
}
}  // namespace

namespace PackInstall {
std::string PackFolder(const std::string& installFolder, const std::string& packName)
{
    return Files::Combine(installFolder, packName);
}

std::string UnpackFolder(const std::string& installFolder, const std::string& packName)
{
    // The suffix keeps unfinished files apart from an installed pack and is what CleanLeftovers
    // looks for. Both folders share a parent, so the final rename stays within one directory.
    return PackFolder(installFolder, packName) + std::string(kPackUnpackSuffix);
}

// Takes the limits from the manifest: files of 300 and 500 bytes allow 2 entries, 500 bytes per
// file and 800 in total. A pack without files allows no entry at all.
PackArchiveLimits Limits(const AssetPackManifestEntry& pack)
{
    PackArchiveLimits limits;
    limits.maxEntries = pack.files.size();
    std::uint64_t total = 0;
    std::uint64_t largest = 0;
    for (const AssetPackFile& file : pack.files) {
        total += file.size;
        largest = std::max(largest, file.size);
    }
    limits.maxFileBytes = largest;
    limits.maxTotalBytes = total;
    // Without these hashes the records have an empty sha256, so PackInstallMismatch must not
    // compare it.
    limits.hashFiles = false;
    return limits;
}

// Counts the unpacked files only; the archive's own bytes are not included.
std::uint64_t NeededBytes(const AssetPackManifestEntry& pack)
{
    std::uint64_t total = 0;
    for (const AssetPackFile& file : pack.files) total += file.size;
    return total;
}

std::optional<std::uint64_t> FreeBytes(const std::string& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
    // f_bavail is what an unprivileged process may use, counted in units of f_frsize: 1,000 units
    // of 4,096 bytes are 4,096,000. The cast comes first so that the product is 64 bits wide.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::vector<std::string> CleanLeftovers(const std::string& installFolder)
{
    std::vector<std::string> problems;
    const std::string incoming = Files::Combine(installFolder, kPackIncomingFolder);
    if (Files::DirectoryExists(incoming))
        if (const FileResult removed = Files::DeleteDirectory(incoming); !removed) problems.push_back(removed.error);
    std::error_code error;
    // The error_code forms do not throw; a folder that cannot be opened or read on ends the loop.
    // Installed packs lack the suffix and are passed over.
    for (std::filesystem::directory_iterator it(installFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        if (!path.ends_with(kPackUnpackSuffix)) continue;
        if (const FileResult removed = Files::DeleteDirectory(path); !removed) problems.push_back(removed.error);
    }
    return problems;
}

PackOutcome Install(const AssetPackManifestEntry& pack, const std::string& installFolder, std::uint64_t archiveBytes,
                    const std::string& archiveSha256, const PackUnpack& result)
{
    const std::string unpacked = UnpackFolder(installFolder, pack.name);
    const std::string target = PackFolder(installFolder, pack.name);
    // Deletes the unpack folder on every early return. After a successful rename that folder no
    // longer exists, so there is nothing to delete. The struct refers to the string above, which
    // must be declared before it.
    struct Cleanup {
        const std::string& unpacked;
        ~Cleanup()
        {
            if (Files::DirectoryExists(unpacked)) Files::DeleteDirectory(unpacked);
        }
    } cleanup{unpacked};
    if (pack.archiveSha256.empty()) return PackInstallFailure(AssetPackError::LoadingError, "the manifest has no archive hash for " + pack.name);
    // Compared before the unpacking result, so a damaged archive is reported as a mismatch and not
    // as whatever reading error it caused. Hashes are compared as text and must be written in the
    // same letter case.
    if (archiveBytes != pack.archiveSize || archiveSha256 != pack.archiveSha256)
        return PackInstallFailure(AssetPackError::LoadingError, "the archive of " + pack.name + " (" + std::to_string(archiveBytes) +
                                                                   " bytes) does not match the manifest's size and SHA-256");
    if (!result.ok())
        return PackInstallFailure(result.diskFull ? AssetPackError::InsufficientStorage : AssetPackError::LoadingError,
                                  "the archive of " + pack.name + " does not unpack: " + result.error);
    if (std::string mismatch = PackInstallMismatch(pack, result.files); !mismatch.empty())
        return PackInstallFailure(AssetPackError::LoadingError, pack.name + ": " + mismatch);
    // rename cannot replace a folder that has files in it, so an older copy goes first. By now the
    // new files have passed all checks, and a rejected archive leaves the old copy untouched.
    if (Files::DirectoryExists(target))
        if (const FileResult removed = Files::DeleteDirectory(target); !removed)
            return PackInstallFailure(AssetPackError::InternalError, removed.error);
    if (std::rename(unpacked.c_str(), target.c_str()) != 0)
        return PackInstallFailure(AssetPackError::InternalError, "cannot rename '" + unpacked + "': " + std::strerror(errno));
    return {};
}
}  // namespace PackInstall
