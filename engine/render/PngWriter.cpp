/*
 * Turns an RGBA image into a PNG in memory and can save it to disk. Encode checks the pixel count,
 * filters the rows, compresses them with zlib and wraps the result in length-prefixed, checksummed
 * chunks; Write encodes first and only then touches the file system.
 */
#include "PngWriter.h"

#include "engine/platform/Log.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

// PNG stores integers with the high byte first: 300 becomes 00 00 01 2C.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// `type` is four letters plus the terminator, which is not written. Empty data is valid: IEND
// comes out as 12 bytes, with a length of 0.
void Chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data, not the length.
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RenderImage& image) {
    // The factors are widened before multiplying, so large dimensions do not overflow int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        throw std::invalid_argument("PNG image size " + std::to_string(image.width) + "x" +
                                    std::to_string(image.height) + " does not match its " +
                                    std::to_string(image.rgba.size()) + " bytes");
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Each row starts with its filter type; "up" (2) suits the flat colours of screenshots.
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * stride;
        // The first row has no row above it, so it is stored unfiltered (type 0).
        if (y == 0) {
            raw.push_back(0);
            raw.insert(raw.end(), row, row + stride);
            continue;
        }
        const std::uint8_t* above = row - stride;
        raw.push_back(2);
        for (std::size_t i = 0; i < stride; ++i) {
            // The difference wraps modulo 256 and the decoder's sum wraps back: 10 below 250 is
            // stored as 16, and 16 + 250 gives 10 again. A row equal to the one above becomes all
            // zeros, which packs very small.
            raw.push_back(static_cast<std::uint8_t>(row[i] - above[i]));
        }
    }
    // compressBound gives the worst-case size. compress2 reads packedSize as the buffer's capacity
    // and overwrites it with the length used, hence the resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        throw std::runtime_error("PNG compression failed");
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::filesystem::path& file, const RenderImage& image) {
    // An image of the wrong size throws here, before a directory or file is created.
    const std::vector<std::uint8_t> png = Encode(image);
    std::error_code error;
    if (file.has_parent_path()) {
        // The error_code overload reports failure without throwing; if the directory is missing,
        // opening the file fails below.
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // Binary mode keeps line-ending bytes untouched, including those in the signature.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream that failed to open ignores the write and stays failed, so this catches that case
    // too.
    if (!out) {
        Log::Warning("Cannot write \"" + file.string() + "\"");
        return false;
    }
    return true;
}

} // namespace Engine
