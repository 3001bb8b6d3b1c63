#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GameObject;
class Object;

// What a field needs from the template it is read from: the objects its reference paths name.
// At load time only HasObject answers (nothing is built yet); at instantiation FindObject returns the new
// instance's own object, so references never leak into another copy.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Whether the template holds an object at this path ("" or "." is the template's root).
    virtual bool HasObject(std::string_view path) const = 0;
    // The instance's object at this path, or nullptr (always nullptr while only checking).
    virtual GameObject* FindObject(std::string_view path) const = 0;
};

// A context without objects, for setting fields that hold no references.
inline const FieldContext& NoObjects() {
    struct Empty : FieldContext {
        bool HasObject(std::string_view) const override { return false; }
        GameObject* FindObject(std::string_view) const override { return nullptr; }
    };
    static const Empty empty;
    return empty;
}

// Maps objects and components of a source tree to their copies while a live object is cloned; anything
// outside the source tree maps to itself, so a clone still points at shared scene objects.
class CloneMap {
public:
    void Add(const Object* source, Object* copy) { m_Map[source] = copy; }
    Object* Map(Object* source) const {
        const auto found = m_Map.find(source);
        return found == m_Map.end() ? source : found->second;
    }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};

} // namespace engine
