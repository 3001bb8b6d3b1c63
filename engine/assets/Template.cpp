/*
 * Turns template JSON into a checked tree of nodes and builds live objects from that tree. Parse
 * reads the structure first, noting object paths and pending field values, then checks those
 * values against the full set of paths; a single fault means no template. Build works in passes
 * too: it creates the inactive objects with their components, reads the field values into them,
 * places the first root if asked, and activates last. Both halves look references up through a
 * FieldContext, which knows only paths at parse time and live objects at build time.
 */
#include "engine/assets/Template.h"

#include <set>
#include <unordered_map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Brings the spellings of a reference to the form used for path keys: "." and "./" become "", the
// key of a single root, and "./Body/Cap" becomes "Body/Cap". One leading "./" is removed; the rest
// is compared as written.
std::string NormalisePath(std::string_view path) {
    if (path == "." || path == "./") {
        return "";
    }
    if (path.starts_with("./")) {
        path.remove_prefix(2);
    }
    return std::string(path);
}

// Escapes a key for use as one JSON pointer segment, where "/" separates segments and "~" starts
// an escape: "a/b~c" gives "a~1b~0c". Each character is handled once, so the "~" of an inserted
// "~1" is not escaped again.
std::string Escape(std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// A single root has the empty path, so messages about it fall back to its name.
std::string ObjectLabel(const std::string& path, const std::string& name) {
    return path.empty() ? name : path;
}

// Reads the document into nodes, collecting every fault as one line.
class TemplateParser {
public:
    explicit TemplateParser(const std::string& fileName) : m_FileName(fileName) {}

    // An empty pointer stands for the whole document and is printed as "/". The object part is
    // left out when objectPath is empty, as for faults above the first object.
    void Error(const std::string& pointer, const std::string& objectPath, const std::string& what) {
        std::string line = "Template " + m_FileName + " at " + (pointer.empty() ? "/" : pointer);
        if (!objectPath.empty()) {
            line += " (object \"" + objectPath + "\")";
        }
        m_Errors.push_back(line + ": " + what);
    }
    const std::vector<std::string>& Errors() const { return m_Errors; }

    // Fills node in place and recurses into its children. The name is read before the loop over
    // the keys because the path and the label depend on it and the children extend this path,
    // whatever the order of keys in the file. A faulty value is reported and the node keeps its
    // default, so reading can go on and find further faults.
    void ParseObject(const TemplateJson& json, const std::string& pointer, const std::string& parentPath,
                     bool isTop, Template::ObjectNode& node) {
        if (!json.is_object()) {
            Error(pointer, parentPath, "expected an object, got " + DescribeJson(json));
            return;
        }
        node.pointer = pointer;
        if (auto name = json.find("name"); name != json.end()) {
            if (name->is_string() && !name->get<std::string>().empty() &&
                name->get<std::string>().find('/') == std::string::npos) {
                node.name = name->get<std::string>();
            } else {
                Error(pointer + "/name", parentPath,
                      "expected a non-empty name without \"/\", got " + DescribeJson(*name));
            }
        } else {
            node.name = "GameObject";
        }
        // Below a single root, "Body" has the path "Body" and its child "Cap" has "Body/Cap"; the
        // root's own name is not part of them.
        node.path = isTop ? "" : (parentPath.empty() ? node.name : parentPath + "/" + node.name);
        // Several roots cannot share the empty path, so here the root's name becomes the first
        // part: the child "Wheel" of a root "Car" has the path "Car/Wheel".
        if (isTop && m_MultiRoot) {
            node.path = node.name;
        }
        const std::string label = ObjectLabel(node.path, node.name);
        if (!m_Paths.contains(node.path)) {
            m_Paths.insert(node.path);
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string key = it.key();
            const std::string at = pointer + "/" + Escape(key);
            const TemplateJson& value = it.value();
            if (key == "name") {
                continue;
            } else if (key == "tag") {
                if (value.is_string()) {
                    node.tag = value.get<std::string>();
                } else {
                    Error(at, label, "tag: expected a text, got " + DescribeJson(value));
                }
            } else if (key == "layer") {
                ParseLayer(value, at, label, node);
            } else if (key == "active") {
                if (value.is_boolean()) {
                    node.active = value.get<bool>();
                } else {
                    Error(at, label, "active: expected a boolean, got " + DescribeJson(value));
                }
            } else if (key == "components") {
                ParseComponents(value, at, label, node);
            } else if (key == "children") {
                if (!value.is_array()) {
                    Error(at, label, "children: expected an array, got " + DescribeJson(value));
                    continue;
                }
                // m_Depth is 0 while a root is read and 64 for an object 64 levels below it, which
                // is therefore refused a children array, even an empty one. The check comes before
                // the recursion, so the file's nesting cannot drive it past the limit.
                if (m_Depth >= Template::MAX_DEPTH) {
                    Error(at, label,
                          "children: nested deeper than " + std::to_string(Template::MAX_DEPTH) + " objects");
                    continue;
                }
                // The vector gets its final size before a child is read: m_Pending keeps pointers
                // to these nodes, and growing the vector later would move them.
                node.children.resize(value.size());
                ++m_Depth;
                for (std::size_t i = 0; i < value.size(); ++i) {
                    ParseObject(value[i], at + "/" + std::to_string(i), node.path, false, node.children[i]);
                }
                --m_Depth;
            } else {
                Error(at, label,
                      "unknown key \"" + key +
                          "\" (an object has name, tag, layer, active, components, children)");
            }
        }
    }

    void ParseLayer(const TemplateJson& value, const std::string& at, const std::string& label,
                    Template::ObjectNode& node) {
        // The range is tested on the 64-bit value before it is narrowed to int; otherwise
        // 4294967297 could pass as layer 1. A text is accepted when NameToLayer gives zero or
        // more.
        if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
            value.get<std::int64_t>() < Layers::COUNT) {
            node.layer = value.get<int>();
        } else if (value.is_string() && Layers::NameToLayer(value.get<std::string>()) >= 0) {
            node.layer = Layers::NameToLayer(value.get<std::string>());
        } else {
            Error(at, label, "layer: expected a layer name or a number 0-31, got " + DescribeJson(value));
        }
    }

    // Resolves each entry's type in ComponentRegistry and its keys among that type's fields. An
    // entry without a known type is reported and skipped whole, since its fields could not be
    // looked up; an unknown field is skipped alone and the rest of the entry is still read.
    void ParseComponents(const TemplateJson& value, const std::string& at, const std::string& label,
                         Template::ObjectNode& node) {
        if (!value.is_array()) {
            Error(at, label, "components: expected an array, got " + DescribeJson(value));
            return;
        }
        bool hasTransform = false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const TemplateJson& entry = value[i];
            const std::string pointer = at + "/" + std::to_string(i);
            if (!entry.is_object()) {
                Error(pointer, label, "expected a component object, got " + DescribeJson(entry));
                continue;
            }
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                Error(pointer, label, "component without a \"type\" text");
                continue;
            }
            const ComponentType* registered = ComponentRegistry::Find(type->get<std::string>());
            if (registered == nullptr) {
                Error(pointer + "/type", label, "unknown component \"" + type->get<std::string>() + "\"");
                continue;
            }
            const bool isTransform = registered->type == std::type_index(typeid(Transform));
            // BuildObject fills the Transform the object already has instead of creating one, so
            // there is none left for a second entry.
            if (isTransform && hasTransform) {
                Error(pointer, label, "a second Transform");
                continue;
            }
            hasTransform = hasTransform || isTransform;
            Template::ComponentNode component{registered, true, {}, pointer};
            for (auto field = entry.begin(); field != entry.end(); ++field) {
                const std::string key = field.key();
                const std::string fieldAt = pointer + "/" + Escape(key);
                if (key == "type") {
                    continue;
                }
                // For a Transform, "enabled" is no flag and goes on to the field lookup like its
                // other keys; BuildObject does not apply the flag to it either.
                if (key == "enabled" && !isTransform) {
                    if (field.value().is_boolean()) {
                        component.enabled = field.value().get<bool>();
                    } else {
                        Error(fieldAt, label,
                              "enabled: expected a boolean, got " + DescribeJson(field.value()));
                    }
                    continue;
                }
                const FieldDescriptor* descriptor = registered->FindField(key);
                if (descriptor == nullptr) {
                    Error(fieldAt, label, "unknown field \"" + key + "\" of " + registered->name);
                    continue;
                }
                component.fields.push_back({descriptor, field.value(), fieldAt});
                // The component is not in node.components yet, so the current size is the index it
                // will get. Indices are kept instead of pointers because both vectors are still
                // growing and may move their elements.
                m_Pending.push_back(
                    {&node, component.fields.size() - 1, node.components.size(), label, registered->name});
            }
            node.components.push_back(std::move(component));
        }
    }

    // Field values are checked once the whole tree is known, so references may point forward.
    void CheckFields(const FieldContext& context) {
        for (const auto& pending : m_Pending) {
            const Template::FieldValue& value =
                pending.node->components[pending.component].fields[pending.field];
            // An empty text means the value passed.
            std::string error = value.field->check(value.value, context);
            if (!error.empty()) {
                Error(value.pointer, pending.label,
                      "field \"" + value.field->name + "\" of " + pending.typeName + ": " + error);
            }
        }
    }

    bool HasPath(std::string_view path) const { return m_Paths.contains(NormalisePath(path)); }
    void SetMultiRoot(bool multiRoot) { m_MultiRoot = multiRoot; }

