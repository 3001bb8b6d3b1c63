#include "game/data/TableSource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/TableError.h"

namespace upright {

std::string TableSource::TablePath() {
    return engine::Paths::StreamingAssetsPath().string() + "/Table/";
}

CsvReader::Result TableSource::Load(std::string_view tableName) {
    const std::string name(tableName);
    const std::string path = TablePath() + name + ".csv";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) {
        text << file.rdbuf();
    }
    if (!file || file.bad()) {
        const std::string why = "cannot read " + path + ": " + std::strerror(errno);
        engine::Log::Error("Load csv :" + name + " fail " + why);
        throw TableError(why);
    }
    CsvReader::Result result = CsvReader::Read(text.str());
    if (!result.Ok()) {
        throw TableError("Table/" + name + ".csv: " + result.error);
    }
    return result;
}

} // namespace upright
