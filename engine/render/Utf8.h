#pragma once
#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points; each malformed byte becomes U+FFFD, so bad text still lays out.
std::u32string DecodeUtf8(std::string_view text);
// Decodes the character starting at byte index and moves index past it (one byte for a malformed one).
char32_t DecodeUtf8At(std::string_view text, std::size_t& index);
// Encodes code points as UTF-8 (invalid code points as U+FFFD).
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
