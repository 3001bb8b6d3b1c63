/*
 * Holds the layer names and a symmetric matrix of which layers collide, in one table built with
 * its defaults on first use. Name lookups scan that table, and Mask builds on them to make query
 * bits. A counter beside the table lets a reader notice that the matrix may have changed without
 * comparing it.
 */
#include "engine/core/Layers.h"

#include <bitset>

namespace engine {
namespace {

struct LayerTable {
    std::array<std::string, Layers::COUNT> names;
    std::array<std::bitset<Layers::COUNT>, Layers::COUNT> collides;
    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[Layers::DEFAULT] = "Default";
        names[Layers::TRANSPARENT_FX] = "TransparentFX";
        names[Layers::IGNORE_RAYCAST] = "Ignore Raycast";
        names[Layers::WATER] = "Water";
        names[Layers::UI] = "UI";
        names[Layers::GROUND] = "Ground";
        names[Layers::IGNORE_COLLISION] = "IgnoreCollision";
        names[Layers::PLAYER] = "Player";
        names[Layers::PROP] = "Prop";
        names[Layers::CHARACTER] = "Character";
        for (auto& row : collides) {
            row.set();
        }
    }
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool Valid(int layer) {
    return layer >= 0 && layer < Layers::COUNT;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < COUNT; ++i) {
        // Unnamed layers are skipped, so an empty name finds nothing. If two layers share a name,
        // the lowest index wins.
        if (!Table().names[i].empty() && Table().names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return Valid(layer) ? Table().names[layer] : std::string();
}

void Layers::Define(int layer, std::string name) {
    if (Valid(layer)) {
        Table().names[layer] = std::move(name);
    }
}

bool Layers::Collides(int a, int b) {
    // Checked ahead of the matrix, so SetCollision cannot make IGNORE_COLLISION collide.
    if (!Valid(a) || !Valid(b) || a == IGNORE_COLLISION || b == IGNORE_COLLISION) {
        return false;
    }
    return Table().collides[a][b];
}

namespace {
// Kept outside LayerTable so that Reset raises it instead of setting it back to an old value.
std::uint64_t g_MatrixChanges = 0;
} // namespace

std::uint64_t Layers::MatrixChanges() {
    return g_MatrixChanges;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (Valid(a) && Valid(b)) {
        // Counts valid calls, even those that store the value already there.
        ++g_MatrixChanges;
        // Both halves are written, so Collides(a, b) equals Collides(b, a).
        Table().collides[a][b] = collide;
        Table().collides[b][a] = collide;
    }
}

void Layers::Reset() {
    ++g_MatrixChanges;
    Table().Reset();
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names add no bit. Default and Ground give 1 + 256 = 257.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace engine
