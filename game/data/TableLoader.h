#pragma once
#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/TableError.h"
#include "game/data/TableSource.h"

namespace upright {

// A CSV table of one row type, read from "Table/<TRow::TABLE_NAME>.csv" on first access and kept for the
// run. The first 4 records of a file are headers; every later record is one row, keyed by what the row
// answers. Loading throws TableError (missing file, malformed CSV, a record the row refuses, a duplicate
// key); nothing is cached then, so the next access tries again. Main thread only.
template <typename TKey, typename TRow> class TableLoader {
public:
    using Table = std::map<TKey, std::shared_ptr<const TRow>>;
    static constexpr int HEADER_RECORDS = 4;

    // A copy of the table's map (the rows themselves are shared): changing it leaves the table as it is.
    static Table GetTable() { return GetTableInternal(); }

    // The row under the key, or nullptr (logged) when the table has no such key.
    static std::shared_ptr<const TRow> GetItem(const TKey& key) {
        const Table& table = GetTableInternal();
        const auto found = table.find(key);
        if (found == table.end()) {
            engine::Log::Error(fmt::format("get table item from \"{}\" error: key \"{}\" do not exist",
                                           TRow::TABLE_NAME, key));
            return nullptr;
        }
        return found->second;
    }

    // The row under the key, or nullptr, without logging: for callers that report a miss their own way.
    static std::shared_ptr<const TRow> Find(const TKey& key) {
        const Table& table = GetTableInternal();
        const auto found = table.find(key);
        return found == table.end() ? nullptr : found->second;
    }

    // When set, the next access reads the file again.
    static bool DataDirty() { return m_dirty; }
    static void SetDataDirty(bool dirty) { m_dirty = dirty; }

    static std::string TablePath() { return TableSource::TablePath(); }

private:
    static const Table& GetTableInternal() {
        if (m_dirty || !m_TableCache) {
            m_TableCache.reset();
            m_TableCache = LoadParseCsv(TRow::TABLE_NAME);
            m_dirty = false;
        }
        return *m_TableCache;
    }

    static Table LoadParseCsv(const std::string& tableName) {
        const CsvReader::Result csv = TableSource::Load(tableName);
        Table table;
        for (std::size_t i = HEADER_RECORDS; i < csv.records.size(); ++i) {
            const std::string where = "Table/" + tableName + ".csv line " + std::to_string(csv.lines[i]);
            auto row = std::make_shared<TRow>();
            std::pair<TKey, TRow*> entry;
            try {
                entry = row->InitWithCsv2KVP(csv.records[i]);
            } catch (const TableError& error) {
                throw TableError(where + ": " + error.what());
            }
            if (!table.emplace(entry.first, std::move(row)).second) {
                throw TableError(fmt::format("{}: duplicate key \"{}\"", where, entry.first));
            }
        }
        return table;
    }

    static inline std::optional<Table> m_TableCache;
    static inline bool m_dirty = false;
};

} // namespace upright
