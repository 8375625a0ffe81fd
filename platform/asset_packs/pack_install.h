// platform/asset_packs/pack_install.h: turning a pack archive unpacked as it arrived into an installed pack
// folder, and the clean-up of what a killed run left behind. Inside the pack store only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset_packs.h"
#include "platform/asset_packs/pack_archive.h"

// How a download ended: its code and a text for the log.
struct PackOutcome {
    AssetPackError error = AssetPackError::None;
    std::string text;
    bool ok() const { return error == AssetPackError::None; }
};

namespace PackInstall {
std::string PackFolder(const std::string& installFolder, const std::string& packName);
// Where a pack is unpacked as it arrives, before it is checked and renamed into place.
std::string UnpackFolder(const std::string& installFolder, const std::string& packName);
// The bounds of the pack's unpack: no more entries, nor larger ones, than the manifest lists.
PackArchiveLimits Limits(const AssetPackManifestEntry& pack);
// The bytes a download needs free: the unpacked files.
std::uint64_t NeededBytes(const AssetPackManifestEntry& pack);
std::optional<std::uint64_t> FreeBytes(const std::string& folder);

// Deletes the incoming folder of earlier builds and every "<name>.tmp" folder; the problems it met.
std::vector<std::string> CleanLeftovers(const std::string& installFolder);
// Checks the archive's size and hash against the manifest, then what was unpacked from it into the unpack folder,
// every file against the manifest, and renames the folder into place. Whatever the outcome, the unpack folder is
// gone afterwards.
PackOutcome Install(const AssetPackManifestEntry& pack, const std::string& installFolder, std::uint64_t archiveBytes,
                    const std::string& archiveSha256, const PackUnpack& unpacked);
}  // namespace PackInstall
