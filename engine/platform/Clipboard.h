#pragma once
#include <string>
#include <string_view>

namespace engine {

// The system clipboard through SDL. SDL only reaches the clipboard while its video subsystem runs; before
// that (headless runs, tests, tools) the clipboard is a text kept in this process, so code that copies
// and reads back behaves the same either way. Main thread only, as SDL's clipboard is.
class Clipboard {
public:
    // Puts the text on the clipboard; false (and a warning) when SDL refused it.
    static bool SetText(std::string_view text);
    // The clipboard's text, empty when it holds none.
    static std::string GetText();
};

} // namespace engine