private:
    // A field value waiting for CheckFields, found by component index and field index inside its
    // node. The node pointer holds only while the vectors of nodes keep their size.
    struct PendingField {
        Template::ObjectNode* node;
        std::size_t field;
        std::size_t component;
        std::string label;
        std::string typeName;
    };

    std::string m_FileName;
    std::vector<std::string> m_Errors;
    // Siblings with the same name share one entry, so this tells whether a path exists, not how
    // many objects have it.
    std::set<std::string> m_Paths;
    std::vector<PendingField> m_Pending;
    // Has to be set before the first ParseObject, since it decides the paths of the roots and of
    // everything below them.
    bool m_MultiRoot = false;
    int m_Depth = 0; // levels of children above the object being read
};

// Answers references while no object exists yet: HasObject may be true although FindObject gives
// nullptr, so a field check has to rely on HasObject.
class ParseContext : public FieldContext {
public:
    explicit ParseContext(const TemplateParser& parser) : m_Parser(parser) {}
    bool HasObject(std::string_view path) const override { return m_Parser.HasPath(path); }
    GameObject* FindObject(std::string_view) const override { return nullptr; }

private:
    const TemplateParser& m_Parser;
};

// The objects of one instance by path, so references land in this instance only.
class InstanceContext : public FieldContext {
public:
    // The first object added under a path keeps it, so of two siblings named "Wheel" a reference
    // finds the one listed first.
    void Add(const std::string& path, GameObject& object) { m_Objects.try_emplace(path, &object); }
    bool HasObject(std::string_view path) const override { return FindObject(path) != nullptr; }
    GameObject* FindObject(std::string_view path) const override {
        const auto found = m_Objects.find(NormalisePath(path));
        return found == m_Objects.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, GameObject*> m_Objects;
};

// Pairs a created component with the node whose fields it still has to receive. The node pointer
// leads into the template's own tree, so it is good only while the template lives.
struct BuiltComponent {
    const Template::ComponentNode* node;
    Ref<Component> component;
};

// Creates components and children depth first and registers each path, but reads no field values:
// a reference may name an object created later, so Build reads them once the whole tree stands.
// The object passed in must already be inactive, or its components could start before their fields
// are set.
void BuildObject(const Template::ObjectNode& node, GameObject& object, InstanceContext& context,
                 std::vector<BuiltComponent>& built, const std::string& fileName) {
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    context.Add(node.path, object);
    for (const auto& component : node.components) {
        if (component.type->type == std::type_index(typeid(Transform))) {
            built.push_back({&component, Ref<Component>(&object.GetTransform())});
            continue;
        }
        std::unique_ptr<Component> created = component.type->create();
        // Set before attaching, so a component authored as disabled is not enabled when
        // AddComponent receives it.
        created->SetEnabled(component.enabled);
        Component& attached = object.AddComponent(std::move(created));
        built.push_back({&component, Ref<Component>(&attached)});
    }
    for (const auto& child : node.children) {
        GameObject& childObject = GameObject::Create(child.name, &object.GetTransform());
        // The parent is inactive, so this only records the authored flag.
        childObject.SetActive(child.active);
        BuildObject(child, childObject, context, built, fileName);
    }
}

} // namespace

