#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named collision layers and the matrix of which layers collide. Physics reads the matrix at every
// step, so changes take effect at once. "IgnoreCollision" collides with nothing.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    static constexpr int GROUND = 8;
    static constexpr int IGNORE_COLLISION = 9;
    static constexpr int PLAYER = 10;
    static constexpr int PROP = 11;
    static constexpr int CHARACTER = 12;

    // Layer index of a name, or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty when unnamed.
    static std::string LayerToName(int layer);
    static void Define(int layer, std::string name);

    static bool Collides(int a, int b);
    static void SetCollision(int a, int b, bool collide);
    // Counts changes to the collision matrix (SetCollision, Reset).
    static std::uint64_t MatrixChanges();
    // Restores the default names and matrix (every named layer collides with every other).
    static void Reset();
    // Bit mask of the named layers, for queries.
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
};

// Tags are free texts on scene objects; these are the ones the engine and game know by name.
namespace Tags {
inline constexpr std::string_view UNTAGGED = "Untagged";
inline constexpr std::string_view PLAYER = "Player";
inline constexpr std::string_view MAIN_CAMERA = "MainCamera";
inline constexpr std::string_view FINISH = "Finish";
inline constexpr std::string_view RESPAWN = "Respawn";
} // namespace Tags

} // namespace engine
