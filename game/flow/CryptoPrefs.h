#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace upright {

// Preferences that keep casual edits out: every key is stored under its MD5 digest and every value as
// Base64 of AES-256-CBC (zero padding) with the build's fixed key and IV. Values are stored as text, so
// an int read back as a float works. Over the engine's default preference store; main thread only.
class CryptoPrefs {
public:
    static void SetInt(std::string_view key, int value);
    // The stored int, the default when the key is absent, 0 when the stored text is not an int.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    // The stored float, the default when the key is absent, 0 when the stored text is not a number.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // A text that ends in a zero byte cannot survive the zero padding: it is refused (logged).
    static void SetString(std::string_view key, std::string_view value);
    // The stored text, or the default when the key is absent. A stored value that does not decipher is
    // logged and reads as the default, so a damaged store never stops the game.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Deletes every preference of the store, not only the enciphered ones.
    static void DeleteAll();
    static void Save();

    // The store key of a preference: MD5 of its UTF-8 bytes in 32 lower-case hex digits.
    static std::string GetHash(std::string_view key);
    // Base64 of the enciphered UTF-8 bytes of the text.
    static std::string Encrypt(std::string_view text);
    // The text back, with the zero padding dropped; nothing when the input is not Base64 or not whole
    // cipher blocks.
    static std::optional<std::string> Decrypt(std::string_view base64);
};

} // namespace upright
