// CSV text through the reader and every typed table loader, as a table file the game would read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Paths.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/CharacterText.h"
#include "game/data/CsvField.h"
#include "game/data/CsvReader.h"
#include "game/data/TableError.h"
#include "game/data/TableLoader.h"
#include "game/data/Txt.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/RandomRoom.h"

namespace {

using namespace upright;

// Stores the text as the table file named by TRow::TABLE_NAME and loads it through the typed
// loader. The dirty mark goes between the write and GetTable, so that the table asked for is this
// input's and not one kept from an earlier run. Only TableError counts as a refusal; another
// exception leaves the target.
template <typename TRow> void LoadAs(std::string_view text) {
    fuzz::WriteFile(fuzz::ScratchDir() / "StreamingAssets/Table" / (std::string(TRow::TABLE_NAME) + ".csv"),
                    text);
    TableLoader<int, TRow>::SetDataDirty(true);
    try {
        const auto table = TableLoader<int, TRow>::GetTable();
        for (const auto& [key, row] : table) {
            fuzz::Expect(row != nullptr, "a loaded table holds a null row");
        }
    } catch (const TableError&) {
        // A refused table is the documented answer to bad text.
    }
}

} // namespace

UPRIGHT_FUZZ_SETUP() {
    engine::Paths::SetAssetsRoot(fuzz::ScratchDir());
}

UPRIGHT_FUZZ_TARGET(input) {
    const std::string_view text = input.text;
    const CsvReader::Result csv = CsvReader::Read(text);
    if (csv.Ok()) {
        fuzz::Expect(csv.lines.size() == csv.records.size(), "every record has its line number");
        // Starting from 0 makes the first line at least 1, and the strict comparison lets no two
        // records share a line: 1, 3, 4 passes, 1, 1 does not.
        int previous = 0;
        for (int line : csv.lines) {
            fuzz::Expect(line > previous, "records start on increasing lines");
            previous = line;
        }
    } else {
        fuzz::Expect(csv.records.empty(), "malformed text gives no records");
    }
    for (const auto& record : csv.records) {
        for (const auto& field : record) {
            (void)CsvInt(field);
            (void)CsvFloat(field);
        }
    }
    // The loaders get the text even when the reader refused it, so their own refusal path runs
    // too.
    LoadAs<Txt>(text);
    LoadAs<CharacterText>(text);
    LoadAs<Level>(text);
    LoadAs<RandomRoom>(text);
}
