#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The folders the engine and the game read from and write to. Every path the game uses comes from here,
// so a phone port only has to change this file. Settings win over the environment, which wins over the
// defaults; all functions are thread-safe.
class Paths {
public:
    // Sets the assets root (the folder holding Resources/ and StreamingAssets/); an empty path clears it.
    static void SetAssetsRoot(const std::filesystem::path& root);
    // The assets root: the setting, else $UPRIGHT_ASSETS, else <exe dir>/../assets or <exe dir>/assets
    // when present, else the source tree's assets folder.
    static std::filesystem::path AssetsRoot();
    // Why the assets root cannot be used, in one sentence naming every folder that was searched and how it
    // was chosen; "" when it holds both Resources/ and StreamingAssets/.
    static std::string AssetsProblem();
    // The packaged resources folder, <assets root>/Resources.
    static std::filesystem::path ResourcesPath();
    // The streaming-assets folder, <assets root>/StreamingAssets.
    static std::filesystem::path StreamingAssetsPath();

    // Sets the persistent-data folder; an empty path clears the setting.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    // The folder saved state lives in: the setting, else $UPRIGHT_DATA_DIR, else $XDG_DATA_HOME/upright,
    // else ~/.local/share/upright. Created when missing; a failure to create it is logged.
    static std::filesystem::path PersistentDataPath();

    // Sets the pictures folder; an empty path clears the setting.
    static void SetPicturesPath(const std::filesystem::path& folder);
    // The user's pictures folder: the setting, else $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
    // the XDG user-dirs file, else ~/Pictures. Not created here: whoever writes into it does that.
    static std::filesystem::path PicturesPath();

    // The folder of the running executable, or an empty path when the system does not tell.
    static std::filesystem::path ExecutableDirectory();
    // The user's home folder: $HOME, else the password database's entry.
    static std::filesystem::path HomeDirectory();

    // Clears every setting (tests use it between cases).
    static void ResetSettings();
};

} // namespace engine
