// Enciphered preference values: any text deciphered directly and read back through the enciphered
// preferences as text, int and float. Whatever deciphers must encipher back to a value that deciphers to
// the same text, and a text stored must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Paths.h"
#include "engine/platform/PreferencesStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/CryptoPrefs.h"

using upright::CryptoPrefs;

UPRIGHT_FUZZ_SETUP() {
    engine::Paths::SetPersistentDataPath(upright::fuzz::ScratchDir() / "data");
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string_view text = input.text;
    if (const auto plain = CryptoPrefs::Decrypt(text)) {
        upright::fuzz::Expect(!plain->ends_with('\0'), "zero padding is dropped");
        upright::fuzz::Expect(CryptoPrefs::Decrypt(CryptoPrefs::Encrypt(*plain)) == *plain,
                              "a deciphered text enciphers back to itself");
    }

    // The bytes as a stored value, as a damaged or edited store would hold them.
    engine::PreferencesStore::Default().SetString(CryptoPrefs::GetHash("FUZZ_KEY"), text);
    (void)CryptoPrefs::GetString("FUZZ_KEY", "default");
    (void)CryptoPrefs::GetInt("FUZZ_KEY", 7);
    (void)CryptoPrefs::GetFloat("FUZZ_KEY", 7.0f);

    // The bytes as a value the game stores.
    CryptoPrefs::SetString("FUZZ_TEXT", text);
    if (!text.ends_with('\0')) {
        upright::fuzz::Expect(CryptoPrefs::GetString("FUZZ_TEXT", "\x01") == text,
                              "a stored text reads back");
    }
}
