/*
 * Dispatches host calls by method name: Call, CallBool and CallBytes compare the name, check the
 * arguments, then act or throw HostError. Ad calls go on to m_Ads with the time from Now(), while
 * analytics and package reads resolve their folders from m_Settings first and Paths second. The
 * restart path depends on process-wide state: SetCommandLine has to run before ReExec, which
 * otherwise throws.
 */
#include "engine/host/DesktopHost.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/host/HostError.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// Guards g_CommandLine, which SetCommandLine replaces and ReExec copies.
std::mutex g_CommandLineMutex;
std::vector<std::string> g_CommandLine;

// The result refers into the caller's arguments, so it is valid only while they live. The size is
// tested first, so an empty list throws instead of being indexed.
const std::string& TextArgument(const std::string& method, const HostArguments& arguments) {
    if (arguments.size() != 1 || !std::holds_alternative<std::string>(arguments[0])) {
        throw HostError(fmt::format("DesktopHost: {} takes one text argument", method));
    }
    return std::get<std::string>(arguments[0]);
}

// No conversion is tried: the text "200" is refused where the integer 200 is accepted.
std::int64_t IntegerArgument(const std::string& method, const HostArguments& arguments) {
    if (arguments.size() != 1 || !std::holds_alternative<std::int64_t>(arguments[0])) {
        throw HostError(fmt::format("DesktopHost: {} takes one integer argument", method));
    }
    return std::get<std::int64_t>(arguments[0]);
}

void NoArguments(const std::string& method, const HostArguments& arguments) {
    if (!arguments.empty()) {
        throw HostError(fmt::format("DesktopHost: {} takes no arguments", method));
    }
}

// Package paths are relative and stay inside the package, as they do in an APK's asset store.
bool IsPackagePath(const std::filesystem::path& path) {
    // A path can carry a root name, such as a drive, without being absolute, so both are tested.
    if (path.empty() || path.is_absolute() || path.has_root_name()) {
        return false;
    }
    // Whole components are compared: "a/../b" is refused although it would resolve inside, while
    // "a..b" is an ordinary name and passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// True for a missing or empty file too: only a last line without its break needs one.
bool EndsWithLineBreak(const std::filesystem::path& file) {
    // Opening at the end makes tellg report the file's size, or -1 on failure, so one test covers
    // both the empty and the failed case.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) {
        return true;
    }
    in.seekg(-1, std::ios::end);
    return in.get() == '\n';
}

// The game clock when a runtime runs, so headless runs answer on their virtual clock.
double Now() {
    // Without a runtime the time is 0.0, so an ad requested then falls due at loadSeconds on the
    // clock of whichever runtime ticks it later.
    return Runtime::HasCurrent() ? Time::UnscaledTime() : 0.0;
}

} // namespace

// m_Ads reads m_Settings, not the moved-from parameter. This relies on m_Settings being declared
// before m_Ads, since members are initialised in declaration order.
DesktopHost::DesktopHost(DesktopHostSettings settings)
    : m_Settings(std::move(settings)), m_Ads(m_Settings.ads) {}

// Find may create the host through the maker, so even this lookup can construct one. The cast
// gives nullptr for a null pointer or another host type.
DesktopHost* DesktopHost::Current() {
    return dynamic_cast<DesktopHost*>(Host::Find());
}

std::unique_ptr<IHost> MakeDesktopHost() {
    return std::make_unique<DesktopHost>();
}

std::filesystem::path DesktopHost::StreamingAssets() const {
    return m_Settings.streamingAssetsPath.empty() ? Paths::StreamingAssetsPath()
                                                  : m_Settings.streamingAssetsPath;
}

std::filesystem::path DesktopHost::PersistentData() const {
    return m_Settings.persistentDataPath.empty() ? Paths::PersistentDataPath()
                                                 : m_Settings.persistentDataPath;
}

std::filesystem::path DesktopHost::AnalyticsFilePath() const {
    return PersistentData() / ANALYTICS_FILE_NAME;
}

void DesktopHost::Call(const std::string& method, const HostArguments& arguments) {
    if (method == "openAd" || method == "loadAd" || method == "closeAd" || method == "hideAd") {
        // For openAd and loadAd the text is a JSON request; for closeAd and hideAd it is the bare
        // ad type, such as BANNER.
        const std::string& text = TextArgument(method, arguments);
        Log::Info(fmt::format("DesktopHost: {} {}", method, text));
        if (method == "openAd") {
            m_Ads.OpenAd(text, Now());
        } else if (method == "loadAd") {
            m_Ads.LoadAd(text, Now());
        } else if (method == "closeAd") {
            m_Ads.CloseAd(text, Now());
        } else {
            m_Ads.HideAd(text);
        }
    } else if (method == "startVibrator") {
        // The duration has no effect beyond the log line, but a missing or non-integer argument
        // still throws.
        Log::Info(fmt::format("DesktopHost: vibrate {} ms", IntegerArgument(method, arguments)));
    } else if (method == "reportEvent") {
        ReportEvent(TextArgument(method, arguments));
    } else if (method == "rebootApp") {
        NoArguments(method, arguments);
        Log::Info("DesktopHost: restarting the application");
        // A restart function from the settings replaces the re-exec entirely, and Call returns
        // normally if that function does.
        if (m_Settings.restart) {
            m_Settings.restart();
        } else {
            ReExec();
        }
    } else if (method == "scanFile") {
        Log::Info(fmt::format("DesktopHost: new picture {}", TextArgument(method, arguments)));
    } else {
        throw HostError(fmt::format("DesktopHost: unknown host method {}", method));
    }
}

