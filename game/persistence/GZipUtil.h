#pragma once
// Whole-buffer gzip (RFC 1952) through zlib, interchangeable with the gzip tool.
//
//   auto packed = GZipUtil::Compress(bytes);
//   auto bytes2 = GZipUtil::Uncompress(packed); // throws std::runtime_error on damaged data

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class GZipUtilPlugin {
public:
    // Decompressed output beyond this fails, so a small hostile file cannot exhaust memory.
    static constexpr std::size_t MaxUncompressedSize = 64u << 20;

    [[nodiscard]] static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> data);
    // Accepts concatenated members, as gzip -d does.
    [[nodiscard]] static std::vector<std::uint8_t> Uncompress(std::span<const std::uint8_t> data);
};

class GZipUtil : public GZipUtilPlugin {};
