/*
 * Checks the Crypto helpers against fixed answers for MD5, AES-256-CBC and Base64, and against
 * input they must refuse. Text enters through AsBytes, and encryption, decryption and Base64
 * decoding hand back a Crypto::Result, whose Ok() is tested before the bytes are relied on. Where
 * both directions exist, the output of one call feeds the other, so a test covers the known answer
 * and the round trip together.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// The 32 characters are used as raw bytes, not decoded as hex, so they make a 256-bit key; the 16
// characters of IV likewise fill one AES block.
const std::string KEY = "0123456789abcdef0123456789abcdef";
const std::string IV = "fedcba9876543210";

// Reads two digits per byte, so "6bc1" becomes 0x6b, 0xc1. A trailing odd digit is dropped, and
// std::stoi throws if a pair does not start with a number.
Crypto::Bytes FromHex(std::string_view hex) {
    Crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST(CryptoTest, Md5KnownAnswers) {
    EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Md5Hex("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
}

// Expected ciphertexts come from `openssl enc -aes-256-cbc -nopad -K <hex key> -iv <hex iv> | base64` over
// the text padded with zero bytes to a multiple of 16.
TEST(CryptoTest, AesCbcZeroPaddingKnownAnswersAndRoundTrip) {
    struct Case {
        std::string plaintext;
        std::string base64Cipher;
    };
    // The lengths cover the padding edges: 5 characters grow to one block, 16 stay one block, 23
    // grow to two blocks (32 bytes), and empty text gives an empty ciphertext.
    const Case cases[] = {
        {"hello", "9tB988iMhQj7We3XGhBIXA=="},
        {"exactly16bytes!!", "LudQACVvUm1Nquyte+yP1A=="},
        {"The record level is 42.", "ol64kwJYjDP6yoIsdE2anCRbWlJI6ArW0BOrbJiferc="},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plaintext);
        const Crypto::Result cipher =
            Crypto::AesCbcEncrypt(Crypto::AsBytes(c.plaintext), Crypto::AsBytes(KEY), Crypto::AsBytes(IV));
        ASSERT_TRUE(cipher.Ok()) << cipher.error;
        EXPECT_EQ(Crypto::Base64Encode(cipher.bytes), c.base64Cipher);

        const Crypto::Result plain =
            Crypto::AesCbcDecrypt(cipher.bytes, Crypto::AsBytes(KEY), Crypto::AsBytes(IV));
        ASSERT_TRUE(plain.Ok()) << plain.error;
        // Decryption has to strip the zero padding again: "hello" must come back as 5 bytes, not
        // 16.
        EXPECT_EQ(Crypto::AsText(plain.bytes), c.plaintext);
    }
}

TEST(CryptoTest, AesCbcMatchesTheStandardVector) {
    // NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt, first block: a whole block gets no padding.
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const Crypto::Result cipher = Crypto::AesCbcEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher.Ok());
    EXPECT_EQ(cipher.bytes, FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(CryptoTest, AesRejectsBadKeysAndPartialBlocks) {
    const auto key = Crypto::AsBytes(KEY);
    const auto iv = Crypto::AsBytes(IV);
    // A 16-byte key would suit AES-128, but these functions take 32 bytes only.
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Crypto::AsBytes("x"), key.subspan(0, 16), iv).Ok());
    EXPECT_FALSE(Crypto::AesCbcEncrypt(Crypto::AsBytes("x"), key, iv.subspan(0, 8)).Ok());
    // Sixteen bytes are one whole block, so the length of the ciphertext cannot be the reason for
    // this failure; the 31-byte key is.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(Crypto::Bytes(16), key.subspan(0, 31), iv).Ok());

    const Crypto::Result partial = Crypto::AesCbcDecrypt(Crypto::Bytes(15), key, iv);
    EXPECT_FALSE(partial.Ok());
    EXPECT_NE(partial.error.find("16-byte blocks"), std::string::npos) << partial.error;
    EXPECT_TRUE(partial.bytes.empty());
}

TEST(CryptoTest, Base64Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(plain)), encoded);
        const Crypto::Result decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded.Ok()) << encoded << ": " << decoded.error;
        EXPECT_EQ(Crypto::AsText(decoded.bytes), plain);
    }
    // Every byte value survives, and a long input gets no line breaks.
    Crypto::Bytes all(256 * 3);
    // The cast wraps at 256, so each value occurs three times, at offsets 256 apart. As 256 leaves
    // remainder 1 when divided by 3, each value also lands once in each position of a 3-byte
    // Base64 group.
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    const std::string text = Crypto::Base64Encode(all);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Crypto::Base64Decode(text).bytes, all);
}

TEST(CryptoTest, Base64RejectsMalformedInput) {
    const char* malformed[] = {
        "Zg",       // not a multiple of 4
        "Zg=",      // not a multiple of 4
        "Zm9v\n",   // line break
        "Zm 9",     // space
        "Zm9v!A==", // foreign character
        "Z===",     // three padding characters
        "====",     // padding only
        "Zg==Zg==", // padding in the middle
        "Zm=v",     // padding before data
        "Zm9-",     // URL-safe alphabet is not this one
    };
    // A refusal must not hand back the part decoded so far: "Zg==Zg==" may not return the "f" of
    // its first group.
    for (const char* text : malformed) {
        const Crypto::Result result = Crypto::Base64Decode(text);
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_TRUE(result.bytes.empty()) << text;
    }
}

} // namespace
} // namespace engine
