// platform/asset_packs/pack_archive.h: unpacking a downloaded pack archive (a tar) into a fresh folder. Only
// regular files with plain relative names are taken: an absolute name, a "..", a link, a device or any other
// kind of entry fails the whole archive, and so do more entries or more bytes than the limits allow. Every file
// is hashed as it is written. Inside the pack store only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_packs.h"

struct PackArchiveLimits {
    std::size_t maxEntries = 4096;
    std::uint64_t maxFileBytes = std::uint64_t{1} << 30;
    std::uint64_t maxTotalBytes = std::uint64_t{4} << 30;
    bool hashFiles = true;   // off: the files' sha256 stay empty (the archive as a whole was checked already)
};

struct PackUnpack {
    std::vector<AssetPackFile> files;   // in archive order, each with the SHA-256 of what was written
    std::string error;                  // empty when the archive was unpacked whole
    bool diskFull = false;              // the error is a full disk (ENOSPC or EDQUOT)
    bool ok() const { return error.empty(); }
};

// The archive's next bytes; empty at its end. What it gives stays valid until the next call.
using PackArchivePull = std::function<std::string_view()>;

// `folder` must not exist yet; it is created. On failure what was written stays for the caller to delete.
PackUnpack UnpackPackArchive(const std::string& archivePath, const std::string& folder, const PackArchiveLimits& limits = {});
// The same for an archive that arrives piece by piece, read as it comes.
PackUnpack UnpackPackArchive(const PackArchivePull& pull, const std::string& folder, const PackArchiveLimits& limits = {});
