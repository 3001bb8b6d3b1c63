#pragma once
#include <string>
#include <string_view>

namespace engine {

// Character-by-character reveal of a text with colour markup: the first count visible characters,
// with the tags before them kept and every tag still open closed, so a half-shown coloured word keeps
// its colour and no tag ever shows as text.
std::string RevealRichText(std::string_view text, int count, bool richText = true);
// How many characters the text shows once its markup is taken out.
int VisibleCharacterCount(std::string_view text, bool richText = true);

} // namespace engine
