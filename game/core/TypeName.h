#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace upright {

namespace detail {
// The compiler's name of a type, demangled where the ABI allows it.
std::string DemangledName(const std::type_info& type);
// Drops namespace and class qualifiers: "engine::Ref<engine::GameObject>" reads "Ref<GameObject>".
std::string WithoutQualifiers(const std::string& name);
} // namespace detail

// Readable names of types for messages (event signatures, analytics entries). Full() is namespace-qualified,
// Short() is not. The common value types get their plain names instead of the library's spelled-out ones.
template <typename T> struct TypeName {
    static std::string Full() { return detail::DemangledName(typeid(T)); }
    static std::string Short() { return detail::WithoutQualifiers(Full()); }
};

#define UPRIGHT_PLAIN_TYPE_NAME(type, full, brief)                                                           \
    template <> struct TypeName<type> {                                                                      \
        static std::string Full() { return full; }                                                           \
        static std::string Short() { return brief; }                                                         \
    };
UPRIGHT_PLAIN_TYPE_NAME(bool, "bool", "bool")
UPRIGHT_PLAIN_TYPE_NAME(char, "char", "char")
UPRIGHT_PLAIN_TYPE_NAME(int, "int", "int")
UPRIGHT_PLAIN_TYPE_NAME(unsigned, "unsigned", "unsigned")
UPRIGHT_PLAIN_TYPE_NAME(long, "long", "long")
UPRIGHT_PLAIN_TYPE_NAME(long long, "long long", "long long")
UPRIGHT_PLAIN_TYPE_NAME(float, "float", "float")
UPRIGHT_PLAIN_TYPE_NAME(double, "double", "double")
UPRIGHT_PLAIN_TYPE_NAME(std::string, "std::string", "string")
UPRIGHT_PLAIN_TYPE_NAME(const char*, "const char*", "const char*")
#undef UPRIGHT_PLAIN_TYPE_NAME

template <typename T> struct TypeName<T*> {
    static std::string Full() { return TypeName<T>::Full() + "*"; }
    static std::string Short() { return TypeName<T>::Short() + "*"; }
};
template <typename T> struct TypeName<const T*> {
    static std::string Full() { return "const " + TypeName<T>::Full() + "*"; }
    static std::string Short() { return "const " + TypeName<T>::Short() + "*"; }
};

} // namespace upright
