#pragma once
#include <string>
#include <utility>
#include <vector>

namespace upright {

// A row type of a CSV table. The loader default-constructs one row per record and lets it fill itself
// from the record's fields (in column order); the row answers its key. A record it cannot take (too few
// fields) throws TableError.
template <typename TKey, typename TRow> class ITableItem {
public:
    virtual ~ITableItem() = default;
    virtual std::pair<TKey, TRow*> InitWithCsv2KVP(const std::vector<std::string>& csvData) = 0;
};

} // namespace upright
