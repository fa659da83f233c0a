// How a class names its data, once, in its source file. Loading, cloning, JSON and data-wired calls all read this.
//
//     REFLECT(LapLimit, RaceRule) {   // a record without a base: REFLECT(Gear)
//         FIELD(Laps);
//         METHOD(Restart);
//     }
//     REFLECT_ENUM(Surface, Tarmac, Grass);
//
// Every class between a described class and Object must be described too, if only by an empty body (a class template
// with REFLECT_INSIDE). Described members are public.
#pragma once

#include "platform/reflect/Values.h"

#include <cstddef>

namespace Platform {

template<class T>
class ClassBuilder {
public:
    using Self = T;

    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

    void Field(std::string_view name, size_t offset, const ValueType& type) {
        m_info.Fields.push_back({name, offset, &type});
    }

    template<auto Pointer>
    void Method(std::string_view name) {
        AddMethod<Pointer>(name, Pointer);
    }

    void DocumentKey(std::string_view key) { m_info.DocumentKey = key; }

    /// For an asset whose file is more than a list of fields: its own ReadValue is given the whole of it.
    void ReadWhole() {
        m_info.ReadWhole = [](void* instance, const DataNode& node, ReadContext& context) {
            ReadValue(*static_cast<T*>(instance), node, context);
        };
    }

private:
    template<auto Pointer, class Result, class Class>
    void AddMethod(std::string_view name, Result (Class::*)()) {
        m_info.Methods.push_back(
            {name, nullptr, nullptr, [](Object& target, const void*) { (static_cast<T&>(target).*Pointer)(); }});
    }

    template<auto Pointer, class Result, class Class, class Parameter>
    void AddMethod(std::string_view name, Result (Class::*)(Parameter)) {
        using Argument = std::remove_cvref_t<Parameter>;
        m_info.Methods.push_back({name, &ValueTypeOf<Argument>,
                                  []() -> std::shared_ptr<void> { return std::make_shared<Argument>(); },
                                  [](Object& target, const void* argument) {
                                      (static_cast<T&>(target).*Pointer)(*static_cast<const Argument*>(argument));
                                  }});
    }

    ClassInfo& m_info;
};

template<class T, class Base = void>
bool RegisterClass(std::string_view name, void (*describe)(ClassBuilder<T>&)) {
    if (ClassInfo::Find(typeid(T)))
        return true;
    ClassInfo& info = ClassInfo::Register(name, typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        info.BaseId = &typeid(Base);
        info.ToBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
        if constexpr (requires { Base::RegisterInside(); })
            Base::RegisterInside();
    }
    if constexpr (std::is_default_constructible_v<T>)
        info.Create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    if constexpr (std::derived_from<T, Object>)
        info.ToObject = [](void* instance) -> Object* { return static_cast<T*>(instance); };
    if constexpr (requires { T::template HooksOf<T>(); })
        info.Hooks = T::template HooksOf<T>();
    ClassBuilder<T> builder(info);
    describe(builder);
    return true;
}

template<class E>
bool RegisterEnum(std::string_view names, std::initializer_list<E> members) {
    std::vector<int64_t> values;
    for (const E member : members)
        values.push_back(static_cast<int64_t>(member));
    EnumInfo::Register(typeid(E), names, values);
    return true;
}

} // namespace Platform

#define PLATFORM_JOIN_NOW(a, b) a##b
#define PLATFORM_JOIN(a, b) PLATFORM_JOIN_NOW(a, b)
#define PLATFORM_UNIQUE(name) PLATFORM_JOIN(name, __LINE__)
#define PLATFORM_SELF typename std::remove_reference_t<decltype(builder)>::Self

#define REFLECT(Class, ...)                                                                                            \
    static void PLATFORM_UNIQUE(Describe)(::Platform::ClassBuilder<Class>&);                                           \
    [[maybe_unused]] static const bool PLATFORM_UNIQUE(described) =                                                    \
        ::Platform::RegisterClass<Class __VA_OPT__(, ) __VA_ARGS__>(#Class, &PLATFORM_UNIQUE(Describe));               \
    static void PLATFORM_UNIQUE(Describe)([[maybe_unused]] ::Platform::ClassBuilder<Class> & builder)

/// For a class template, in a public section of its body. It is registered along with its first described subclass.
#define REFLECT_INSIDE(Class, ...)                                                                                     \
    static bool RegisterInside() {                                                                                     \
        return ::Platform::RegisterClass<Class, __VA_ARGS__>(#Class, &DescribeInside);                                 \
    }                                                                                                                  \
    static void DescribeInside([[maybe_unused]] ::Platform::ClassBuilder<Class>& builder)

#define FIELD_AS(name, member)                                                                                         \
    builder.Field(name, offsetof(PLATFORM_SELF, member),                                                               \
                  ::Platform::ValueTypeOf<decltype(std::declval<PLATFORM_SELF&>().member)>)
#define FIELD(member) FIELD_AS(#member, member)

/// Lets data call a method that takes nothing, or one value.
#define METHOD(name) builder.template Method<&std::remove_reference_t<decltype(builder)>::Self::name>(#name)

/// Makes any data file with this key at its top an asset of this class, with no `class:` line.
#define DOCUMENT_KEY(key) builder.DocumentKey(key)

#define REFLECT_ENUM(Enum, ...)                                                                                        \
    [[maybe_unused]] static const bool PLATFORM_UNIQUE(described) = [] {                                               \
        using enum Enum;                                                                                               \
        return ::Platform::RegisterEnum<Enum>(#__VA_ARGS__, {__VA_ARGS__});                                            \
    }()
