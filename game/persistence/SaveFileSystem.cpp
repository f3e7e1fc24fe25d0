/*
 * Carries out the save store's file operations with POSIX calls, and with std::filesystem for
 * listing, creating and removing. The class has no fields, so calls share no state and durability
 * rests on the caller's order: write, sync the file, rename, then sync the directory. Failed reads
 * and listings raise SaveFileUnreadable, while failed changes go through ThrowErrno or a plain
 * runtime_error.
 */
#include "game/persistence/SaveFileSystem.h"

#include "game/persistence/PosixFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PosixFile::Descriptor;
using PosixFile::ThrowErrno;

class PosixFileSystem final : public SaveFileSystem {
public:
    // Looks at the entry itself first and follows it only if it is a link, which is how a dangling
    // link is told apart from a missing file.
    Entry Status(const std::filesystem::path& path) override {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            // ENOTDIR means that a parent in the path is not a directory, so nothing can exist
            // there; it counts as missing. Other errors, such as a denied permission, leave open
            // whether something is there.
            return errno == ENOENT || errno == ENOTDIR ? Entry::Missing : Entry::Inaccessible;
        }
        if (S_ISLNK(info.st_mode)) {
            // Overwrites info with the link's target, so the type tests below judge a link by what
            // it points to.
            if (::stat(path.c_str(), &info) != 0) {
                return errno == ENOENT || errno == ENOTDIR ? Entry::DanglingLink : Entry::Inaccessible;
            }
        }
        if (S_ISREG(info.st_mode)) {
            return Entry::File;
        }
        return S_ISDIR(info.st_mode) ? Entry::Directory : Entry::Other;
    }

    std::vector<std::uint8_t> Read(const std::filesystem::path& path) override {
        Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.Get() < 0) {
            throw SaveFileUnreadable("Cannot open " + path.string() + ": " + std::strerror(errno));
        }
        std::vector<std::uint8_t> bytes;
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
            // A signal arrived before any byte was read; nothing is lost by asking again.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                throw SaveFileUnreadable("Cannot read " + path.string() + ": " + std::strerror(errno));
            }
            // Zero marks the end of the file. A short read does not, so the loop goes on after
            // one. An empty file gives an empty vector.
            if (got == 0) {
                return bytes;
            }
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
    }

    std::vector<std::string> List(const std::filesystem::path& directory) override {
        std::error_code error;
        std::vector<std::string> names;
        // The error_code forms of the constructor and of increment keep filesystem_error from
        // escaping, so that a failure at either point is reported below as SaveFileUnreadable.
        std::filesystem::directory_iterator it(directory, error);
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            names.push_back(it->path().filename().string());
        }
        if (error) {
            throw SaveFileUnreadable("Cannot list " + directory.string() + ": " + error.message());
        }
        return names;
    }

    void CreateDirectories(const std::filesystem::path& directory) override {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            throw std::runtime_error("Cannot create " + directory.string() + ": " + error.message());
        }
    }

    void Write(const std::filesystem::path& path, std::span<const std::uint8_t> head,
               std::span<const std::uint8_t> body) override {
        Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (file.Get() < 0) {
            ThrowErrno("Cannot create", path);
        }
        PosixFile::WriteAll(file, {head, body}, path);
        // Closing can report a write error that was held back until then, so the result is checked
        // here while it can still be thrown.
        if (!file.Close()) {
            ThrowErrno("Cannot close", path);
        }
    }

    void Overwrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) override {
        // Opened without O_TRUNC: the old bytes stay until they are written over, and the length
        // is corrected only at the end.
        Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        if (file.Get() < 0) {
            ThrowErrno("Cannot open", path);
        }
        off_t offset = 0;
        while (!bytes.empty()) {
            const ssize_t written = ::pwrite(file.Get(), bytes.data(), bytes.size(), offset);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0) {
                ThrowErrno("Cannot write", path);
            }
            // pwrite may take fewer bytes than asked. Dropping the written part and advancing
            // offset by the same amount keeps the rest aimed at its right place.
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            offset += written;
        }
        // offset now equals the length of the new content. Writing 6 bytes over a 10-byte file
        // ends with offset 6 and cuts off the 4 stale bytes; empty input skips the loop and cuts
        // the file to 0.
        if (::ftruncate(file.Get(), offset) != 0) {
            ThrowErrno("Cannot cut", path);
        }
        if (!file.Close()) {
            ThrowErrno("Cannot close", path);
        }
    }

    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // rename replaces the target in one step: there is never a moment without a file.
        if (::rename(from.c_str(), to.c_str()) != 0) {
            ThrowErrno("Cannot rename over", to);
        }
    }

    void Remove(const std::filesystem::path& path) override {
        std::error_code error;
        // remove_all deletes a symbolic link itself, not what it points to.
        std::filesystem::remove_all(path, error);
        if (error) {
            throw std::runtime_error("Cannot remove " + path.string() + ": " + error.message());
        }
    }

    void Sync(const std::filesystem::path& path) override {
        // A new descriptor is enough, even a read-only one: fdatasync flushes the file's data,
        // whichever descriptor wrote it.
        Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        // The bytes and the size, which is all a reader needs; the times are not worth a commit of
        // the file system's own journal.
        if (file.Get() < 0 || ::fdatasync(file.Get()) != 0) {
            ThrowErrno("Cannot sync", path);
        }
    }

    void SyncDirectory(const std::filesystem::path& directory) override {
        // O_DIRECTORY makes the open fail if the path is something other than a directory.
        Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
            ThrowErrno("Cannot sync directory", directory);
        }
    }
};

} // namespace

SaveFileSystem& SaveFileSystem::Real() {
    // Built on the first call and shared by all callers; initialising a function-local static is
    // thread-safe.
    static PosixFileSystem real;
    return real;
}
