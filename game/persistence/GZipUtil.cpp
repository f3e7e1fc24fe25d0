/*
 * Packs and unpacks whole byte buffers in memory with zlib. Compress makes a single deflate call
 * into a buffer sized in advance. Uncompress cannot know its output size, so it inflates through a
 * fixed chunk and appends until the input is used up. Both report zlib failures as
 * std::runtime_error.
 */
#include "game/persistence/GZipUtil.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace {

// 15 selects the largest deflate window, 32 KiB; adding 16 makes zlib use a gzip header and
// trailer instead of its own.
constexpr int GzipWindowBits = 15 + 16;

} // namespace

std::vector<std::uint8_t> GZipUtilPlugin::Compress(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("gzip set-up failed");
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // The single call must end in Z_STREAM_END; Z_OK would mean the output did not fit.
    const int result = deflate(&stream, Z_FINISH);
    const auto written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("gzip compression failed");
    }
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> GZipUtilPlugin::Uncompress(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        throw std::runtime_error("gzip data is empty");
    }
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) {
        throw std::runtime_error("gzip set-up failed");
    }
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    for (;;) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            break;
        }
        // avail_out is the unused tail of the chunk: with 16000 left, 16384 - 16000 = 384 bytes
        // are appended.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Checked after the append, so out can pass the limit by at most one chunk before this
        // throws.
        if (out.size() > MaxUncompressedSize) {
            inflateEnd(&stream);
            throw std::runtime_error("gzip data expands beyond " + std::to_string(MaxUncompressedSize) +
                                     " bytes");
        }
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                break;
            }
            inflateReset(&stream); // another member follows
        } else if (stream.avail_in == 0 && stream.avail_out != 0) {
            result = Z_BUF_ERROR; // input ended inside a member
            break;
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("gzip data is damaged or truncated");
    }
    return out;
}
