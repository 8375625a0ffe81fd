/*
 * Carries out file operations by path with POSIX calls and the error_code forms of
 * std::filesystem, turning failures into result texts. The whole-file writers share one helper
 * that can also flush to disk; the atomic writer adds a temporary file, a rename and a sync of the
 * parent directory. Reading with a limit checks and reads through a single descriptor, while
 * reading without one goes through FileStream. The folder accessors append fixed names to the data
 * directory that the constructor settled once.
 */
#include "platform/files.h"
#include "platform/files/file_failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Writes everything, resuming after interruptions and short writes.
int WriteFully(int fd, ByteView bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Handed back as a value, since the caller's later close could overwrite errno.
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// The first error wins: a later step neither hides it nor replaces it. A failed write can leave a
// partly written file at path, and removing it is up to the caller.
FileResult WriteFile(const std::string& path, ByteView bytes, bool toDisk)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {FileFailure("cannot create", path, errno)};
    int error = WriteFully(fd, bytes);
    if (error == 0 && toDisk && ::fsync(fd) != 0) error = errno;
    // Some file systems report a delayed write error only at close, so a failure here counts as a
    // failed write.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return {FileFailure("cannot write", path, error)};
    return {};
}

// Called once a regular file has been ruled out, so the last line covers whatever kinds remain.
const char* KindText(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Fills bytes from the start of an open file; a file that shrinks meanwhile gives what was there.
int ReadFully(int fd, Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) break;
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return 0;
}

// Inspects the descriptor and not the path, so the file that is measured is the one that is read,
// even if the path is replaced meanwhile. The descriptor stays open; closing it is the caller's
// part.
BytesRead ReadOpenFile(int fd, const std::string& path, std::uint64_t maxBytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {std::nullopt, FileFailure("cannot measure", path, errno)};
    // The type comes before the size because st_size says nothing useful about a FIFO or a device.
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "cannot read '" + path + "': it is " + KindText(info.st_mode)};
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // A file of exactly the limit passes: with maxBytes 1024, 1024 bytes are read and 1025 are
    // refused before a buffer is allocated.
    if (size > maxBytes) {
        return {std::nullopt, "cannot read '" + path + "': its " + std::to_string(size) +
                                  " bytes are more than the limit of " + std::to_string(maxBytes)};
    }
    Bytes bytes(size);
    if (const int error = ReadFully(fd, bytes); error != 0) return {std::nullopt, FileFailure("cannot read", path, error)};
    return {std::move(bytes), {}};
}

