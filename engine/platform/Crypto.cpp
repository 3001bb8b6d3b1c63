/*
 * Wraps OpenSSL's EVP calls for MD5, AES-256-CBC and Base64, and turns failures of the cipher and
 * of decoding into error texts in a Result. Both AES directions check the key and IV sizes, bring
 * or hold the data to whole blocks and then share RunCipher, which relies on those checks having
 * been made. No state is kept between calls.
 */
#include "engine/platform/Crypto.h"

#include <memory>
#include <openssl/evp.h>

namespace engine {
namespace {

using Bytes = Crypto::Bytes;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Crypto::Result Failure(std::string text) {
    return Crypto::Result{{}, std::move(text)};
}

// OpenSSL takes the key and IV as bare pointers and reads 32 and 16 bytes from them, so a shorter
// span would be read past its end. An empty text means both sizes fit.
std::string KeyError(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != Crypto::AES_KEY_SIZE) {
        return "AES-256 key must be 32 bytes, got " + std::to_string(key.size());
    }
    if (iv.size() != Crypto::AES_BLOCK_SIZE) {
        return "AES IV must be 16 bytes, got " + std::to_string(iv.size());
    }
    return {};
}

// Runs whole blocks through the cipher with OpenSSL's own padding off; the caller has made the length a
// multiple of the block size.
Crypto::Result RunCipher(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                         std::span<const std::uint8_t> iv, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return Failure("AES-256-CBC: cannot set up the cipher");
    }
    // One spare block, since an update may write up to a block more than it was given; it also
    // gives an empty input a real buffer to point at.
    Bytes output(input.size() + Crypto::AES_BLOCK_SIZE);
    int written = 0;
    int finalWritten = 0;
    // With padding off the final call adds no bytes and fails if part of a block is left over,
    // which is why the length must already be a multiple of 16.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        return Failure("AES-256-CBC: the cipher failed");
    }
    // Cuts the spare block off again: 32 bytes in give a 48-byte buffer and 32 bytes out.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return Crypto::Result{std::move(output), {}};
}

// The alphabet index of a Base64 character, or -1.
int Base64Value(char c) {
    // The alphabet runs A-Z, a-z, 0-9, '+', '/', so 'a' is 26 and '0' is 52. '=' gives -1, which
    // Base64Decode relies on to find misplaced padding.
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string Crypto::Md5Hex(std::string_view text) {
    // The buffer fits the largest digest OpenSSL has; size receives the real length, 16 for MD5.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so the byte 0xaf becomes "af".
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 0x0f];
    }
    return hex;
}

Crypto::Result Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plaintext,
                                     std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (std::string error = KeyError(key, iv); !error.empty()) {
        return Failure(std::move(error));
    }
    Bytes padded(plaintext.begin(), plaintext.end());
    // Rounds up to whole blocks: 20 bytes give 35 / 16 * 16 = 32, 16 stay 16 and 0 stay 0.
    padded.resize((padded.size() + AES_BLOCK_SIZE - 1) / AES_BLOCK_SIZE * AES_BLOCK_SIZE, 0);
    return RunCipher(padded, key, iv, true);
}

Crypto::Result Crypto::AesCbcDecrypt(std::span<const std::uint8_t> ciphertext,
                                     std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (std::string error = KeyError(key, iv); !error.empty()) {
        return Failure(std::move(error));
    }
    if (ciphertext.size() % AES_BLOCK_SIZE != 0) {
        return Failure("AES-256-CBC: ciphertext of " + std::to_string(ciphertext.size()) +
                       " bytes is not a whole number of 16-byte blocks");
    }
    Result result = RunCipher(ciphertext, key, iv, false);
    // Padding zeros and zeros that ended the plaintext look the same, so both go. A failed result
    // has no bytes, so it skips the loop and keeps its error.
    while (!result.bytes.empty() && result.bytes.back() == 0) {
        result.bytes.pop_back();
    }
    return result;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for each started group of three bytes: 1 or 3 bytes give 4, 4 bytes give 8.
    // OpenSSL also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    // EVP_EncodeBlock writes no line breaks, unlike the BIO filter.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Crypto::Result Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return Failure("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    std::size_t padding = 0;
    // At most two '=' count as padding: "QUI=" has 1, "QQ==" has 2.
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Any other '=' fails here, as in "Q=Q=" at offset 1. So does whitespace, which
    // EVP_DecodeBlock would skip at the ends.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (Base64Value(text[i]) < 0) {
            return Failure("Base64: invalid character at offset " + std::to_string(i));
        }
    }
    Bytes bytes(text.size() / 4 * 3);
    // EVP_DecodeBlock checks the characters again but counts the padding as zero bytes; drop those.
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) {
        return Failure("Base64: malformed input");
    }
    // "QQ==" decodes to 3 bytes, of which 2 are padding, leaving the single byte 'A'.
    bytes.resize(bytes.size() - padding);
    return Result{std::move(bytes), {}};
}

// The span only points into the text, which must outlive it.
std::span<const std::uint8_t> Crypto::AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Crypto::AsText(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace engine
