#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value store the game keeps its small persistent state in: int, float and string values by key,
// in an SQLite file. Every set is its own committed transaction, synced to disk before it returns, so a
// crash or kill right after a set loses nothing; several processes may write one file. Thread-safe.
//
// The file is read whole when the store opens, and reads are served from that copy, which every
// successful set and delete updates (written through): a frame that only reads makes no SQLite call. So a
// store sees what other processes wrote to the file when it is opened again, not while it stays open.
//
// A key holds one value of one type; setting another type replaces it. A getter asked for a key of
// another type returns its default (and logs a warning), as it does for a missing key.
class PreferencesStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Opens the store in this file, creating it when missing. A file that is not a sound store is
    // logged, kept beside it as <file>.corrupt-<time> and replaced by a store holding the values that
    // could still be read from it (none when the file is not a database at all).
    explicit PreferencesStore(std::filesystem::path file);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The store the game uses: FILE_NAME in Paths::PersistentDataPath(), opened on first use. Not under the
    // rule of RuntimeSystem.h: it is no runtime's system, and saved state belongs to the process (it
    // outlives runtimes, as the phone's preferences outlive a scene).
    static PreferencesStore& Default();
    // Closes the default store; the next Default() opens it again, in the persistent-data folder of then.
    static void ResetDefault();

    // True when the file could be opened; a store that is not open returns defaults and fails every set.
    // A file that can be read but not written (its folder is read-only) opens as a copy in memory: it
    // answers what the file holds, and sets last for this run only.
    bool IsOpen() const { return m_Db != nullptr; }
    // True when sets reach the file: open, and not a read-only copy.
    bool IsWritable() const { return m_Db != nullptr && !m_ReadOnly; }
    // True when opening found the file damaged and started it afresh (with what still read).
    bool WasReset() const { return m_WasReset; }
    // The file this store lives in.
    const std::filesystem::path& FilePath() const { return m_File; }

    // The int stored under the key, or the default when there is none or it is not an int.
    int GetInt(std::string_view key, int defaultValue = 0);
    // The float stored under the key, or the default when there is none or it is not a float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // The string stored under the key, or the default when there is none or it is not a string.
    std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Stores an int under the key; true once it is on disk, false (logged) when it could not be stored.
    bool SetInt(std::string_view key, int value);
    // Stores a float under the key; true once it is on disk.
    bool SetFloat(std::string_view key, float value);
    // Stores a string under the key; true once it is on disk.
    bool SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any type.
    bool HasKey(std::string_view key);
    // Removes the key and its value; a missing key is no error.
    bool DeleteKey(std::string_view key);
    // Removes every key.
    bool DeleteAll();
    // Every set is already durable; this folds the write-ahead log back into the main file.
    void Save();

    // SQLite's integrity check of the file: "ok" for a sound store, else the problems it found.
    std::string IntegrityCheck();

private:
    // One value as the file holds it: its SQLite type, and the field of that type.
    struct Stored {
        int type = 0;
        std::int64_t integer = 0;
        double real = 0;
        std::string text;
    };

    bool Open();
    bool OpenFile();
    // Reads the file into a store in memory; false when it cannot even be read.
    bool OpenReadOnlyCopy();
    bool PrepareStatements();
    void Close();
    void MoveCorruptFileAside(const std::string& reason);
    bool Prepare(sqlite3_stmt** statement, const char* sql);
    // Reads every row into m_Values.
    void LoadAll();
    const Stored* Find(std::string_view key) const;
    // Keeps the value in memory when it was written; returns written.
    bool Remember(bool written, std::string_view key, Stored value);
    bool RunWrite(sqlite3_stmt* statement, std::string_view key, std::string_view what);
    void WarnType(std::string_view key, const Stored* stored, std::string_view asked);
    void LogSqlError(std::string_view what, int code);

    std::filesystem::path m_File;
    std::mutex m_Mutex;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    std::map<std::string, Stored, std::less<>> m_Values;
    bool m_ReadOnly = false;
    bool m_WasReset = false;
};

} // namespace engine
