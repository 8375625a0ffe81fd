// Small pack archives made in the test: a tar of named entries (hostile ones too), and the manifest entry that
// vouches for a well-formed one.
#pragma once

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <map>
#include <string>
#include <vector>

#include "platform/asset_packs.h"
#include "platform/files.h"

struct PackArchiveEntry {
    std::string name;
    std::string data;
    mode_t type = AE_IFREG;
    std::string link;          // a symlink's target, or a hard link's
    bool hardLink = false;
};

// A tar of the entries, written with libarchive as any tar tool would write it.
inline void WritePackArchive(const std::string& path, const std::vector<PackArchiveEntry>& entries)
{
    archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    ASSERT_EQ(archive_write_open_filename(writer, path.c_str()), ARCHIVE_OK);
    for (const PackArchiveEntry& item : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        archive_entry_set_filetype(entry, item.type);
        archive_entry_set_perm(entry, 0644);
        if (item.hardLink) archive_entry_set_hardlink(entry, item.link.c_str());
        else if (!item.link.empty()) archive_entry_set_symlink(entry, item.link.c_str());
        if (item.type == AE_IFCHR) archive_entry_set_rdev(entry, 0x0103);
        archive_entry_set_size(entry, item.type == AE_IFREG && !item.hardLink ? static_cast<la_int64_t>(item.data.size()) : 0);
        archive_write_header(writer, entry);
        if (item.type == AE_IFREG && !item.data.empty()) archive_write_data(writer, item.data.data(), item.data.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

// Writes <folder>/<name>.pack of the files and gives its on-demand manifest entry.
inline AssetPackManifestEntry WriteListedPack(const std::string& folder, const std::string& name,
                                              const std::map<std::string, std::string>& files)
{
    std::vector<PackArchiveEntry> entries;
    AssetPackManifestEntry pack{.name = name, .deliveryMode = AssetDeliveryMode::OnDemand};
    for (const auto& [path, data] : files) {
        entries.push_back({path, data});
        pack.files.push_back({path, Sha256Hex(AsByteView(data)), data.size()});
    }
    const std::string archive = Files::Combine(folder, name + std::string(kPackArchiveSuffix));
    Files::CreateDirectory(folder);
    WritePackArchive(archive, entries);
    const Bytes bytes = Files::ReadAllBytes(archive).value.value_or(Bytes{});
    pack.archiveSize = bytes.size();
    pack.archiveSha256 = Sha256Hex(bytes);
    return pack;
}
