/*
 * Checks the save-data building blocks against outside references: published hash digests, a NIST
 * cipher vector and the gzip command-line tool. Further tests pin down how key and IV texts become
 * bytes, and that damaged or oversized input throws instead of returning partial data. Stored data
 * depends on these formats, so a change that breaks an expected value here would also make
 * existing data unreadable.
 */
#include "PersistenceTestSupport.h"

#include "game/persistence/CryptoUtil.h"
#include "game/persistence/GZipUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using PersistenceTesting::Bytes;

namespace {

// Reads two digits per byte, so "0a1b" gives 0x0a and 0x1b. An odd digit at the end is dropped,
// and a pair that doesn't start with a hex digit makes stoi throw.
Bytes Hex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(CryptoUtilTest, HashesMatchPublishedDigests) {
    using Algorithm = CryptoUtil::HashAlgorithm;
    struct Case {
        std::string input;
        Algorithm algorithm;
        std::string digest;
    } cases[] = {
        // RFC 1321 appendix A.5, FIPS 180-2 appendix examples.
        {"", Algorithm::MD5, "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", Algorithm::MD5, "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", Algorithm::MD5, "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abc", Algorithm::SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", Algorithm::SHA1,
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"", Algorithm::SHA256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", Algorithm::SHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", Algorithm::SHA256,
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CryptoUtil::Hash(c.input, c.algorithm), c.digest) << c.input;
    }
    // The value 3 is cast past the algorithms used above; an unknown one has to throw rather than
    // return some digest.
    EXPECT_THROW(static_cast<void>(CryptoUtil::Hash("abc", static_cast<Algorithm>(3))),
                 std::invalid_argument);
}

TEST(CryptoUtilTest, AesCbcMatchesNistVectorAndPadsWithPkcs7) {
    // NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
    const Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes cipher = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                             "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    const Bytes sealed = CryptoUtil::AesCbc(plain, key, iv, true);
    ASSERT_EQ(sealed.size(), plain.size() + 16); // a whole block of padding after full blocks
    // The 64 plain bytes fill four blocks, and padding only adds a fifth, so the first 64 output
    // bytes can be compared directly with the unpadded NIST vector.
    EXPECT_EQ(Bytes(sealed.begin(), sealed.begin() + 64), cipher);
    // The padding block is 16 bytes of 0x10 chained on the last cipher block: it is the first
    // block of encrypting that padding with the last cipher block as IV.
    const Bytes lastBlock(cipher.end() - 16, cipher.end());
    const Bytes chained = CryptoUtil::AesCbc(Bytes(16, 0x10), key, lastBlock, true);
    // The helper encryption pads its own 16 bytes too and returns 32, so only its first block is
    // compared.
    EXPECT_EQ(Bytes(sealed.begin() + 64, sealed.end()), Bytes(chained.begin(), chained.begin() + 16));
    EXPECT_EQ(CryptoUtil::AesCbc(sealed, key, iv, false), plain);

    // At 79 bytes the data is no longer a whole number of 16-byte blocks and can't be decrypted.
    Bytes truncated(sealed.begin(), sealed.end() - 1);
    EXPECT_THROW(static_cast<void>(CryptoUtil::AesCbc(truncated, key, iv, false)), std::runtime_error);
    // A 16-byte key is refused because AES-256 takes exactly 32.
    EXPECT_THROW(static_cast<void>(CryptoUtil::AesCbc(plain, Bytes(16, 0), iv, true)), std::runtime_error);
}

TEST(CryptoUtilTest, KeyAndIvComeFromPaddedAndCutTexts) {
    // Keys are filled with spaces or cut to 32 bytes: 3 + 29 for the short text, 40 down to 32 for
    // the long one. IVs follow the same rule at 16 bytes, so the 19-character text below loses
    // "XYZ".
    EXPECT_EQ(CryptoUtil::KeyBytes("key"), Text("key" + std::string(29, ' ')));
    EXPECT_EQ(CryptoUtil::KeyBytes(std::string(40, 'k')), Text(std::string(32, 'k')));
    // Without an IV text the padded key gives it; with one, that text does.
    EXPECT_EQ(CryptoUtil::IvBytes("key", std::nullopt), Text("key" + std::string(13, ' ')));
    EXPECT_EQ(CryptoUtil::IvBytes("key", std::string("0123456789abcdefXYZ")), Text("0123456789abcdef"));

    const Bytes data = Text("level 12");
    const Bytes sealed = CryptoUtil::Encrypt(data, "key", std::nullopt);
    // Encrypt must equal plain AES-CBC with the derived key and IV, which ties the text rules
    // above to the bytes it produces.
    EXPECT_EQ(sealed, CryptoUtil::AesCbc(data, Text("key" + std::string(29, ' ')),
                                         Text("key" + std::string(13, ' ')), true));
    EXPECT_EQ(CryptoUtil::Decrypt(sealed, "key", std::nullopt), data);
    // Non-ASCII characters take more than one byte each, which AES refuses.
    EXPECT_THROW(static_cast<void>(CryptoUtil::Encrypt(data, "caf\xC3\xA9", std::nullopt)),
                 std::runtime_error);
}

TEST(GZipUtilTest, RoundTripsAndRejectsDamagedOrExplosiveData) {
    const Bytes data = Text(std::string(1000, 'a') + "tail");
    const Bytes packed = GZipUtil::Compress(data);
    // A gzip member has at least a 10-byte header and an 8-byte trailer, and begins with the bytes
    // 1f 8b.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(GZipUtil::Uncompress(packed), data);
    EXPECT_EQ(GZipUtil::Uncompress(GZipUtil::Compress({})), Bytes{});

    // A gzip stream may hold several members in a row, and all of them have to be unpacked: 1004
    // bytes from the first and 4 from the second.
    Bytes twoMembers = packed;
    const Bytes second = GZipUtil::Compress(Text("more"));
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    Bytes joined = data;
    joined.insert(joined.end(), {'m', 'o', 'r', 'e'});
    EXPECT_EQ(GZipUtil::Uncompress(twoMembers), joined);

    // Empty input, a trailer missing its last 5 bytes, and text with no gzip header.
    for (const Bytes& damaged : {Bytes{}, Bytes(packed.begin(), packed.end() - 5), Text("not gzip at all")}) {
        EXPECT_THROW(static_cast<void>(GZipUtil::Uncompress(damaged)), std::runtime_error);
    }
    Bytes corrupt = packed;
    // The last 8 bytes are the CRC followed by the length, 4 bytes each, so the sixth from the end
    // lies inside the CRC. Flipping all its bits is sure to change it.
    corrupt[corrupt.size() - 6] ^= 0xFF; // CRC
    EXPECT_THROW(static_cast<void>(GZipUtil::Uncompress(corrupt)), std::runtime_error);

    // One byte over the limit. The zeros pack very small, so the refusal has to come from the
    // unpacked size, not from the size of the input.
    const Bytes bomb = GZipUtil::Compress(Bytes(GZipUtil::MaxUncompressedSize + 1, 0));
    EXPECT_LT(bomb.size(), 100000u);
    EXPECT_THROW(static_cast<void>(GZipUtil::Uncompress(bomb)), std::runtime_error);
}

// Gives each process its own temporary directory, named by process id, so that test runs side by
// side don't share files.
class GZipToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("gzip --version > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "gzip is not installed";
        }
        dir_ = std::filesystem::temp_directory_path() / ("velmora-gzip-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code error;
        // TearDown also runs after a skip, when dir_ is still empty. The overload with an error
        // code keeps a failed removal from throwing.
        std::filesystem::remove_all(dir_, error);
    }
    std::filesystem::path dir_;
};

