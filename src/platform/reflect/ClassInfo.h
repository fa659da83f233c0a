// The run-time description of a class: name, base, factory, fields and callable methods. REFLECT fills it in.
// Instances are passed as untyped pointers to the described class itself (for an Object, see Instance::Of).
#pragma once

#include "platform/reflect/Asset.h"
#include "platform/reflect/DataNode.h"

#include <optional>
#include <unordered_map>

namespace Platform {

/// What a value being read may refer to. The base knows no objects and no assets, which suits JSON.
class ReadContext {
public:
    using Filter = bool (*)(Object&);

    virtual ~ReadContext() = default;

    /// The first of the object at a path, its transform and its components that `accepts` takes.
    virtual Object& ResolveObject(const DataNode& path, Filter accepts, const std::type_info& wanted);
    /// The asset at an address, or one written in place.
    virtual Asset<DataAsset> ResolveAsset(const DataNode& node, const std::type_info& wanted);
    /// The full form of an address that is to be loaded later, checked to exist.
    virtual std::string ResolveAddress(const DataNode& node);

    bool IgnoreUnknownFields = false;
    /// A key that names no field exactly may name one in other letter case, as answers of web services do.
    bool IgnoreCase = false;
};

/// From the objects of an original tree to those of its copy. References to anything else are copied as they are.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// How values of one type are read, written and copied.
struct ValueType {
    const std::type_info& Id;
    void (*Read)(void* value, const DataNode&, ReadContext&);
    DataNode (*Write)(const void* value);
    void (*Copy)(void* to, const void* from, const CloneMap&);
    /// As the type's own assignment does it: a shared record stays shared. Throws for a type that cannot be assigned.
    void (*Assign)(void* to, const void* from);
};

struct FieldInfo {
    std::string_view Name;
    size_t Offset;
    const ValueType* Type;
};

/// A method that data can call, with one argument at most.
struct MethodInfo {
    std::string_view Name;
    const ValueType* Argument;
    std::shared_ptr<void> (*CreateArgument)();
    void (*Invoke)(Object& target, const void* argument);
};

/// One field of one instance.
struct FieldRef {
    void* Value;
    const FieldInfo* Info;

    /// Null when the field is of another type.
    template<class T>
    T* As() const {
        return Info->Type->Id == typeid(T) ? static_cast<T*>(Value) : nullptr;
    }
};

class ClassInfo {
public:
    std::string_view Name;
    const std::type_info* Id = nullptr;
    const std::type_info* BaseId = nullptr;
    std::shared_ptr<void> (*Create)() = nullptr; ///< Null for a class that cannot be default-constructed.
    void* (*ToBase)(void*) = nullptr;
    Object* (*ToObject)(void*) = nullptr; ///< Null for a plain record.
    std::vector<FieldInfo> Fields;        ///< This class's own, in declared order.
    std::vector<MethodInfo> Methods;
    void (*ReadWhole)(void*, const DataNode&, ReadContext&) = nullptr; ///< When set, it reads in place of the fields.
    std::string_view DocumentKey; ///< A file with this key at its top is an asset of this class.
    uint8_t Hooks = 0;            ///< For a component: the frame hooks that it overrides.

    static ClassInfo& Register(std::string_view qualifiedName, const std::type_info& id);
    static const ClassInfo* Find(const std::type_info& id);
    /// Throws when the class was not described.
    static const ClassInfo& Get(const std::type_info& id);
    /// The class of that name that is, or derives from, `base`.
    static const ClassInfo* Find(std::string_view name, const std::type_info& base = typeid(Object));
    /// Every described class, by name.
    static std::vector<const ClassInfo*> All();

    const ClassInfo* Base() const;
    bool IsA(const std::type_info& base) const;

    /// These search the bases too.
    const MethodInfo* FindMethod(std::string_view name) const;
    std::optional<FieldRef> FindField(void* instance, std::string_view name) const;
    /// The bases' fields come first.
    std::vector<FieldRef> FieldsOf(void* instance) const;
    /// The instance as one of its described bases, or null.
    void* Upcast(void* instance, const std::type_info& base) const;

    /// A default instance as a T; null when the class is abstract or not a T.
    template<class T>
    std::shared_ptr<T> CreateAs() const {
        const std::shared_ptr<void> instance = Create ? Create() : nullptr;
        T* typed = instance ? static_cast<T*>(Upcast(instance.get(), typeid(T))) : nullptr;
        if (instance && !typed && ToObject)
            if constexpr (std::is_polymorphic_v<T>)
                typed = dynamic_cast<T*>(ToObject(instance.get()));
        return typed ? std::shared_ptr<T>(instance, typed) : nullptr;
    }

    /// Sets the fields that the map names and leaves the rest. Keys in `reserved` are the caller's.
    void ReadFields(void* instance, const DataNode& map, ReadContext& context,
                    std::initializer_list<std::string_view> reserved = {}) const;
    DataNode WriteFields(const void* instance) const;
    void CopyFields(void* to, const void* from, const CloneMap& map) const;
    /// Assigns each field that this class and its bases add to `base` (this class or one of its described bases),
    /// as a hand-written copy of those fields would: `base`'s own fields stay as they are.
    void AssignFieldsAbove(const std::type_info& base, void* to, const void* from) const;
};

/// A value of a described class, seen as its most derived type.
struct Instance {
    void* Address;
    const ClassInfo* Class;

    template<class T>
    static Instance Of(const T& value) {
        if constexpr (std::is_polymorphic_v<T>)
            return {const_cast<void*>(dynamic_cast<const void*>(&value)), &ClassInfo::Get(typeid(value))};
        else
            return {const_cast<T*>(&value), &ClassInfo::Get(typeid(T))};
    }

    std::optional<FieldRef> Field(std::string_view name) const { return Class->FindField(Address, name); }
    std::vector<FieldRef> Fields() const { return Class->FieldsOf(Address); }
};

/// Assigns, from one object to another, each field that the most derived class that both are adds to `above`: a
/// copy that takes every field that a subclass describes, where a hand-written one would take only its own class's.
template<class T>
void AssignFieldsAbove(const std::type_info& above, T& to, const T& from) {
    const Instance target = Instance::Of(to);
    const Instance source = Instance::Of(from);
    const ClassInfo& shared = target.Class->IsA(*source.Class->Id)   ? *source.Class
                              : source.Class->IsA(*target.Class->Id) ? *target.Class
                                                                     : ClassInfo::Get(typeid(T));
    shared.AssignFieldsAbove(above, target.Class->Upcast(target.Address, *shared.Id),
                             source.Class->Upcast(source.Address, *shared.Id));
}

/// The names of an enumeration's members.
class EnumInfo {
public:
    struct Member {
        std::string_view Name;
        int64_t Value;
    };
    std::vector<Member> Members;

    /// `names` is the members' list as it was written, with commas.
    static void Register(const std::type_info& id, std::string_view names, std::span<const int64_t> values);
    /// Throws when the enumeration was not described.
    static const EnumInfo& Get(const std::type_info& id);

    /// Empty for a value that is no member.
    std::string_view NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
    /// A member's name or number, or a list of flags.
    int64_t Read(const DataNode& node) const;
    DataNode Write(int64_t value) const;
};

template<class E>
    requires std::is_enum_v<E>
std::string_view EnumName(E value) {
    return EnumInfo::Get(typeid(E)).NameOf(static_cast<int64_t>(value));
}

template<class E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int64_t> value = EnumInfo::Get(typeid(E)).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

} // namespace Platform
