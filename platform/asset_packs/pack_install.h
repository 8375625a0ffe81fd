// platform/asset_packs/pack_install.h: turning a downloaded pack archive into an installed pack folder, and the
// clean-up of what a killed run left behind. Inside the pack store only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset_packs.h"

// How a download ended: its code and a text for the log.
struct PackOutcome {
    AssetPackError error = AssetPackError::None;
    std::string text;
    bool ok() const { return error == AssetPackError::None; }
};

namespace PackInstall {
std::string IncomingFolder(const std::string& installFolder);
std::string IncomingArchive(const std::string& installFolder, const std::string& packName);
std::string PackFolder(const std::string& installFolder, const std::string& packName);
// The bytes a download needs free: the archive and its unpacked files side by side.
std::uint64_t NeededBytes(const AssetPackManifestEntry& pack);
std::optional<std::uint64_t> FreeBytes(const std::string& folder);

// Once no download is under way: the incoming folder goes when it is empty.
void RemoveIncomingIfEmpty(const std::string& installFolder);
// Deletes the incoming folder and every "<name>.tmp" folder; the problems it met.
std::vector<std::string> CleanLeftovers(const std::string& installFolder);
// Checks the archive's size and hash against the manifest, unpacks it, checks every file against the manifest and
// renames the result into place. Whatever the outcome, the archive and the unpack folder are gone afterwards.
PackOutcome Install(const AssetPackManifestEntry& pack, const std::string& installFolder, std::uint64_t archiveBytes,
                    const std::string& archiveSha256);
}  // namespace PackInstall
