#pragma once
// The file-system calls the data store makes, behind one seam so that tests can fail or "crash"
// any single call of a flush and check what a restart finds.
//
//   SaveFileSystem& fs = SaveFileSystem::Real();
//   fs.Write(dir / "a.tmp", head, body); // create or truncate, write, close; not yet durable
//   fs.Sync(dir / "a.tmp");              // its content is durable
//   fs.Rename(dir / "a.tmp", dir / "a");
//   fs.SyncDirectory(dir);               // the renames in dir are durable
//
// Every mutating call either completes or throws std::runtime_error (SaveFileUnreadable for a
// file that exists but cannot be opened or read). A test double may throw something that is not
// a std::exception to stand for the process dying at that call; the store never catches it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// A file that exists but cannot be opened or read (permissions, I/O error): its content may be
// fine, so it is kept, unlike a file whose content is damaged.
class SaveFileUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFileSystem {
public:
    enum class Entry { Missing, File, Directory, DanglingLink, Other, Inaccessible };

    virtual ~SaveFileSystem() = default;

    // What is at `path`, without following a link that points nowhere.
    [[nodiscard]] virtual Entry Status(const std::filesystem::path& path) = 0;
    // The whole file; throws SaveFileUnreadable when it cannot be opened or read.
    [[nodiscard]] virtual std::vector<std::uint8_t> Read(const std::filesystem::path& path) = 0;
    // Names (not paths) of the entries of a directory; throws SaveFileUnreadable.
    [[nodiscard]] virtual std::vector<std::string> List(const std::filesystem::path& directory) = 0;
    virtual void CreateDirectories(const std::filesystem::path& directory) = 0;

    // Creates or truncates `path` and writes head then body; no sync.
    virtual void Write(const std::filesystem::path& path, std::span<const std::uint8_t> head,
                       std::span<const std::uint8_t> body) = 0;
    // Writes `bytes` over the start of `path` (created if missing) and cuts it to their length;
    // no sync. Cheaper than a new file renamed into place, which some file systems flush at
    // once; a crash can leave the file torn, so use it only where something else holds the
    // bytes durably (the store's save journal).
    virtual void Overwrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) = 0;
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a file, a link or a whole directory tree; nothing to remove is not an error.
    virtual void Remove(const std::filesystem::path& path) = 0;
    // Makes the content and the length of the file at `path` durable (fdatasync).
    virtual void Sync(const std::filesystem::path& path) = 0;
    // Makes the entries of `directory` (creations, renames, removals) durable.
    virtual void SyncDirectory(const std::filesystem::path& directory) = 0;

    // The process's real file system (POSIX calls). Lives for the whole process.
    [[nodiscard]] static SaveFileSystem& Real();
};
