/*
 * Unpacks a tar, from a file or from pieces pulled on demand, into a folder it creates itself. For
 * each entry the header is checked against the name rules and limits first, then the parent
 * folders are made and the data is streamed to a new file. The first problem ends the whole run,
 * and its text travels back in PackUnpack::error. Both public functions differ only in how the
 * reader is opened and share UnpackPackEntries for the rest.
 */
#include "platform/asset_packs/pack_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

namespace {
constexpr std::size_t kPackArchiveBlock = std::size_t{256} << 10;   // a whole archive's reads

struct PackArchiveCloser {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using PackArchiveReader = std::unique_ptr<archive, PackArchiveCloser>;

// Owns one descriptor and closes it on every way out of WritePackEntry. Copying is barred because
// two owners would close the same number twice, and by then it could belong to another file.
class PackArchiveFd {
public:
    explicit PackArchiveFd(int value) : fd(value) {}
    ~PackArchiveFd()
    {
        if (fd >= 0) ::close(fd);
    }
    PackArchiveFd(const PackArchiveFd&) = delete;
    PackArchiveFd& operator=(const PackArchiveFd&) = delete;
    int get() const { return fd; }
    // Closing by hand lets the caller see the result, which the destructor drops. Setting fd to -1
    // keeps the destructor from closing it again.
    int Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

std::string PackArchiveError(archive* reader)
{
    // libarchive returns null when it has no message, and a std::string must not be built from
    // null.
    const char* text = archive_error_string(reader);
    return text ? text : "unknown error";
}

bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// An error of 0 means there is no errno to report: the text stays as given and diskFull stays
// false. With ENOSPC the system's message is appended and diskFull becomes true.
PackUnpack PackArchiveFailure(std::string text, int error = 0)
{
    PackUnpack failed;
    failed.error = std::move(text);
    if (error != 0) {
        failed.error += std::string(": ") + std::strerror(error);
        failed.diskFull = IsDiskFull(error);
    }
    return failed;
}

// The entry as a regular file with a plain name, or why not.
std::string PackEntryRefusal(archive_entry* entry, const std::string& name)
{
    if (!IsPlainAssetPackPath(name)) return "an entry named '" + name + "' is not a plain relative name";
    // Hard links have no file type of their own in libarchive, so the type check below cannot be
    // relied on to catch them.
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return "the entry '" + name + "' is a link";
    // Directory entries are refused here as well; folders come from the file names through
    // MakePackParents.
    if (archive_entry_filetype(entry) != AE_IFREG) return "the entry '" + name + "' is not a regular file";
    // The size is signed in libarchive and is cast to unsigned later, where -1 would turn into a
    // huge number.
    if (!archive_entry_size_is_set(entry) || archive_entry_size(entry) < 0) return "the entry '" + name + "' has no size";
    return {};
}

// The folders on the way to a file, each made here (so none of them is a link).
std::string MakePackParents(const std::string& folder, const std::string& name)
{
    // For "a/b/c.txt" this makes "a" and then "a/b"; the part after the last slash is the file and
    // is left alone. A name without a slash makes nothing.
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        const std::string parent = folder + "/" + name.substr(0, slash);
        if (::mkdir(parent.c_str(), 0755) == 0) continue;
        struct stat info {};
        // A folder made for an earlier entry is fine. lstat does not follow links, so a link to a
        // directory is refused, as is a file of that name. errno is tested first because lstat may
        // overwrite it.
        if (errno != EEXIST || ::lstat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return "cannot make the folder '" + parent + "'";
    }
    return {};
}

// write may take less than it was given: if 600 of 1,000 bytes go through, the loop continues with
// the other 400. An interrupted call is repeated, and a result of 0 is reported as a full disk so
// that the caller gets a nonzero error.
bool WritePackBytes(int fd, const char* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = put < 0 ? errno : ENOSPC;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Zeros for a hole of a sparse entry, written (and hashed) as they are.
bool WritePackZeros(int fd, std::uint64_t count, Sha256Stream* hash, int& error)
{
    static const std::array<std::uint8_t, 4096> zeros{};
    for (; count > 0;) {
        // A count of 10,000 goes out as 4,096, 4,096 and 1,808 bytes. The minimum is taken in 64
        // bits, before the cast, so a large count is not cut off where size_t is narrower.
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
        if (!WritePackBytes(fd, reinterpret_cast<const char*>(zeros.data()), piece, error)) return false;
        if (hash) hash->Update(ByteView(zeros.data(), piece));
        count -= piece;
    }
    return true;
}

// Writes one entry's data to a new file, hashing it; the file's record, or the failure. The data is written
// straight from the reader's blocks.
PackUnpack WritePackEntry(archive* reader, archive_entry* entry, const std::string& path, const std::string& name,
                          std::uint64_t size, bool hashFile)
{
    // O_EXCL makes the call fail if anything already has this name, so an entry cannot overwrite a
    // file or write through a link.
    PackArchiveFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) return PackArchiveFailure("cannot create '" + path + "'", errno);
    Sha256Stream hash;
    std::uint64_t written = 0;
    for (;;) {
        const void* block = nullptr;
        std::size_t got = 0;
        la_int64_t offset = 0;
        const int status = archive_read_data_block(reader, &block, &got, &offset);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) return PackArchiveFailure("the entry '" + name + "' does not read: " + PackArchiveError(reader));
        // written is the length of the file so far, without gaps. Blocks must come in rising order
        // because both the file and the hash are only ever appended to.
        if (offset < 0 || static_cast<std::uint64_t>(offset) < written)
            return PackArchiveFailure("the entry '" + name + "' goes back on itself");
        const std::uint64_t end = static_cast<std::uint64_t>(offset) + got;
        // Tested before anything is written, so neither a hole nor a block can push the file past
        // its declared size.
        if (end > size) return PackArchiveFailure("the entry '" + name + "' is longer than it says");
        int error = 0;
        // The gap before a block is filled first: with 100 bytes written and a block of 50 at
        // offset 150, 50 zeros go out, then the block, and written becomes 200.
        if (!WritePackZeros(out.get(), static_cast<std::uint64_t>(offset) - written, hashFile ? &hash : nullptr, error) ||
            !WritePackBytes(out.get(), static_cast<const char*>(block), got, error))
            return PackArchiveFailure("cannot write '" + path + "'", error);
        if (hashFile) hash.Update(ByteView(static_cast<const std::uint8_t*>(block), got));
        written = end;
    }
    int error = 0;
    // A hole at the end of a sparse entry may have no block after it, so the loop leaves it
    // unfilled. An entry without a sparse map that stops early is an error instead.
    const bool trailingHole = written < size && archive_entry_sparse_count(entry) > 0;
    if (trailingHole && !WritePackZeros(out.get(), size - written, hashFile ? &hash : nullptr, error))
        return PackArchiveFailure("cannot write '" + path + "'", error);
    if (trailingHole) written = size;
    if (written != size) return PackArchiveFailure("the entry '" + name + "' is shorter than it says");
    // Some file systems report a failed write only on close, so the file counts as written only
    // once this succeeds.
    if (out.Close() != 0) return PackArchiveFailure("cannot write '" + path + "'", errno);
    PackUnpack result;
    result.files.push_back({name, hashFile ? hash.FinishHex() : std::string(), size});
    return result;
}

// Every entry of an opened archive checked and written under `folder`.
PackUnpack UnpackPackEntries(archive* reader, const std::string& folder, const PackArchiveLimits& limits)
{
    PackUnpack result;
    std::set<std::string> names;
    std::uint64_t total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) return PackArchiveFailure("the archive does not read: " + PackArchiveError(reader));
        const char* rawName = archive_entry_pathname(entry);
        const std::string name = rawName ? rawName : "";
        if (std::string refusal = PackEntryRefusal(entry, name); !refusal.empty()) return PackArchiveFailure(std::move(refusal));
        // Tested before the name is added: with a limit of 3, the fourth entry fails.
        if (names.size() >= limits.maxEntries) return PackArchiveFailure("more than " + std::to_string(limits.maxEntries) + " entries");
        if (!names.insert(name).second) return PackArchiveFailure("the entry '" + name + "' comes twice");
        const auto size = static_cast<std::uint64_t>(archive_entry_size(entry));
        if (size > limits.maxFileBytes) return PackArchiveFailure("the entry '" + name + "' is larger than " + std::to_string(limits.maxFileBytes) + " bytes");
        // The declared sizes are added up before the entry is written, so an archive over the
        // limit stops before the file that would exceed it is created.
        total += size;
        if (total > limits.maxTotalBytes) return PackArchiveFailure("the entries hold more than " + std::to_string(limits.maxTotalBytes) + " bytes");
        if (std::string problem = MakePackParents(folder, name); !problem.empty()) return PackArchiveFailure(std::move(problem));
        PackUnpack written = WritePackEntry(reader, entry, folder + "/" + name, name, size, limits.hashFiles);
        if (!written.ok()) return written;
        result.files.push_back(std::move(written.files.front()));
    }
    return result;
}

