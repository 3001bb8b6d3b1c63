#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Small cryptographic primitives over OpenSSL: a digest for naming things, a block cipher for keeping
// stored values unreadable at a glance, and Base64 to carry bytes as text.
class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t AES_KEY_SIZE = 32;
    static constexpr std::size_t AES_BLOCK_SIZE = 16;

    // Bytes, or the reason there are none.
    struct Result {
        Bytes bytes;
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Hex(std::string_view text);

    // AES-256-CBC with zero padding: the plaintext is padded with zero bytes to a whole number of blocks
    // (nothing is added when it already is one, so an empty plaintext gives an empty ciphertext).
    // Fails when the key is not 32 bytes or the IV not 16.
    static Result AesCbcEncrypt(std::span<const std::uint8_t> plaintext, std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> iv);
    // Reverses AesCbcEncrypt and strips the trailing zero bytes of the padding. Fails on a ciphertext
    // that is not a whole number of blocks, or a key or IV of the wrong size.
    static Result AesCbcDecrypt(std::span<const std::uint8_t> ciphertext, std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> iv);

    // Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    // Decodes standard padded Base64; anything else (wrong length, a foreign character, misplaced
    // padding, whitespace) fails rather than giving partial bytes.
    static Result Base64Decode(std::string_view text);

    // The bytes of a text, for the functions above.
    static std::span<const std::uint8_t> AsBytes(std::string_view text);
    // Bytes read back as text.
    static std::string AsText(std::span<const std::uint8_t> bytes);
};

} // namespace engine
