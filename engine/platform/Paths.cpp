/*
 * Works out the engine's folders by trying sources in order: a setting made in code, then
 * environment variables, then defaults found on the system. The settings live in one mutex-guarded
 * struct, reached through Setting and SetSetting, where an empty path stands for "not set" and
 * lets the next source answer. Resources and streaming assets hang off AssetsRoot, and
 * AssetsProblem retraces its choice to explain a bad root. Settings and environment are looked up
 * on each call, but the search beside the executable is done once.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathSettings {
    std::mutex mutex;
    fs::path assetsRoot;
    fs::path persistentData;
    fs::path pictures;
};

// Built on first use, so a setter called during another file's static initialisation still finds a
// constructed mutex.
PathSettings& Settings() {
    static PathSettings settings;
    return settings;
}

// Takes a pointer to member so one function serves all three settings. The path is returned by
// value, copied while the lock is held, so a later SetSetting cannot change it under the caller.
fs::path Setting(fs::path PathSettings::*member) {
    PathSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    return settings.*member;
}

void SetSetting(fs::path PathSettings::*member, const fs::path& value) {
    PathSettings& settings = Settings();
    std::lock_guard lock(settings.mutex);
    settings.*member = value;
}

// An unset and an empty variable mean the same: use the next choice.
fs::path Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path count as "no" instead of
    // throwing.
    return fs::is_directory(path, error);
}

// Reads XDG_PICTURES_DIR="$HOME/Pictures" from the user-dirs file; only $HOME is expanded, as xdg-user-dirs
// itself writes nothing else.
fs::path PicturesFromUserDirs(const fs::path& home) {
    fs::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) {
        config = home / ".config";
    }
    std::ifstream file(config / "user-dirs.dirs");
    const std::string prefix = "XDG_PICTURES_DIR=";
    std::string line;
    while (std::getline(file, line)) {
        // The prefix must start the line, which also passes over commented-out entries.
        if (line.rfind(prefix, 0) != 0) {
            continue;
        }
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        const std::string homeVariable = "$HOME";
        // With home /home/user, "$HOME/Pictures" becomes /home/user/Pictures. A value that is
        // neither under $HOME nor absolute is passed over and the search goes on to later lines; a
        // missing file simply gives no lines.
        if (value.rfind(homeVariable, 0) == 0) {
            return home.string() + value.substr(homeVariable.size());
        }
        if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return {};
}

} // namespace

void Paths::SetAssetsRoot(const fs::path& root) {
    SetSetting(&PathSettings::assetsRoot, root);
}

fs::path Paths::AssetsRoot() {
    if (fs::path root = Setting(&PathSettings::assetsRoot); !root.empty()) {
        return root;
    }
    if (fs::path root = Environment("UPRIGHT_ASSETS"); !root.empty()) {
        return root;
    }
    // Every load asks for the folder; the search beside the executable asks the file system, so it runs
    // once a process.
    static const fs::path searched = [] {
        if (const fs::path exe = ExecutableDirectory(); !exe.empty()) {
            // For an executable in /opt/app/bin this tries /opt/app/assets, then
            // /opt/app/bin/assets.
            for (const fs::path& candidate : {exe.parent_path() / "assets", exe / "assets"}) {
                if (IsDirectory(candidate)) {
                    return candidate;
                }
            }
        }
        // The last resort is returned without checking that it exists; AssetsProblem is what
        // reports an unusable one.
        return fs::path(UPRIGHT_SOURCE_DIR) / "assets";
    }();
    return searched;
}

std::string Paths::AssetsProblem() {
    const auto holdsAssets = [](const fs::path& root) {
        return IsDirectory(root / "Resources") && IsDirectory(root / "StreamingAssets");
    };
    const fs::path root = AssetsRoot();
    if (holdsAssets(root)) {
        return {};
    }
    const std::string missing = " holds no Resources/ and StreamingAssets/ folders";
    // These tests follow the same order as AssetsRoot, so the message names the source that
    // actually won. Keep the two in step when adding a source.
    if (!Setting(&PathSettings::assetsRoot).empty()) {
        return "the assets folder " + root.string() + missing;
    }
    if (!Environment("UPRIGHT_ASSETS").empty()) {
        return "the assets folder " + root.string() + " (from UPRIGHT_ASSETS)" + missing;
    }
    std::string searched;
    if (const fs::path exe = ExecutableDirectory(); !exe.empty()) {
        // Lists the same two candidates as the search in AssetsRoot; the source tree's folder
        // follows as root.
        searched = (exe.parent_path() / "assets").string() + ", " + (exe / "assets").string() + " and ";
    }
    return "no assets folder found: searched " + searched + root.string() +
           "; set UPRIGHT_ASSETS to the folder holding Resources/ and StreamingAssets/";
}

fs::path Paths::ResourcesPath() {
    return AssetsRoot() / "Resources";
}

fs::path Paths::StreamingAssetsPath() {
    return AssetsRoot() / "StreamingAssets";
}

void Paths::SetPersistentDataPath(const fs::path& folder) {
    SetSetting(&PathSettings::persistentData, folder);
}

fs::path Paths::PersistentDataPath() {
    fs::path folder = Setting(&PathSettings::persistentData);
    if (folder.empty()) {
        folder = Environment("UPRIGHT_DATA_DIR");
    }
    if (folder.empty()) {
        const fs::path dataHome = Environment("XDG_DATA_HOME");
        folder = (dataHome.empty() ? HomeDirectory() / ".local" / "share" : dataHome) / "upright";
    }
    std::error_code error;
    // Runs on each call, and a folder that already exists is no error. After a failure the path is
    // still returned, so callers meet the problem when they open a file in it.
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("cannot create the persistent-data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

void Paths::SetPicturesPath(const fs::path& folder) {
    SetSetting(&PathSettings::pictures, folder);
}

fs::path Paths::PicturesPath() {
    if (fs::path folder = Setting(&PathSettings::pictures); !folder.empty()) {
        return folder;
    }
    if (fs::path folder = Environment("XDG_PICTURES_DIR"); !folder.empty()) {
        return folder;
    }
    const fs::path home = HomeDirectory();
    if (fs::path folder = PicturesFromUserDirs(home); !folder.empty()) {
        return folder;
    }
    return home / "Pictures";
}

fs::path Paths::ExecutableDirectory() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // The link names the executable itself, so its parent is the folder; the empty path makes
    // AssetsRoot skip its two candidates.
    return error ? fs::path() : exe.parent_path();
}

fs::path Paths::HomeDirectory() {
    if (fs::path home = Environment("HOME"); !home.empty()) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // Reached when neither $HOME nor the password database names a home, so callers still get a
    // usable base to append to.
    return fs::temp_directory_path();
}

void Paths::ResetSettings() {
    PathSettings& settings = Settings();
    // One lock spans all three clears; going through SetSetting here would lock the same mutex
    // twice.
    std::lock_guard lock(settings.mutex);
    settings.assetsRoot.clear();
    settings.persistentData.clear();
    settings.pictures.clear();
}

} // namespace engine
