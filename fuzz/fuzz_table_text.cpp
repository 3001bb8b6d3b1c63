// Table texts as the game formats them: a text row with {0}-style arguments, formatted with each kind of
// argument the game passes and wrapped in colour markup.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/CommonColor.h"
#include "game/data/TableLoader.h"
#include "game/data/TextUtility.h"
#include "game/data/Txt.h"

namespace {

// Makes one CSV field of any text by doubling the quotes inside and adding one at each end, so
// commas and line breaks stay in the field: a"b becomes "a""b".
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace

UPRIGHT_FUZZ_SETUP() {
    engine::Paths::SetAssetsRoot(upright::fuzz::ScratchDir());
    engine::Paths::SetPersistentDataPath(upright::fuzz::ScratchDir() / "data");
}

UPRIGHT_FUZZ_TARGET(input) {
    using upright::CommonColor;
    using upright::TextUtility;
    const std::string text = Quoted(input.text);
    // A table with four heading rows and a single data row, id 1. The first three languages hold
    // the input and the last three stay empty, which also covers texts that are missing in a
    // language.
    const std::string table = "id,txt,traditional,english,vietnamese,thai,japanese\n"
                              "int,string,string,string,string,string,string\n"
                              "id,zh,zh-tw,en,vi,th,ja\n"
                              "notes,,,,,,\n"
                              "1," +
                              text + "," + text + "," + text + ",,,\n";
    // The file has to be written before the table is marked dirty, or the calls below could still
    // format the text of an earlier input.
    upright::fuzz::WriteFile(upright::fuzz::ScratchDir() / "StreamingAssets/Table/Txt.csv", table);
    upright::TableLoader<int, upright::Txt>::SetDataDirty(true);

    (void)TextUtility::GetText(1, CommonColor::Red);
    (void)TextUtility::GetTextAndFormat(1, 42);
    (void)TextUtility::GetTextAndFormat(1, -7.25f, CommonColor::Green);
    (void)TextUtility::GetTextAndFormat(1, std::string("argument"));
    (void)TextUtility::SetTxtColor(input.text, CommonColor::White);
}