TEST_F(GZipToolTest, InteroperatesWithTheGzipTool) {
    Bytes data;
    for (int i = 0; i < 5000; ++i) {
        // Gives a fixed but scattered pattern of values from 0 to 250, starting 0, 138, 25, so
        // both sides get the same varied data on every run.
        data.push_back(static_cast<std::uint8_t>((i * 7919) % 251));
    }

    PersistenceTesting::WriteAll(dir_ / "ours.gz", GZipUtil::Compress(data));
    // The exit status is asserted before the output is read, so a file the tool rejects is
    // reported here and not as a data mismatch.
    ASSERT_EQ(std::system(
                  ("gzip -dc '" + (dir_ / "ours.gz").string() + "' > '" + (dir_ / "ours.out").string() + "'")
                      .c_str()),
              0);
    EXPECT_EQ(PersistenceTesting::ReadAll(dir_ / "ours.out"), data);

    PersistenceTesting::WriteAll(dir_ / "theirs", data);
    // Now the other direction: the tool packs at its highest level and our code has to unpack it.
    ASSERT_EQ(std::system(
                  ("gzip -9c '" + (dir_ / "theirs").string() + "' > '" + (dir_ / "theirs.gz").string() + "'")
                      .c_str()),
              0);
    EXPECT_EQ(GZipUtil::Uncompress(PersistenceTesting::ReadAll(dir_ / "theirs.gz")), data);
}

} // namespace