// libarchive takes a return of 0 as the end of the input, which matches the empty piece that ends
// a pull. The bytes are not copied, so the piece must stay valid until the next call.
la_ssize_t PackArchivePullRead(archive*, void* pull, const void** buffer)
{
    const std::string_view piece = (*static_cast<const PackArchivePull*>(pull))();
    *buffer = piece.data();
    return static_cast<la_ssize_t>(piece.size());
}

PackArchiveReader NewPackArchiveReader()
{
    PackArchiveReader reader(archive_read_new());
    // Tar is the only format enabled and no decompression filter is added, so a compressed archive
    // is not unpacked.
    archive_read_support_format_tar(reader.get());
    return reader;
}
}  // namespace

PackUnpack UnpackPackArchive(const std::string& archivePath, const std::string& folder, const PackArchiveLimits& limits)
{
    // An existing folder is an error, not a shortcut: starting empty means that whatever is found
    // inside later was made by this run. The folder is there even if the archive then fails to
    // open.
    if (::mkdir(folder.c_str(), 0755) != 0) return PackArchiveFailure("cannot make the folder '" + folder + "'", errno);
    PackArchiveReader reader = NewPackArchiveReader();
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), kPackArchiveBlock) != ARCHIVE_OK)
        return PackArchiveFailure("cannot open the archive '" + archivePath + "': " + PackArchiveError(reader.get()));
    return UnpackPackEntries(reader.get(), folder, limits);
}

PackUnpack UnpackPackArchive(const PackArchivePull& pull, const std::string& folder, const PackArchiveLimits& limits)
{
    if (::mkdir(folder.c_str(), 0755) != 0) return PackArchiveFailure("cannot make the folder '" + folder + "'", errno);
    PackArchiveReader reader = NewPackArchiveReader();
    // The cast is needed because libarchive passes a plain void pointer; PackArchivePullRead turns
    // it back into a const one. Reading stops at the tar's end or at the first failure, so pull
    // may not have been called until it returned an empty piece.
    if (archive_read_open(reader.get(), const_cast<PackArchivePull*>(&pull), nullptr, PackArchivePullRead, nullptr) != ARCHIVE_OK)
        return PackArchiveFailure("the archive does not open: " + PackArchiveError(reader.get()));
    return UnpackPackEntries(reader.get(), folder, limits);
}