bool DesktopHost::CallBool(const std::string& method, const HostArguments& arguments) {
    if (method == "isBannerShow") {
        NoArguments(method, arguments);
        return m_Ads.IsBannerShow();
    }
    throw HostError(fmt::format("DesktopHost: unknown host method {} returning a boolean", method));
}

std::vector<std::uint8_t> DesktopHost::CallBytes(const std::string& method, const HostArguments& arguments) {
    if (method == "readByteFromAssets") {
        return ReadFromAssets(TextArgument(method, arguments));
    }
    throw HostError(fmt::format("DesktopHost: unknown host method {} returning bytes", method));
}

void DesktopHost::ReportEvent(const std::string& event) const {
    // One event per line: an event that is not JSON is kept as a JSON text so the file stays readable;
    // bytes that are not UTF-8 become U+FFFD rather than failing the write.
    constexpr auto REPLACE = nlohmann::json::error_handler_t::replace;
    std::string line;
    try {
        // Parsing and dumping with indent -1 removes line breaks between tokens, so a
        // pretty-printed event still takes one line. The ordered type keeps the sender's key
        // order: { "b": 1, "a": 2 } is stored as {"b":1,"a":2}.
        line = nlohmann::ordered_json::parse(event).dump(-1, ' ', false, REPLACE);
    } catch (const nlohmann::json::exception& error) {
        Log::Warning(fmt::format("DesktopHost: analytics event is not JSON ({}): {}", error.what(), event));
        // Dumping the raw text as a JSON string escapes its quotes and line breaks, so a malformed
        // event also stays on one line.
        line = nlohmann::json(event).dump(-1, ' ', false, REPLACE);
    }
    const std::filesystem::path file = AnalyticsFilePath();
    std::error_code ignored;
    // A failure here is not reported by itself; the open below then fails and the stream check
    // throws.
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!EndsWithLineBreak(file)) {
        // An earlier write was cut short: end that line so this event does not glue onto it.
        line.insert(line.begin(), '\n');
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // The flush pushes buffered bytes out before the check, so a write error such as a full disk
    // is seen here and not lost in the destructor.
    out.flush();
    if (!out) {
        throw HostError(fmt::format("DesktopHost: cannot append the analytics event to {}", file.string()));
    }
    Log::Info("DesktopHost: reportEvent " + line);
}

std::vector<std::uint8_t> DesktopHost::ReadFromAssets(const std::string& path) const {
    const std::filesystem::path relative(path);
    if (!IsPackagePath(relative)) {
        throw HostError(fmt::format("DesktopHost: readByteFromAssets refuses the path \"{}\"", path));
    }
    const std::filesystem::path file = StreamingAssets() / relative;
    std::error_code error;
    // A folder opens like a file here but reads as nothing.
    std::ifstream in;
    // The overload with an error code does not throw a filesystem error; a missing file leaves the
    // stream closed and ends as the HostError below.
    if (std::filesystem::is_regular_file(file, error)) {
        in.open(file, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        throw HostError(fmt::format("DesktopHost: no packaged file {}", file.string()));
    }
    // Stream buffer iterators copy raw bytes without skipping whitespace. An empty file gives an
    // empty vector, not an error.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DesktopHost::SetCommandLine(int argc, char** argv) {
    std::lock_guard<std::mutex> guard(g_CommandLineMutex);
    // The arguments are copied into strings, so argv need not outlive this call. A second call
    // replaces the first list.
    g_CommandLine.assign(argv, argv + argc);
}

void DesktopHost::ReExec() {
    std::vector<std::string> commandLine;
    {
        // Only the copy happens under the lock; the exec calls work on the local list.
        std::lock_guard<std::mutex> guard(g_CommandLineMutex);
        commandLine = g_CommandLine;
    }
    if (commandLine.empty()) {
        throw HostError("DesktopHost: cannot restart, the command line is unknown");
    }
    // These pointers refer into the strings of commandLine, which must stay alive and unchanged
    // until the exec calls are done.
    std::vector<char*> argv;
    for (std::string& argument : commandLine) {
        argv.push_back(argument.data());
    }
    // exec needs the null entry to find the end of the list. A successful exec does not return, so
    // the second call, which looks argv[0] up through PATH, runs only if the first failed.
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    ::execvp(argv[0], argv.data());
    // Reached only when both attempts failed; errno then describes the second one.
    throw HostError(fmt::format("DesktopHost: restart failed: {}", std::strerror(errno)));
}

} // namespace engine
