#include "game/flow/CryptoPrefs.h"

#include <fmt/format.h>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/PreferencesStore.h"
#include "game/data/CsvField.h"

// The key and IV are build settings (UPRIGHT_PREFS_KEY, UPRIGHT_PREFS_IV in CMake). They must never change
// between versions that read each other's saved state.
#ifndef UPRIGHT_PREFS_KEY
#error "UPRIGHT_PREFS_KEY must be defined by the build"
#endif
#ifndef UPRIGHT_PREFS_IV
#error "UPRIGHT_PREFS_IV must be defined by the build"
#endif

namespace upright {
namespace {

// sizeof counts the literal's closing zero, so each use takes 1 off: a 32-character key has sizeof
// 33.
constexpr char KEY[] = UPRIGHT_PREFS_KEY;
constexpr char IV[] = UPRIGHT_PREFS_IV;
static_assert(sizeof(KEY) - 1 == engine::Crypto::AES_KEY_SIZE, "UPRIGHT_PREFS_KEY must be 32 bytes");
static_assert(sizeof(IV) - 1 == engine::Crypto::AES_BLOCK_SIZE, "UPRIGHT_PREFS_IV must be 16 bytes");

std::span<const std::uint8_t> KeyBytes() {
    return engine::Crypto::AsBytes({KEY, sizeof(KEY) - 1});
}
std::span<const std::uint8_t> IvBytes() {
    return engine::Crypto::AsBytes({IV, sizeof(IV) - 1});
}

engine::PreferencesStore& Store() {
    return engine::PreferencesStore::Default();
}

// A key's digest and the last text deciphered for it: both are pure functions of their input, so the
// stamina widget's read each frame costs two lookups instead of an MD5 and an AES pass.
struct Known {
    std::string hash;
    std::string cipher;
    std::optional<std::string> plain;
    bool deciphered = false;
};

Known& KnownFor(std::string_view key) {
    static std::map<std::string, Known, std::less<>> known;
    auto found = known.find(key);
    if (found == known.end()) {
        found = known.emplace(std::string(key), Known{engine::Crypto::Md5Hex(key), {}, {}, false}).first;
    }
    return found->second;
}

const std::optional<std::string>& DecipherFor(Known& known, const std::string& cipher) {
    if (!known.deciphered || known.cipher != cipher) {
        known.plain = CryptoPrefs::Decrypt(cipher);
        known.cipher = cipher;
        known.deciphered = true;
    }
    return known.plain;
}

} // namespace

// Each access by name goes through this digest. Change it and values already saved are no longer
// found.
std::string CryptoPrefs::GetHash(std::string_view key) {
    return engine::Crypto::Md5Hex(key);
}

std::string CryptoPrefs::Encrypt(std::string_view text) {
    const engine::Crypto::Result cipher =
        engine::Crypto::AesCbcEncrypt(engine::Crypto::AsBytes(text), KeyBytes(), IvBytes());
    return engine::Crypto::Base64Encode(cipher.bytes);
}

// A failure is nullopt, which the caller can tell from a text that is itself empty.
std::optional<std::string> CryptoPrefs::Decrypt(std::string_view base64) {
    const engine::Crypto::Result bytes = engine::Crypto::Base64Decode(base64);
    if (!bytes.Ok()) {
        return std::nullopt;
    }
    const engine::Crypto::Result plain = engine::Crypto::AesCbcDecrypt(bytes.bytes, KeyBytes(), IvBytes());
    if (!plain.Ok()) {
        return std::nullopt;
    }
    return engine::Crypto::AsText(plain.bytes);
}

void CryptoPrefs::SetString(std::string_view key, std::string_view value) {
    // Deciphering drops trailing zero bytes as padding, so such a text would read back shorter: keep the
    // value stored before rather than one that comes back changed.
    if (!value.empty() && value.back() == '\0') {
        engine::Log::Error("CryptoPrefs: the text for \"" + std::string(key) +
                           "\" ends in a zero byte, which zero padding cannot keep; not stored");
        return;
    }
    Store().SetString(KnownFor(key).hash, Encrypt(value));
}

std::string CryptoPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Known& known = KnownFor(key);
    const std::string stored = Store().GetString(known.hash, defaultValue);
    if (stored == defaultValue) {
        return stored;
    }
    const std::optional<std::string>& text = DecipherFor(known, stored);
    if (!text) {
        engine::Log::Error("CryptoPrefs: the stored value of \"" + std::string(key) +
                           "\" does not decipher; reading the default");
        return std::string(defaultValue);
    }
    return *text;
}

void CryptoPrefs::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

int CryptoPrefs::GetInt(std::string_view key, int defaultValue) {
    // The default makes the trip as text too: 7 goes in as "7" and is parsed back to 7.
    return CsvInt(GetString(key, std::to_string(defaultValue)));
}

void CryptoPrefs::SetFloat(std::string_view key, float value) {
    // "{}" writes the shortest decimal that reads back as the same float: 0.1f is stored as "0.1".
    SetString(key, fmt::format("{}", value));
}

float CryptoPrefs::GetFloat(std::string_view key, float defaultValue) {
    return CsvFloat(GetString(key, fmt::format("{}", defaultValue)));
}

bool CryptoPrefs::HasKey(std::string_view key) {
    return Store().HasKey(KnownFor(key).hash);
}

void CryptoPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(KnownFor(key).hash);
}

// GameDataManager keeps stamina, the vibration setting and completion in this same store, so they
// go too.
void CryptoPrefs::DeleteAll() {
    Store().DeleteAll();
}

void CryptoPrefs::Save() {
    Store().Save();
}

} // namespace upright
