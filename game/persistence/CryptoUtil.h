#pragma once
// AES-256-CBC with PKCS#7 padding and hex digests (MD5, SHA-1, SHA-256) through OpenSSL's EVP
// interface. Keys and IVs are texts, shaped the way the save format expects:
//   key bytes: the text right-padded with spaces to 32 characters, cut to 32, as UTF-8
//   IV bytes:  the iv text (or, when there is none, the padded key text) padded/cut to 16
// A non-ASCII character makes the UTF-8 form longer than AES accepts, which fails.
//
//   auto sealed = CryptoUtil::Encrypt(bytes, "my key", std::nullopt);
//   std::string name = CryptoUtil::Hash("level", CryptoUtil::HashAlgorithm::SHA256);

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CryptoUtil {
public:
    enum class HashAlgorithm : int { MD5 = 0, SHA1 = 1, SHA256 = 2 };

    // Throw std::runtime_error on a bad key or IV, and Decrypt also on bad padding.
    [[nodiscard]] static std::vector<std::uint8_t>
    Encrypt(std::span<const std::uint8_t> data, const std::string& key, const std::optional<std::string>& iv);
    [[nodiscard]] static std::vector<std::uint8_t>
    Decrypt(std::span<const std::uint8_t> data, const std::string& key, const std::optional<std::string>& iv);

    // Lowercase hex digest of the text's bytes. Throws std::invalid_argument for an algorithm
    // other than the three above.
    [[nodiscard]] static std::string Hash(const std::string& srcStr, HashAlgorithm algorithm);

    // The raw transform under Encrypt and Decrypt: 32 key bytes, 16 IV bytes.
    [[nodiscard]] static std::vector<std::uint8_t> AesCbc(std::span<const std::uint8_t> data,
                                                          std::span<const std::uint8_t> key,
                                                          std::span<const std::uint8_t> iv, bool encrypt);
    // The key and IV bytes derived from the texts as described above.
    [[nodiscard]] static std::vector<std::uint8_t> KeyBytes(const std::string& key);
    [[nodiscard]] static std::vector<std::uint8_t> IvBytes(const std::string& key,
                                                           const std::optional<std::string>& iv);
};
