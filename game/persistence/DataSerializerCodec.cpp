// The file format half of the store: flag byte, optional gzip and AES, MS-NRBF. It uses no
// engine service, so the fuzz target builds it alone.

#include "game/persistence/CryptoUtil.h"
#include "game/persistence/DataSerializer.h"
#include "game/persistence/GZipUtil.h"
#include "game/persistence/Nrbf.h"

namespace {

// The bits combine in the one flag byte: 1 is encrypted only, 2 compressed only, 3 both.
constexpr std::uint8_t CryptBit = static_cast<std::uint8_t>(DataSerializer::Flags::Crypt);
constexpr std::uint8_t CompressBit = static_cast<std::uint8_t>(DataSerializer::Flags::Compress);

} // namespace

// Undoes DataToBytes in reverse order, decrypting before uncompressing. The flag byte decides
// which steps run, not config.EnableCompression, so a compressed file still loads after
// compression is switched off.
DataValue DataSerializer::BytesToData(std::span<const std::uint8_t> bytes,
                                      const DataSerializerConfig& config) {
    if (bytes.empty()) {
        throw std::runtime_error("Save file is empty: no flag byte");
    }
    const std::uint8_t flag = bytes[0];
    // Any bit from 4 upwards is refused before the payload is touched.
    if ((flag & ~(CryptBit | CompressBit)) != 0) {
        throw std::runtime_error("Save file has unknown flags " + std::to_string(flag));
    }
    std::vector<std::uint8_t> payload(bytes.begin() + 1, bytes.end());
    // Without a key an encrypted payload is parsed as it is, and fails there.
    if ((flag & CryptBit) != 0 && config.CryptKey) {
        payload = CryptoUtil::Decrypt(payload, *config.CryptKey, config.CryptIv);
    }
    if ((flag & CompressBit) != 0) {
        payload = GZipUtil::Uncompress(payload);
    }
    return Nrbf::Read(payload);
}

// The flag goes out through the parameter and is not part of the result; a caller building a file
// must put it in front, as commit does.
std::vector<std::uint8_t>
DataSerializer::DataToBytes(const DataValue& data, const DataSerializerConfig& config, std::uint8_t& flag) {
    flag = 0;
    std::vector<std::uint8_t> payload = Nrbf::Write(data);
    // Compression has to come before encryption: encrypted bytes barely shrink, and BytesToData
    // relies on this order.
    if (config.EnableCompression) {
        payload = GZipUtil::Compress(payload);
        flag |= CompressBit;
    }
    if (config.CryptKey) {
        payload = CryptoUtil::Encrypt(payload, *config.CryptKey, config.CryptIv);
        flag |= CryptBit;
    }
    return payload;
}

std::vector<std::uint8_t> DataSerializer::DataToBytes(const DataValue& data,
                                                      const DataSerializerConfig& config) {
    std::uint8_t flag = 0;
    return DataToBytes(data, config, flag);
}

DataValue DataSerializer::ReadValue(const std::filesystem::path& filePath,
                                    const DataSerializerConfig& config) {
    SaveFileSystem& fs = SaveFileSystem::Real();
    switch (fs.Status(filePath)) {
    case SaveFileSystem::Entry::Missing:
    // A link whose target is gone counts as no file, so the caller gets null instead of an error.
    case SaveFileSystem::Entry::DanglingLink:
        return std::monostate{};
    case SaveFileSystem::Entry::Inaccessible:
        throw SaveFileUnreadable("Cannot look at " + filePath.string());
    case SaveFileSystem::Entry::Directory:
    case SaveFileSystem::Entry::Other:
        throw std::runtime_error(filePath.string() + " is not a file");
    case SaveFileSystem::Entry::File:
        break;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    // Checked before Read so an oversized file is never loaded. Exactly 16777216 bytes still
    // passes, which matches commit: it accepts at most 16777215 payload bytes and then adds the
    // flag byte. If the size query fails, Read goes ahead regardless.
    if (!error && size > MaxFileSize) {
        throw std::runtime_error("Save file " + filePath.string() + " is too large (" + std::to_string(size) +
                                 " bytes)");
    }
    return BytesToData(fs.Read(filePath), config);
}
