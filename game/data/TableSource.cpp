/*
 * Turns a table name into CSV records: the name gives a path, the engine's reader the text and
 * CsvReader the records.
 */
#include "game/data/TableSource.h"

#include "engine/core/Log.h"
#include "engine/platform/PackagedFile.h"
#include "engine/platform/Paths.h"
#include "game/data/TableError.h"

namespace upright {

std::string TableSource::TablePath() {
    return engine::Paths::StreamingAssetsPath().string() + "/Table/";
}

CsvReader::Result TableSource::Load(std::string_view tableName) {
    const std::string name(tableName);
    const std::string path = TablePath() + name + ".csv";
    // Packaged files go through the engine's reader, which also reads inside a phone's application package.
    const std::optional<std::string> text = engine::PackagedFile::ReadText(path);
    if (!text) {
        const std::string why = "cannot read " + path;
        engine::Log::Error("Load csv :" + name + " fail " + why);
        throw TableError(why);
    }
    CsvReader::Result result = CsvReader::Read(*text);
    // CsvReader reports malformed text in its result; rethrowing it as TableError gives callers
    // one type to catch for both failures. Only the unreadable file is logged here.
    if (!result.Ok()) {
        throw TableError("Table/" + name + ".csv: " + result.error);
    }
    return result;
}

} // namespace upright