// A rename is only durable once the directory that holds the name is on disk as well.
void SyncParentDirectory(const std::string& path)
{
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.dat" has an empty parent, which stands for the current directory.
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is not reported: the rename has already taken effect by now.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

namespace Files {
std::string Combine(std::string_view folder, std::string_view name)
{
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    // Both "/data" and "/data/" with "a.txt" give "/data/a.txt". The name itself is not examined.
    if (path.back() != kDirectorySeparator) path += kDirectorySeparator;
    path += name;
    return path;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts. A failed stat, for whatever reason,
    // reads as false.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

PathKind KindOf(const std::string& path)
{
    struct stat info {};
    // ENOTDIR means a parent in the path is no folder, so nothing can stand there. Other errors,
    // such as a denied search permission, do not prove the path empty and give Other.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR ? PathKind::None : PathKind::Other;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    if (S_ISDIR(info.st_mode)) return PathKind::Directory;
    return PathKind::Other;
}

FileCount Size(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {0, FileFailure("cannot read the size of", path, errno)};
    return {static_cast<std::uint64_t>(info.st_size), {}};
}

BytesRead ReadAllBytes(const std::string& path)
{
    // A non-exclusive read takes no lock, so this works while a stream is writing the file.
    FileStreamOpen opened = FileStream::Open(path, FileMode::Open, FileAccess::Read);
    if (!opened.value) return {std::nullopt, opened.error};
    return opened.value->ReadAll();
}

BytesRead ReadAllBytes(const std::string& path, std::uint64_t maxBytes)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, FileFailure("cannot open", path, errno)};
    BytesRead read = ReadOpenFile(fd, path, maxBytes);
    ::close(fd);
    return read;
}

TextRead ReadAllText(const std::string& path)
{
    BytesRead read = ReadAllBytes(path);
    if (!read.value) return {std::nullopt, read.error};
    std::string_view text = AsText(*read.value);
    // Drops a single UTF-8 byte-order mark of three bytes. A file holding nothing else gives an
    // empty string, not an error.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return {std::string(text), {}};
}

FileResult WriteAllBytes(const std::string& path, ByteView bytes)
{
    return WriteFile(path, bytes, false);
}

FileResult WriteAllText(const std::string& path, std::string_view text)
{
    return WriteFile(path, AsByteView(text), false);
}

FileResult WriteAtomically(const std::string& path, ByteView bytes)
{
    // The temporary file lies beside the target because rename cannot cross file systems.
    const std::string temp = path + std::string(kAtomicTempSuffix);
    // The contents must be on disk before the rename; otherwise a crash could leave the final name
    // on incomplete data.
    FileResult written = WriteFile(temp, bytes, true);
    // The target has not been touched yet, so removing the temporary file restores the earlier
    // state.
    if (!written) {
        ::unlink(temp.c_str());
        return written;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return {FileFailure("cannot replace", path, error)};
    }
    SyncParentDirectory(path);
    return {};
}

FileResult Delete(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {FileFailure("cannot delete", path, errno)};
    return {};
}

FileResult Move(const std::string& from, const std::string& to)
{
    // Only a regular file, or a link to one, can be moved; a folder is reported as missing.
    if (!Exists(from)) return {FileFailure("cannot move", from, ENOENT)};
    struct stat info {};
    // rename would silently replace an existing file, hence this check. lstat does not follow
    // links, so even a dangling link at the target counts as existing.
    if (::lstat(to.c_str(), &info) == 0) return {FileFailure("cannot move '" + from + "' onto", to, EEXIST)};
    if (::rename(from.c_str(), to.c_str()) != 0) return {FileFailure("cannot move '" + from + "' to", to, errno)};
    return {};
}

FileResult RenameOver(const std::string& from, const std::string& to)
{
    // Only the directory entry is synced afterwards. Contents of `from` that must survive a crash
    // have to be flushed by the caller beforehand.
    if (::rename(from.c_str(), to.c_str()) != 0) return {FileFailure("cannot rename '" + from + "' over", to, errno)};
    SyncParentDirectory(to);
    return {};
}

FileResult CreateDirectory(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return {FileFailure("cannot create the folder", path, error)};
    return {};
}

FileResult DeleteDirectory(const std::string& path, bool recursive)
{
    std::error_code error;
    // Without recursive, a folder that still holds something is an error. A missing folder is none
    // in either case.
    if (recursive) fs::remove_all(path, error);
    else fs::remove(path, error);
    if (error) return {FileFailure("cannot delete the folder", path, error)};
    return {};
}

FileListing ListFiles(const std::string& folder)
{
    FileListing listing;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so an entry whose type cannot be read is skipped and
        // does not end the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) listing.value.push_back(it->path().string());
    }
    // An error midway drops the names gathered so far, so a partial list is not mistaken for a
    // whole one.
    if (error) return {{}, FileFailure("cannot list the folder", folder, error)};
    // Directory order is unspecified; sorting gives callers a stable one.
    std::sort(listing.value.begin(), listing.value.end());
    return listing;
}
}  // namespace Files

FileSystem::FileSystem(std::string dataDirectoryPath)
{
    std::error_code error;
    fs::create_directories(dataDirectoryPath, error);
    // Made absolute here, so a later change of the working directory does not move the game's
    // folders. If this fails, the path is kept as it was given.
    const fs::path canonical = fs::weakly_canonical(fs::absolute(dataDirectoryPath, error), error);
    dataDirectory = error ? std::move(dataDirectoryPath) : canonical.string();
    while (dataDirectory.size() > 1 && dataDirectory.back() == kDirectorySeparator) dataDirectory.pop_back();
}

std::string FileSystem::Folder(std::string_view name) const
{
    std::string path = Files::Combine(dataDirectory, name);
    // Runs on every call, so a folder deleted in the meantime comes back. The result is dropped,
    // and the path is returned even when creation failed.
    Files::CreateDirectory(path);
    return path;
}

std::string FileSystem::filesFolder() const { return Folder("files"); }
// The same folder as filesFolder, so equal names given to either accessor mean the same file.
std::string FileSystem::persistentDataFolder() const { return Folder("files"); }
std::string FileSystem::temporaryCacheFolder() const { return Folder("cache"); }
std::string FileSystem::sharedPreferencesFolder() const { return Folder("shared_prefs"); }
std::string FileSystem::appDataFolder() const { return Folder("app"); }