std::shared_ptr<Template> Template::Parse(std::string_view json, const std::string& fileName) {
    TemplateJson document;
    try {
        document = TemplateJson::parse(json.begin(), json.end());
    } catch (const std::exception& error) {
        Log::Error("Template " + fileName + ": bad JSON: " + error.what());
        return nullptr;
    }
    auto result = std::make_shared<Template>();
    result->m_FileName = fileName;
    TemplateParser parser(fileName);
    // An object with a "roots" key is read as a scene. Everything else goes to ParseObject as a
    // single root, which also reports a document that is no object at all.
    if (document.is_object() && document.contains("roots")) {
        const TemplateJson& roots = document["roots"];
        parser.SetMultiRoot(true);
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (it.key() != "roots") {
                parser.Error("/" + Escape(it.key()), "",
                             "unknown key \"" + it.key() + "\" (a scene has roots)");
            }
        }
        if (!roots.is_array()) {
            parser.Error("/roots", "", "expected an array of objects, got " + DescribeJson(roots));
        } else {
            // Sized once before reading, as the parser keeps pointers to these nodes until
            // CheckFields is done.
            result->m_Roots.resize(roots.size());
            for (std::size_t i = 0; i < roots.size(); ++i) {
                parser.ParseObject(roots[i], "/roots/" + std::to_string(i), "", true, result->m_Roots[i]);
            }
        }
    } else {
        result->m_Roots.resize(1);
        parser.ParseObject(document, "", "", true, result->m_Roots[0]);
    }
    // Values are checked only after a reading without faults. An object refused there has no entry
    // among the paths, so correct references to it would be reported as well and hide the real
    // cause.
    if (parser.Errors().empty()) {
        parser.CheckFields(ParseContext(parser));
    }
    if (!parser.Errors().empty()) {
        for (const auto& line : parser.Errors()) {
            Log::Error(line);
        }
        return nullptr;
    }
    return result;
}

