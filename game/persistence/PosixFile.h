#pragma once
// The POSIX file plumbing under the save store (SaveFileSystem's real file system and the
// serializer's direct write): a descriptor closed on every path out, errno turned into an
// exception naming the file, and a full write that rides out short writes and EINTR.
//
//   PosixFile::Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
//   if (file.Get() < 0) PosixFile::ThrowErrno("Cannot create", path);
//   PosixFile::WriteAll(file, {head, body}, path);

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace PosixFile {

// "<what> <path>: <strerror(errno)>".
[[noreturn]] inline void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

// Closes the descriptor on every path out of a call.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int Get() const { return fd_; }
    // Closes now, reporting the error a deferred write may only show at close.
    [[nodiscard]] bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes every part in order; throws "Cannot write <path>: ..." on an error.
inline void WriteAll(const Descriptor& file, std::initializer_list<std::span<const std::uint8_t>> parts,
                     const std::filesystem::path& path) {
    for (std::span<const std::uint8_t> part : parts) {
        while (!part.empty()) {
            const ssize_t written = ::write(file.Get(), part.data(), part.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written < 0) {
                ThrowErrno("Cannot write", path);
            }
            part = part.subspan(static_cast<std::size_t>(written));
        }
    }
}

} // namespace PosixFile
