/*
 * Turns text into ad simulation settings, from an option string, a JSON text or a file. FromFile
 * hands its text to FromJson, and FromJson and FromOptions both pass key and value strings to
 * Apply, so ranges and names are checked in one place. Settings start from base and only the keys
 * given are changed. Bad input throws std::invalid_argument, so a partly applied result is not
 * returned.
 */
#include "engine/host/AdSimSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

double Number(const std::string& key, const std::string& text, double min, double max) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "0.5s" is refused. The finite check is needed for "nan",
    // which from_chars accepts and which would pass both range comparisons.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max) {
        throw std::invalid_argument("ad-sim: " + key + "=" + text + " is not a number from " +
                                    std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

AdSimSettings::Failure FailureNamed(const std::string& name) {
    if (name == "internal") {
        return AdSimSettings::Failure::InternalError;
    }
    if (name == "invalid") {
        return AdSimSettings::Failure::InvalidRequest;
    }
    if (name == "network") {
        return AdSimSettings::Failure::NetworkError;
    }
    if (name == "nofill") {
        return AdSimSettings::Failure::NoFill;
    }
    throw std::invalid_argument("ad-sim: failure " + name + " is not internal, invalid, network or nofill");
}

// "network:1+nofill:3"
std::map<AdSimSettings::Failure, double> Failures(const std::string& text) {
    std::map<AdSimSettings::Failure, double> failures;
    std::stringstream parts(text);
    std::string part;
    double total = 0;
    while (std::getline(parts, part, '+')) {
        const auto colon = part.find(':');
        const std::string name = part.substr(0, colon);
        // Without a colon the weight is 1, so "network+nofill:3" stores 1 and 3; the weights are
        // kept as given, not scaled to a sum of 1.
        const double weight = colon == std::string::npos ? 1 : Number("fail", part.substr(colon + 1), 0, 1e6);
        failures[FailureNamed(name)] = weight;
        total += weight;
    }
    // Empty text or weights of zero alone leave nothing to draw from.
    if (total <= 0) {
        throw std::invalid_argument("ad-sim: fail=" + text + " names no failure with a weight");
    }
    return failures;
}

void Apply(AdSimSettings& settings, const std::string& key, const std::string& value) {
    if (key == "fill") {
        settings.fillRate = Number(key, value, 0, 1);
    } else if (key == "load") {
        settings.loadSeconds = Number(key, value, 0, 3600);
    } else if (key == "video") {
        settings.videoSeconds = Number(key, value, 0, 3600);
    } else if (key == "interstitial") {
        settings.interstitialSeconds = Number(key, value, 0, 3600);
    } else if (key == "early") {
        settings.earlyCloseSeconds = Number(key, value, 0, 3600);
    } else if (key == "cache-age") {
        settings.cacheMaxAgeSeconds = Number(key, value, 0, 1e9);
    } else if (key == "seed") {
        // The value passes through a double; up to 1e15 each whole number is exact there, and a
        // fraction is cut off, so 7.9 gives 7.
        settings.seed = static_cast<std::uint64_t>(Number(key, value, 0, 1e15));
    } else if (key == "watch") {
        if (value != "end" && value != "early") {
            throw std::invalid_argument("ad-sim: watch=" + value + " is not end or early");
        }
        settings.watch = value == "end" ? AdSimSettings::Watch::End : AdSimSettings::Watch::Early;
    } else if (key == "fail") {
        // Replaces the whole map, so weights from base do not mix with the new ones.
        settings.failures = Failures(value);
    } else {
        throw std::invalid_argument("ad-sim: unknown setting " + key);
    }
}

} // namespace

AdSimSettings AdSimSettings::FromOptions(const std::string& options, AdSimSettings base) {
    std::stringstream parts(options);
    std::string part;
    while (std::getline(parts, part, ',')) {
        // Empty parts are skipped, so a doubled or trailing comma is accepted.
        if (part.empty()) {
            continue;
        }
        const auto equals = part.find('=');
        if (equals == std::string::npos) {
            throw std::invalid_argument("ad-sim: " + part + " is not key=value");
        }
        Apply(base, part.substr(0, equals), part.substr(equals + 1));
    }
    return base;
}

AdSimSettings AdSimSettings::FromJson(const std::string& text, AdSimSettings base) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) { // a bad text, or a number out of range
        throw std::invalid_argument(std::string("ad-sim: not JSON: ") + error.what());
    }
    if (!json.is_object()) {
        throw std::invalid_argument("ad-sim: the settings are not a JSON object");
    }
    for (const auto& [key, value] : json.items()) {
        // Numbers are turned back into text, so 0.5 and "0.5" take the same path through Apply;
        // true or a nested object becomes text that Apply refuses.
        Apply(base, key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return base;
}

AdSimSettings AdSimSettings::FromFile(const std::string& path, AdSimSettings base) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::invalid_argument("ad-sim: cannot read " + path);
    }
    std::stringstream text;
    // An empty file leaves the text empty, which FromJson refuses as not JSON.
    text << in.rdbuf();
    return FromJson(text.str(), std::move(base));
}

const char* AdSimSettings::FailureText(Failure failure) {
    switch (failure) {
    case Failure::InternalError:
        return "internal error";
    case Failure::InvalidRequest:
        return "invalid request";
    case Failure::NetworkError:
        return "network error";
    case Failure::NoFill:
        return "no fill";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an int.
    return "internal error";
}

} // namespace engine
