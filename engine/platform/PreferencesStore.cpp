#include "engine/platform/PreferencesStore.h"

#include <chrono>
#include <climits>
#include <memory>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another process's write (a few milliseconds each), short enough that a wedged
// peer shows up as an error instead of a hang.
constexpr int BUSY_TIMEOUT_MS = 5000;

// synchronous=FULL syncs the log on every commit, so a set survives power loss as well as a killed process;
// the game sets a handful of values per level, so the extra sync costs nothing noticeable. The value column
// has no declared type, so SQLite keeps each value's own type (integer, real or text) unconverted.
constexpr const char* SETUP_SQL = "PRAGMA synchronous=FULL;"
                                  "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value);";

// Resets a stepped statement on every way out, so no read transaction stays open between calls.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        if (statement == nullptr) {
            return;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string_view TypeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an int";
    case SQLITE_FLOAT:
        return "a float";
    case SQLITE_TEXT:
        return "a string";
    default:
        return "an unknown value";
    }
}

// The first column of the first row of a pragma or query, as text.
std::string QueryText(sqlite3* db, const char* sql, int* code) {
    sqlite3_stmt* statement = nullptr;
    *code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::string text;
    if (*code == SQLITE_OK) {
        *code = sqlite3_step(statement);
        if (*code == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
            *code = SQLITE_OK;
        } else if (*code == SQLITE_DONE) {
            *code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return text;
}

// One value read out of a damaged file, to carry into the store that replaces it.
struct SalvagedValue {
    std::string key;
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

// Every row of a damaged store that still reads, in table order, up to the first that does not. Damage
// often hits a page the rows do not live on (the key index, the free list), and these rows are the
// player's progress.
std::vector<SalvagedValue> ReadWhatStillReads(sqlite3* db) {
    std::vector<SalvagedValue> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return values;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (key == nullptr) {
            continue;
        }
        SalvagedValue value;
        value.type = sqlite3_column_type(statement, 1);
        value.key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        if (value.type == SQLITE_INTEGER) {
            value.integer = sqlite3_column_int64(statement, 1);
        } else if (value.type == SQLITE_FLOAT) {
            value.real = sqlite3_column_double(statement, 1);
        } else if (value.type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            value.text.assign(text != nullptr ? text : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        } else {
            continue; // the store never writes other kinds
        }
        values.push_back(std::move(value));
    }
    sqlite3_finalize(statement);
    return values;
}

// Writes the salvaged values into the fresh store in one transaction; false when that failed.
bool RestoreSalvaged(sqlite3* db, sqlite3_stmt* upsert, const std::vector<SalvagedValue>& values) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    bool ok = true;
    for (const SalvagedValue& value : values) {
        BindKey(upsert, value.key);
        if (value.type == SQLITE_INTEGER) {
            sqlite3_bind_int64(upsert, 2, value.integer);
        } else if (value.type == SQLITE_FLOAT) {
            sqlite3_bind_double(upsert, 2, value.real);
        } else {
            sqlite3_bind_text(upsert, 2, value.text.data(), static_cast<int>(value.text.size()),
                              SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(upsert) == SQLITE_DONE && ok;
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

struct DefaultStore {
    std::mutex mutex;
    std::unique_ptr<PreferencesStore> store;
};

DefaultStore& DefaultSlot() {
    static DefaultStore slot;
    return slot;
}

} // namespace

PreferencesStore::PreferencesStore(fs::path file) : m_File(std::move(file)) {
    std::lock_guard lock(m_Mutex);
    Open();
}

PreferencesStore::~PreferencesStore() {
    std::lock_guard lock(m_Mutex);
    Close();
}

PreferencesStore& PreferencesStore::Default() {
    DefaultStore& slot = DefaultSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.store) {
        slot.store = std::make_unique<PreferencesStore>(Paths::PersistentDataPath() / FILE_NAME);
    }
    return *slot.store;
}

void PreferencesStore::ResetDefault() {
    DefaultStore& slot = DefaultSlot();
    std::lock_guard lock(slot.mutex);
    slot.store.reset();
}

bool PreferencesStore::Open() {
    std::error_code ignored;
    if (m_File.has_parent_path()) {
        fs::create_directories(m_File.parent_path(), ignored);
    }
    if (!OpenFile()) {
        return false;
    }
    LoadAll();
    return true;
}

// Opens, checks and prepares; on a file that is not a sound store, moves it aside and starts empty once.
bool PreferencesStore::OpenFile() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(BUSY_TIMEOUT_MS);
    std::vector<SalvagedValue> salvaged;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int code =
            sqlite3_open_v2(m_File.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::string failure;
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(m_Db, BUSY_TIMEOUT_MS);
            // Write-ahead logging: readers never block the writer, and a torn write is rolled back on open.
            const std::string mode = QueryText(m_Db, "PRAGMA journal_mode=WAL", &code);
            if (code == SQLITE_OK && mode != "wal") {
                failure = "journal mode stayed " + mode;
                code = SQLITE_ERROR;
            }
        }
        if (code == SQLITE_OK && sqlite3_db_readonly(m_Db, "main") == 1) {
            // SQLite opens a file it may not write read-only without a word; every set would then fail.
            failure = "the file is read-only";
            code = SQLITE_READONLY;
        }
        if (code == SQLITE_OK) {
            code = sqlite3_exec(m_Db, SETUP_SQL, nullptr, nullptr, nullptr);
        }
        if (code == SQLITE_OK) {
            // integrity_check, not quick_check: only it compares the key index with the rows, and an index
            // that disagrees makes a read return another key's value. The store is a few rows, so it is
            // cheap.
            const std::string check = QueryText(m_Db, "PRAGMA integrity_check", &code);
            if (code == SQLITE_OK && check != "ok") {
                code = SQLITE_CORRUPT;
                failure = check;
            }
        }
        if (code == SQLITE_OK && PrepareStatements()) {
            if (!salvaged.empty()) {
                if (RestoreSalvaged(m_Db, m_Upsert, salvaged)) {
                    Log::Warning("carried " + std::to_string(salvaged.size()) +
                                 " values that still read over from the damaged preferences store");
                } else {
                    LogSqlError("cannot carry the damaged preferences store's values over",
                                sqlite3_errcode(m_Db));
                }
            }
            return true;
        }
        if (failure.empty()) {
            failure = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(code);
        }
        const bool corrupt = IsCorruption(code) || (m_Db != nullptr && IsCorruption(sqlite3_errcode(m_Db)));
        const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        if (corrupt && attempt == 0 && m_Db != nullptr) {
            salvaged = ReadWhatStillReads(m_Db);
        }
        Close();
        // Switching a new file to WAL while another process does the same can report busy without
        // waiting on the busy handler; wait here instead.
        if (busy && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --attempt;
            continue;
        }
        if (!corrupt && OpenReadOnlyCopy()) {
            Log::Error("cannot write the preferences store " + m_File.string() + " (" + failure +
                       "); playing on what it holds, nothing is saved");
            return true;
        }
        if (!corrupt || attempt > 0) {
            Log::Error("cannot open the preferences store " + m_File.string() + ": " + failure);
            return false;
        }
        MoveCorruptFileAside(failure);
    }
    return false;
}

bool PreferencesStore::PrepareStatements() {
    return Prepare(&m_Upsert, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
           Prepare(&m_Delete, "DELETE FROM prefs WHERE key = ?1") &&
           Prepare(&m_DeleteAll, "DELETE FROM prefs");
}

namespace {
// The file as an SQLite URI path: '?', '#' and '%' would end or escape it.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (const char c : file.string()) {
        switch (c) {
        case '?':
            out += "%3f";
            break;
        case '#':
            out += "%23";
            break;
        case '%':
            out += "%25";
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

bool PreferencesStore::OpenReadOnlyCopy() {
    std::error_code error;
    if (!fs::is_regular_file(m_File, error)) {
        return false;
    }
    // Read-only first, which sees a write-ahead log left beside the file; immutable when even the log's
    // index cannot be made (a folder that cannot be written).
    sqlite3* file = nullptr;
    bool copied = false;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = "file:" + UriPath(m_File) + mode;
        if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK &&
            sqlite3_open(":memory:", &m_Db) == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(m_Db, "main", file, "main");
            copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
        sqlite3_close(file);
        file = nullptr;
        int code = SQLITE_OK;
        if (copied && QueryText(m_Db, "PRAGMA integrity_check", &code) == "ok" &&
            sqlite3_exec(m_Db, SETUP_SQL, nullptr, nullptr, nullptr) == SQLITE_OK && PrepareStatements()) {
            m_ReadOnly = true;
            return true;
        }
        copied = false;
        Close();
    }
    return false;
}

void PreferencesStore::MoveCorruptFileAside(const std::string& reason) {
    m_WasReset = true;
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string aside = m_File.string() + ".corrupt-" + std::to_string(stamp);
    Log::Error("the preferences store " + m_File.string() + " is damaged (" + reason + "); kept as " + aside +
               ", starting an empty store");
    // The log files belong to the damaged file; left in place they would be replayed into the new one.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        const fs::path from = m_File.string() + suffix;
        if (fs::exists(from, error)) {
            fs::rename(from, aside + suffix, error);
            if (error) {
                Log::Error("cannot move " + from.string() + " aside: " + error.message());
            }
        }
    }
}

bool PreferencesStore::Prepare(sqlite3_stmt** statement, const char* sql) {
    return sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

void PreferencesStore::Close() {
    for (sqlite3_stmt** statement : {&m_Upsert, &m_Delete, &m_DeleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_Db != nullptr) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
}

void PreferencesStore::LoadAll() {
    m_Values.clear();
    sqlite3_stmt* all = nullptr;
    int code = sqlite3_prepare_v2(m_Db, "SELECT key, value FROM prefs", -1, &all, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        Stored value;
        value.type = sqlite3_column_type(all, 1);
        if (value.type == SQLITE_INTEGER) {
            value.integer = sqlite3_column_int64(all, 1);
        } else if (value.type == SQLITE_FLOAT) {
            value.real = sqlite3_column_double(all, 1);
        } else if (value.type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            value.text.assign(text != nullptr ? text : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
        }
        m_Values.insert_or_assign(
            std::string(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0))),
            std::move(value));
        code = SQLITE_OK;
    }
    if (code != SQLITE_DONE) {
        LogSqlError("cannot read the preferences store", code);
    }
    sqlite3_finalize(all);
}

const PreferencesStore::Stored* PreferencesStore::Find(std::string_view key) const {
    const auto found = m_Values.find(key);
    return found != m_Values.end() ? &found->second : nullptr;
}

void PreferencesStore::WarnType(std::string_view key, const Stored* stored, std::string_view asked) {
    if (stored == nullptr) {
        return;
    }
    Log::Warning("preference " + std::string(key) + " holds " + std::string(TypeName(stored->type)) +
                 ", not " + std::string(asked) + "; using the default");
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(m_Mutex);
    const Stored* stored = Find(key);
    if (stored != nullptr && stored->type == SQLITE_INTEGER && stored->integer >= INT_MIN &&
        stored->integer <= INT_MAX) {
        return static_cast<int>(stored->integer);
    }
    WarnType(key, stored, "an int");
    return defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(m_Mutex);
    const Stored* stored = Find(key);
    if (stored != nullptr && stored->type == SQLITE_FLOAT) {
        return static_cast<float>(stored->real);
    }
    WarnType(key, stored, "a float");
    return defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(m_Mutex);
    const Stored* stored = Find(key);
    if (stored != nullptr && stored->type == SQLITE_TEXT) {
        return stored->text;
    }
    WarnType(key, stored, "a string");
    return std::string(defaultValue);
}

bool PreferencesStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(m_Mutex);
    if (m_Db == nullptr) {
        return RunWrite(nullptr, key, "store");
    }
    BindKey(m_Upsert, key);
    sqlite3_bind_int64(m_Upsert, 2, value);
    Stored stored;
    stored.type = SQLITE_INTEGER;
    stored.integer = value;
    return Remember(RunWrite(m_Upsert, key, "store"), key, std::move(stored));
}

bool PreferencesStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(m_Mutex);
    if (m_Db == nullptr) {
        return RunWrite(nullptr, key, "store");
    }
    BindKey(m_Upsert, key);
    sqlite3_bind_double(m_Upsert, 2, static_cast<double>(value));
    Stored stored;
    stored.type = SQLITE_FLOAT;
    stored.real = static_cast<double>(value);
    return Remember(RunWrite(m_Upsert, key, "store"), key, std::move(stored));
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_Mutex);
    if (m_Db == nullptr) {
        return RunWrite(nullptr, key, "store");
    }
    BindKey(m_Upsert, key);
    sqlite3_bind_text(m_Upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Stored stored;
    stored.type = SQLITE_TEXT;
    stored.text = std::string(value);
    return Remember(RunWrite(m_Upsert, key, "store"), key, std::move(stored));
}

bool PreferencesStore::Remember(bool written, std::string_view key, Stored value) {
    // Only what reached the disk is served: a failed write leaves the last stored value.
    if (written) {
        m_Values.insert_or_assign(std::string(key), std::move(value));
    }
    return written;
}

bool PreferencesStore::HasKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    return Find(key) != nullptr;
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    if (m_Db == nullptr) {
        return RunWrite(nullptr, key, "delete");
    }
    BindKey(m_Delete, key);
    if (!RunWrite(m_Delete, key, "delete")) {
        return false;
    }
    const auto found = m_Values.find(key);
    if (found != m_Values.end()) {
        m_Values.erase(found);
    }
    return true;
}

bool PreferencesStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (!RunWrite(m_DeleteAll, "(all keys)", "delete")) {
        return false;
    }
    m_Values.clear();
    return true;
}

