#pragma once
#include <fmt/format.h>

#include <compare>
#include <cstdint>
#include <functional>

namespace upright {

// A composite table key of a hero and a level. Keys are values here: two keys with the same fields are
// the same key, in ordered and hashed maps alike.
struct HeroLevelConfigKey {
    std::int32_t HeroID = 0;
    std::int32_t Level = 0;

    HeroLevelConfigKey() = default;
    HeroLevelConfigKey(std::int32_t heroId, std::int32_t level) : HeroID(heroId), Level(level) {}

    // HeroID × 1000000 + Level × 10000, wrapping like 32-bit signed arithmetic.
    std::int32_t Hash() const {
        const auto wrapped =
            static_cast<std::uint32_t>(HeroID) * 1000000u + static_cast<std::uint32_t>(Level) * 10000u;
        return static_cast<std::int32_t>(wrapped);
    }
    friend auto operator<=>(const HeroLevelConfigKey&, const HeroLevelConfigKey&) = default;
};

} // namespace upright

template <> struct std::hash<upright::HeroLevelConfigKey> {
    std::size_t operator()(const upright::HeroLevelConfigKey& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.Hash()));
    }
};

template <> struct fmt::formatter<upright::HeroLevelConfigKey> : fmt::formatter<std::string_view> {
    auto format(const upright::HeroLevelConfigKey& key, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "({}, {})", key.HeroID, key.Level);
    }
};
