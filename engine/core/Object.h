#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectToken {
    Object* object = nullptr;
};

// Base of scene objects and components: a name, an instance id, and liveness that handles observe.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }
    // Unique among all objects created in this process.
    std::int64_t InstanceId() const { return m_InstanceId; }
    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    const std::shared_ptr<ObjectToken>& Token() const { return m_Token; }

protected:
    friend class Scene;
    friend class GameObject;
    void MarkPendingDestroy() { m_PendingDestroy = true; }

private:
    std::string m_Name;
    std::int64_t m_InstanceId;
    bool m_PendingDestroy = false;
    std::shared_ptr<ObjectToken> m_Token;
};

// A non-owning handle that reads as null once its object is destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Token(object ? object->Token() : nullptr) {}
    Ref(T& object) : m_Token(object.Token()) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_Token(other.TokenPtr()) {}

    // The object, or nullptr when there is none or it was destroyed.
    T* Get() const { return m_Token && m_Token->object ? static_cast<T*>(m_Token->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    const std::shared_ptr<ObjectToken>& TokenPtr() const { return m_Token; }

private:
    std::shared_ptr<ObjectToken> m_Token;
};

// Casts a handle down; null when the object is of another type.
template <typename T, typename U> Ref<T> RefCast(const Ref<U>& ref) { return Ref<T>(dynamic_cast<T*>(ref.Get())); }

} // namespace engine
