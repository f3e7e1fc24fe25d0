/*
 * Shapes key and IV texts into AES inputs, runs them through OpenSSL and makes hex digests.
 * Encrypt and Decrypt share KeyBytes, IvBytes and AesCbc and differ only in the direction flag, so
 * a change to the shaping changes both and leaves data sealed earlier unreadable. Nothing is kept
 * between calls, and a failed step throws instead of returning partial output.
 */
#include "game/persistence/CryptoUtil.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace {

// Pads with spaces or cuts to `count` characters (code points, not bytes), then gives UTF-8.
std::string FitCharacters(const std::string& text, std::size_t count) {
    std::string fitted;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < count;) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes; the highest range is tested
        // first because 0xF0 also passes the lower tests. C3 A9 (é) counts as one character of two
        // bytes.
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // append stops at the end of the text, so a character cut short there is copied as far as
        // it goes.
        fitted.append(text, i, length);
        i += length;
        ++characters;
    }
    // The loop stops at count, so the subtraction cannot wrap: "abc" fitted to 32 gets 29 spaces.
    fitted.append(count - characters, ' ');
    return fitted;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

std::vector<std::uint8_t> CryptoUtil::KeyBytes(const std::string& key) {
    return Bytes(FitCharacters(key, 32));
}

std::vector<std::uint8_t> CryptoUtil::IvBytes(const std::string& key, const std::optional<std::string>& iv) {
    // With no iv, key "abc" gives an IV of "abc" and 13 spaces, the first 16 characters of the
    // padded key.
    return Bytes(FitCharacters(iv ? *iv : FitCharacters(key, 32), 16));
}

std::vector<std::uint8_t> CryptoUtil::AesCbc(std::span<const std::uint8_t> data,
                                             std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> iv, bool encrypt) {
    // OpenSSL takes bare pointers for key and IV and reads fixed lengths from them, so the sizes
    // must be checked here. A key of 31 ASCII characters and one é comes to 33 bytes and stops at
    // this test.
    if (key.size() != 32) {
        throw std::runtime_error("AES key is " + std::to_string(key.size()) + " bytes, not 32");
    }
    if (iv.size() != 16) {
        throw std::runtime_error("AES IV is " + std::to_string(iv.size()) + " bytes, not 16");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(),
                                       encrypt ? 1 : 0, nullptr) != 1) {
        throw std::runtime_error("AES set-up failed");
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes encrypt to 32, and so do
    // 20.
    std::vector<std::uint8_t> out(data.size() + 16);
    int written = 0;
    int last = 0;
    // Update reports how much it wrote, and Final puts the last block right behind it. When
    // decrypting, Final is also where bad padding shows.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        throw std::runtime_error(encrypt ? "AES encryption failed"
                                         : "AES decryption failed (wrong key or damaged data)");
    }
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

std::vector<std::uint8_t> CryptoUtil::Encrypt(std::span<const std::uint8_t> data, const std::string& key,
                                              const std::optional<std::string>& iv) {
    return AesCbc(data, KeyBytes(key), IvBytes(key, iv), true);
}

std::vector<std::uint8_t> CryptoUtil::Decrypt(std::span<const std::uint8_t> data, const std::string& key,
                                              const std::optional<std::string>& iv) {
    return AesCbc(data, KeyBytes(key), IvBytes(key, iv), false);
}

std::string CryptoUtil::Hash(const std::string& srcStr, HashAlgorithm algorithm) {
    const EVP_MD* md = nullptr;
    switch (algorithm) {
    case HashAlgorithm::MD5:
        md = EVP_md5();
        break;
    case HashAlgorithm::SHA1:
        md = EVP_sha1();
        break;
    case HashAlgorithm::SHA256:
        md = EVP_sha256();
        break;
    }
    // md is still null when a number outside the enum was cast to HashAlgorithm.
    if (md == nullptr) {
        throw std::invalid_argument("Unknown hash algorithm " + std::to_string(static_cast<int>(algorithm)));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(srcStr.data(), srcStr.size(), digest, &length, md, nullptr) != 1) {
        throw std::runtime_error("Digest failed");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    // length is the digest's real size, 16, 20 or 32 bytes, which gives 32, 40 or 64 characters.
    // The high half of each byte goes first, so 0x0F becomes "0f".
    for (unsigned int i = 0; i < length; ++i) {
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 0xF];
    }
    return text;
}
