// The preference store's SQLite file: any bytes opened as the store. Whatever the store decides to keep, it
// must then answer every key it holds with that key's own value (compared with a plain table scan of the
// file) and keep a value it reports as stored.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PreferencesStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::string key;
    int type;
    sqlite3_int64 integer;
    double real;
    std::string text;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr
               ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

// The rows as the table itself holds them, read without any index.
std::vector<Row> ScanTable(const fs::path& file) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* scan = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs NOT INDEXED", -1, &scan, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(scan) == SQLITE_ROW) {
                if (sqlite3_column_type(scan, 0) != SQLITE_TEXT) {
                    continue; // the store only ever writes text keys, and looks keys up as text
                }
                Row row{ColumnText(scan, 0), sqlite3_column_type(scan, 1), sqlite3_column_int64(scan, 1),
                        sqlite3_column_double(scan, 1), ColumnText(scan, 1)};
                rows.push_back(std::move(row));
            }
        }
        sqlite3_finalize(scan);
    }
    sqlite3_close(db);
    return rows;
}

void ClearScratch(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
}

} // namespace

UPRIGHT_FUZZ_TARGET(input) {
    const fs::path folder = upright::fuzz::ScratchDir() / "store";
    const fs::path file = folder / engine::PreferencesStore::FILE_NAME;
    ClearScratch(folder);
    upright::fuzz::WriteFile(file, input.text);
    {
        engine::PreferencesStore store(file);
        if (store.IsOpen()) {
            const std::vector<Row> rows = ScanTable(file);
            // A key listed twice by the table is a damage the store had to notice.
            for (const Row& row : rows) {
                if (row.type == SQLITE_INTEGER && row.integer >= INT32_MIN && row.integer <= INT32_MAX) {
                    upright::fuzz::Expect(store.GetInt(row.key, -12345) == row.integer,
                                          "the store answers a key with its own int");
                } else if (row.type == SQLITE_TEXT) {
                    upright::fuzz::Expect(store.GetString(row.key, "\x01missing") == row.text,
                                          "the store answers a key with its own text");
                }
            }
            if (store.SetInt("fuzz.int", 271828)) {
                upright::fuzz::Expect(store.GetInt("fuzz.int") == 271828, "a stored int reads back");
            }
            if (store.SetString("fuzz.text", "kept")) {
                upright::fuzz::Expect(store.GetString("fuzz.text") == "kept", "a stored text reads back");
            }
            (void)store.GetFloat("fuzz.int");
            (void)store.HasKey("fuzz.text");
            (void)store.DeleteKey("fuzz.text");
            store.Save();
        }
    }
    ClearScratch(folder);
}
