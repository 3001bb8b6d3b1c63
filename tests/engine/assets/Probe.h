#pragma once
// A test component with a field of every kind, recording what its lifecycle hooks saw.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"

namespace engine::test {

class Probe : public Component {
public:
    enum class Mode { Loop, Once };
    std::string_view TypeName() const override { return "Probe"; }
    static void DescribeFields(ComponentFields<Probe>& fields);

    void Awake() override;
    void OnEnable() override { ++enables; }

    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vector2 offset2{0};
    Vector3 offset3{0};
    Vector4 offset4{0};
    Quaternion turn{1, 0, 0, 0};
    Color tint;
    Color shade;
    std::vector<float> weights;
    std::vector<std::string> labels;
    Mode mode = Mode::Loop;
    Ref<GameObject> self;
    Ref<Transform> pivot;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> points;
    std::shared_ptr<TextAsset> note;

    // What Awake saw: the peer's count (set only if the whole tree's fields came first), and whether the
    // pivot was already placed.
    int peerCountAtAwake = -1;
    bool pivotSetAtAwake = false;
    int enables = 0;
};

// A component with one field, for error cases.
class Gauge : public Component {
public:
    std::string_view TypeName() const override { return "Gauge"; }
    static void DescribeFields(ComponentFields<Gauge>& fields);
    float level = 0;
    Ref<Probe> probe;
};

} // namespace engine::test