GameObject* Template::Instantiate(Transform* parent) const {
    // Of a document with several roots, only the first is built.
    auto roots = Build(parent, nullptr, nullptr, false);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Template::Instantiate(Transform* parent, const Vector3& position,
                                  const Quaternion& rotation) const {
    auto roots = Build(parent, &position, &rotation, false);
    return roots.empty() ? nullptr : roots.front();
}

std::vector<GameObject*> Template::InstantiateAll(Transform* parent) const {
    return Build(parent, nullptr, nullptr, true);
}

std::vector<GameObject*> Template::Build(Transform* parent, const Vector3* position,
                                         const Quaternion* rotation, bool allRoots) const {
    std::vector<GameObject*> roots;
    if (!Runtime::HasCurrent()) {
        Log::Error("Template " + m_FileName + ": no runtime to instantiate into");
        return roots;
    }
    // One context serves all roots built by this call, so with allRoots a reference may lead from
    // one root to another.
    InstanceContext context;
    std::vector<BuiltComponent> built;
    // An empty "roots" array gives a count of 0 here, so m_Roots is not indexed and the result is
    // an empty list.
    const std::size_t count = allRoots ? m_Roots.size() : std::min<std::size_t>(1, m_Roots.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& root = GameObject::Create(m_Roots[i].name, parent);
        // Done before BuildObject adds anything, so components and children are attached below an
        // inactive root.
        root.SetActive(false);
        roots.push_back(&root);
        BuildObject(m_Roots[i], root, context, built, m_FileName);
    }
    // Runs once every object is registered in context. A value that fails or throws is logged and
    // the remaining ones are still read, so the caller gets the instance even then.
    for (const auto& entry : built) {
        // A component whose Ref has become empty by now is passed over together with its fields.
        Component* component = entry.component.Get();
        if (component == nullptr) {
            continue;
        }
        for (const auto& field : entry.node->fields) {
            std::string error;
            try {
                error = field.field->read(*component, field.value, context);
            } catch (const std::exception& exception) {
                error = exception.what();
            }
            if (!error.empty()) {
                Log::Error("Template " + m_FileName + " at " + field.pointer + ": field \"" +
                           field.field->name + "\" of " + entry.node->type->name + ": " + error);
            }
        }
    }
    // Comes after the fields, so the given pose replaces the one authored in the root's Transform,
    // and before activation, so components start at the final place.
    if (!roots.empty() && position != nullptr && rotation != nullptr) {
        roots.front()->GetTransform().SetPositionAndRotation(*position, *rotation);
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (Ref<GameObject> root(roots[i]); root) {
            root->SetActive(m_Roots[i].active);
        }
    }
    return roots;
}

} // namespace engine
