#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {

// How the desktop host's simulated ad networks behave. Failures are drawn by weight among the codes
// real networks report.
struct AdSimSettings {
    enum class Watch {
        End,   // a video runs to its end (the reward), then closes
        Early, // a video is closed before its end (no reward)
    };
    enum class Failure { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

    // Chance a load fills, 0 to 1.
    double fillRate = 0;
    // Seconds before a load answers.
    double loadSeconds = 0;
    // Length of a video's countdown, seconds.
    double videoSeconds = 5;
    // Seconds an interstitial stays up in a headless run.
    double interstitialSeconds = 2;
    // When a video closes early in a headless run.
    double earlyCloseSeconds = 1;
    Watch watch = Watch::End;
    // Weights of the failure codes of an unfilled load; empty means no fill only.
    std::map<Failure, double> failures;
    // A preloaded ad older than this (game clock seconds) is dropped.
    double cacheMaxAgeSeconds = 3600;
    // Seeds the draws; 0 takes one from the clock.
    std::uint64_t seed = 0;

    // Options as "fill=1,load=0.5,video=5,watch=end|early,fail=network:1+nofill:3,seed=7,..." (keys:
    // fill, load, video, interstitial, early, watch, fail, cache-age, seed). Throws std::invalid_argument
    // naming the bad part. Later keys override earlier ones, starting from base.
    static AdSimSettings FromOptions(const std::string& options, AdSimSettings base);
    // The same keys as members of a JSON object; throws std::invalid_argument for a bad document.
    static AdSimSettings FromJson(const std::string& text, AdSimSettings base);
    // A file of FromJson's form; throws std::invalid_argument when it cannot be read or is bad.
    static AdSimSettings FromFile(const std::string& path, AdSimSettings base);

    // The code a network reports ("internal error", "invalid request", "network error", "no fill").
    static const char* FailureText(Failure failure);
};

} // namespace engine
