#pragma once
// Strategy documents and a recording host for the ad tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/HostError.h"
#include "engine/host/IHost.h"

namespace upright::test {

// A strategy with one channel per (name, weight); every channel lists the placements with the given
// type and ratio, placement ids "<channel>_<placement>".
inline nlohmann::ordered_json
Strategy(const std::vector<std::pair<std::string, int>>& channels,
         const std::vector<std::pair<std::string, std::string>>& placements = {{"get_vit", "VIDEO"},
                                                                               {"banner", "BANNER"}},
         int ratio = 100) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const auto& [name, weight] : channels) {
        nlohmann::ordered_json gameAd = nlohmann::ordered_json::object();
        for (const auto& [placement, type] : placements) {
            gameAd[placement] = {{"type", type}, {"ratio", ratio}, {"placementId", name + "_" + placement}};
        }
        data.push_back({{"channel", name}, {"weight", weight}, {"GameAd", gameAd}});
    }
    return {{"maxVersion", "1.0.0"}, {"fallback", "F"}, {"data", data}};
}

// Keeps the ad calls the game makes, as a phone host would receive them.
class RecordingHost : public engine::IHost {
public:
    struct Call {
        std::string method;
        std::string argument;
    };
    void Call(const std::string& method, const engine::HostArguments& arguments = {}) override {
        calls.push_back({method, arguments.empty() ? "" : std::get<std::string>(arguments[0])});
    }
    bool CallBool(const std::string&, const engine::HostArguments& = {}) override { return banner; }
    std::vector<std::uint8_t> CallBytes(const std::string& method,
                                        const engine::HostArguments& = {}) override {
        throw engine::HostError("RecordingHost: no " + method);
    }
    // The requests of one method, parsed.
    std::vector<nlohmann::json> Requests(const std::string& method) const {
        std::vector<nlohmann::json> found;
        for (const auto& call : calls) {
            if (call.method == method) {
                found.push_back(nlohmann::json::parse(call.argument));
            }
        }
        return found;
    }

    std::vector<struct Call> calls;
    bool banner = false;
};

} // namespace upright::test