void PreferencesStore::Save() {
    std::lock_guard lock(m_Mutex);
    if (m_Db == nullptr) {
        return;
    }
    // Passive: never waits on another process; an incomplete checkpoint just finishes later.
    const int code = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
        LogSqlError("cannot checkpoint the preferences store", code);
    }
}

std::string PreferencesStore::IntegrityCheck() {
    std::lock_guard lock(m_Mutex);
    if (m_Db == nullptr) {
        return "not open";
    }
    int code = SQLITE_OK;
    const std::string result = QueryText(m_Db, "PRAGMA integrity_check", &code);
    return code == SQLITE_OK ? result : std::string(sqlite3_errmsg(m_Db));
}

bool PreferencesStore::RunWrite(sqlite3_stmt* statement, std::string_view key, std::string_view what) {
    if (statement == nullptr) {
        Log::Error("cannot " + std::string(what) + " preference " + std::string(key) +
                   ": the preferences store is not open");
        return false;
    }
    StatementReset reset{statement};
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        LogSqlError("cannot " + std::string(what) + " preference " + std::string(key), code);
        return false;
    }
    return true;
}

void PreferencesStore::LogSqlError(std::string_view what, int code) {
    Log::Error(std::string(what) + ": " + sqlite3_errstr(code) + " (" + sqlite3_errmsg(m_Db) + ")");
}

} // namespace engine
