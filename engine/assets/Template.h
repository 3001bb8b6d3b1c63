#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentType.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// A tree of scene objects read from JSON (docs/templates.md): each object with its name, tag, layer, active
// flag, components and their fields, and children. A document may also hold several roots ("roots"), which
// is how scenes are written. Parsing checks everything that can be checked without building (JSON syntax,
// component and field names, value kinds, reference paths), so a template that loads instantiates cleanly.
class Template : public Asset {
public:
    struct FieldValue {
        const FieldDescriptor* field;
        TemplateJson value;
        std::string pointer; // JSON pointer of the value inside the file
    };
    struct ComponentNode {
        const ComponentType* type;
        bool enabled = true;
        std::vector<FieldValue> fields;
        std::string pointer;
    };
    struct ObjectNode {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        std::string path;    // from the document's top: "" for a single root, "Body/Cap" below it
        std::string pointer; // JSON pointer of the object inside the file
        std::vector<ComponentNode> components;
        std::vector<ObjectNode> children;
    };

    // Objects nested deeper than this under a root are refused: authored trees are a few levels deep, and
    // reading and building recurse once per level.
    static constexpr int MAX_DEPTH = 64;

    // Parses a document; nullptr after logging one line per fault, each naming the file, the place in it
    // and what is wrong. fileName is only used in those lines.
    static std::shared_ptr<Template> Parse(std::string_view json, const std::string& fileName);

    // Builds the tree under parent (the scene root when nullptr), inactive until every field and reference
    // of the whole tree is set, then activates it as authored, so Awake and OnEnable see a complete tree.
    // Returns the (first) root.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // The same, then places the root at a world position and rotation.
    GameObject* Instantiate(Transform* parent, const Vector3& position, const Quaternion& rotation) const;
    // Builds every root of the document, in order.
    std::vector<GameObject*> InstantiateAll(Transform* parent = nullptr) const;

    const std::string& FileName() const { return m_FileName; }
    const std::vector<ObjectNode>& Roots() const { return m_Roots; }

private:
    std::vector<GameObject*> Build(Transform* parent, const Vector3* position, const Quaternion* rotation,
                                   bool allRoots) const;

    std::string m_FileName;
    std::vector<ObjectNode> m_Roots;
};

} // namespace engine
