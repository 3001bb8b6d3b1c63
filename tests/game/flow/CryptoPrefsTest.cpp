/*
 * Checks the preference layer that stores each value enciphered under a digest of its key name.
 * Tests write through CryptoPrefs and then look at the same store directly, or at its raw files,
 * to see what was really kept. Writing to the store directly also lets them plant damaged values
 * under a known digest. The expected rule is that an absent or damaged value gives the caller's
 * default, and only the damaged one logs an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Crypto.h"
#include "game/flow/CryptoPrefs.h"
#include "tests/game/flow/PrefsFixture.h"

namespace upright {
namespace {

// MD5 of "LEVEL_KEY", from md5sum.
constexpr const char* LEVEL_KEY_HASH = "8f9f39773bda1ed01c3284c63f6c5083";

class CryptoPrefsTest : public test::PrefsFixture {
protected:
    // Everything the store wrote to disk, main file and write-ahead log.
    std::string StoreBytes() {
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::ifstream file(entry.path(), std::ios::binary);
            // Copying an empty file sets the fail bit of the output stream, so each file gets a
            // fresh one and an empty file cannot block those after it.
            std::ostringstream text;
            text << file.rdbuf();
            bytes += text.str();
        }
        return bytes;
    }
};

TEST_F(CryptoPrefsTest, StoresUnderTheKeysDigestAndEnciphersTheValue) {
    CryptoPrefs::SetInt("LEVEL_KEY", 7);

    EXPECT_EQ(CryptoPrefs::GetHash("LEVEL_KEY"), LEVEL_KEY_HASH);
    // The store is asked for the plain name directly, without the hashing that CryptoPrefs::HasKey
    // would put in between.
    EXPECT_FALSE(Store().HasKey("LEVEL_KEY"));
    ASSERT_TRUE(Store().HasKey(LEVEL_KEY_HASH));
    EXPECT_EQ(StoreBytes().find("LEVEL_KEY"), std::string::npos)
        << "the plain key name never reaches the disk";

    const std::string stored = Store().GetString(LEVEL_KEY_HASH);
    EXPECT_NE(stored, "7");
    const auto cipher = engine::Crypto::Base64Decode(stored);
    ASSERT_TRUE(cipher.Ok()) << "the value is Base64: " << stored;
    EXPECT_EQ(cipher.bytes.size(), 16u) << "zero padding fills one block";
    EXPECT_EQ(CryptoPrefs::Decrypt(stored), "7");
    EXPECT_EQ(CryptoPrefs::GetInt("LEVEL_KEY"), 7);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CryptoPrefsTest, TextsRoundTripWithZeroPaddingOnly) {
    struct Case {
        std::string text;
        std::size_t cipherBytes;
    };
    // Sizes round up to whole blocks of 16 bytes. Empty text gives no block, exactly 16 bytes get
    // no extra padding block, and 17 need two. The Chinese text has eight characters of three
    // UTF-8 bytes each, so 24 bytes become 32.
    for (const Case& c : {Case{"", 0}, Case{"a", 16}, Case{"exactly16bytes!!", 16},
                          Case{"seventeen bytes!!", 32}, Case{"第二关，继续加油", 32}}) {
        const std::string base64 = CryptoPrefs::Encrypt(c.text);
        EXPECT_EQ(engine::Crypto::Base64Decode(base64).bytes.size(), c.cipherBytes) << c.text;
        EXPECT_EQ(CryptoPrefs::Decrypt(base64), c.text);
        CryptoPrefs::SetString("k", c.text);
        // The fallback tells a stored empty text from an absent key: the empty case must return
        // the empty text.
        EXPECT_EQ(CryptoPrefs::GetString("k", "fallback"), c.text);
    }
    EXPECT_NE(CryptoPrefs::Encrypt("a"), CryptoPrefs::Encrypt("b"));
}

TEST_F(CryptoPrefsTest, TextEndingInZeroBytesIsRefusedAndTheStoredValueKept) {
    // Zero padding cannot tell a text's own trailing zero bytes from the padding.
    CryptoPrefs::SetString("k", "kept");
    // The explicit length keeps the zero byte, since a string built from the literal alone would
    // stop before it.
    CryptoPrefs::SetString("k", std::string("ab\0", 3));
    EXPECT_EQ(CryptoPrefs::GetString("k"), "kept");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"k\" ends in a zero byte"));

    log.Clear();
    CryptoPrefs::SetString("k", std::string("a\0b", 3));
    EXPECT_EQ(CryptoPrefs::GetString("k"), std::string("a\0b", 3)) << "inner zero bytes round-trip";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CryptoPrefsTest, AbsentKeysGiveTheDefaultWithoutDeciphering) {
    EXPECT_EQ(CryptoPrefs::GetInt("LEVEL_KEY", 0), 0);
    EXPECT_EQ(CryptoPrefs::GetInt("LEVEL_KEY", 12), 12);
    EXPECT_EQ(CryptoPrefs::GetFloat("F", 2.5f), 2.5f);
    EXPECT_EQ(CryptoPrefs::GetString("S", "none"), "none");
    EXPECT_FALSE(CryptoPrefs::HasKey("LEVEL_KEY"));
    // A clean log shows that absence is noticed before deciphering, which would log an error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CryptoPrefsTest, FloatsAndNonNumbers) {
    CryptoPrefs::SetFloat("F", 0.1f);
    // The comparison is exact, so the stored text must carry enough digits to give back the same
    // float.
    EXPECT_EQ(CryptoPrefs::GetFloat("F"), 0.1f);
    CryptoPrefs::SetInt("I", -42);
    EXPECT_EQ(CryptoPrefs::GetFloat("I"), -42.0f) << "values are texts, so an int reads as a float";
    CryptoPrefs::SetString("I", "twelve");
    // The default of 5 is not used, because the key exists and deciphers; only the number in it is
    // unreadable.
    EXPECT_EQ(CryptoPrefs::GetInt("I", 5), 0) << "a text that is not an int reads as 0";
}

TEST_F(CryptoPrefsTest, DamagedValueIsLoggedAndReadsAsTheDefault) {
    // Not Base64 at all, and Base64 of three bytes (no whole cipher block).
    for (const char* damaged : {"not base64!", "QUJD"}) {
        // Written past CryptoPrefs, so the damaged text lands unenciphered where GetInt will look
        // for it.
        Store().SetString(LEVEL_KEY_HASH, damaged);
        log.Clear();
        EXPECT_EQ(CryptoPrefs::GetInt("LEVEL_KEY", 3), 3) << damaged;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"LEVEL_KEY\" does not decipher")) << damaged;
    }
}

TEST_F(CryptoPrefsTest, DeleteKeyAndDeleteAll) {
    CryptoPrefs::SetInt("A", 1);
    CryptoPrefs::SetInt("B", 2);
    // An entry written without CryptoPrefs, to show that DeleteAll empties the whole store and not
    // just the enciphered keys.
    Store().SetInt("PLAIN", 3);
    CryptoPrefs::DeleteKey("A");
    EXPECT_FALSE(CryptoPrefs::HasKey("A"));
    EXPECT_TRUE(CryptoPrefs::HasKey("B"));
    CryptoPrefs::DeleteAll();
    EXPECT_FALSE(CryptoPrefs::HasKey("B"));
    EXPECT_FALSE(Store().HasKey("PLAIN"));
}

} // namespace
} // namespace upright
