// Reading, writing and copying a value of any type that a field can have.
//
// Numbers, texts, enumerations, vectors, described records, Ref, Asset, optionals, lists, arrays, pairs, maps and
// shared pointers (polymorphic, copied deeply) are known here. Another type joins by declaring, in its own namespace:
//     void ReadValue(T&, const DataNode&, ReadContext&);
//     DataNode WriteValue(const T&);                         // optional
//     void CopyValue(T& to, const T& from, const CloneMap&); // optional; assignment otherwise
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/ClassInfo.h"

#include <array>
#include <utility>

namespace Platform {

void ReadValue(Vec2& value, const DataNode& node, ReadContext& context);
void ReadValue(Vec3& value, const DataNode& node, ReadContext& context);
void ReadValue(Vec4& value, const DataNode& node, ReadContext& context);
/// Three Euler angles in degrees, or x, y, z, w.
void ReadValue(Quat& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const Vec2& value);
DataNode WriteValue(const Vec3& value);
DataNode WriteValue(const Vec4& value);
DataNode WriteValue(const Quat& value);

namespace Detail {

// Whether T is made from the template Family. It fits only templates whose parameters are all
// types, which is why std::array, with its size, has IsArray.
template<class T, template<class...> class Family>
inline constexpr bool IsA = false;
template<template<class...> class Family, class... Args>
inline constexpr bool IsA<Family<Args...>, Family> = true;

template<class T>
inline constexpr bool IsArray = false;
template<class T, size_t N>
inline constexpr bool IsArray<std::array<T, N>> = true;

// Goes by mapped_type, so std::map and std::unordered_map match and a set does not.
template<class T>
concept MapLike = requires { typename T::mapped_type; };
template<class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string>;
// The type's ReadValue must be declared before the type is first used as a field. Otherwise the
// type is taken for a described class and looked up in ClassInfo.
template<class T>
concept HasOwnReader =
    requires(T& value, const DataNode& node, ReadContext& context) { ReadValue(value, node, context); };

/// The class and the fields of `{ClassName: {fields}}`, of `ClassName` alone, or of `{fields}` for `base` itself.
std::pair<const ClassInfo*, const DataNode*> SplitPolymorphic(const DataNode& node, const std::type_info& base);

} // namespace Detail

// The first branch that fits T decides how the node is read, so their order matters: bool is an
// integral type too and must come before the integers. Containers call this again for their
// elements, and a type that no branch knows is read as a described record.
template<class T>
void ReadData(T& value, const DataNode& node, ReadContext& context) {
    using namespace Detail;
    if constexpr (std::same_as<T, bool>) {
        value = node.AsBool();
    } else if constexpr (std::integral<T>) {
        const int64_t number = node.AsInteger();
        value = static_cast<T>(number);
        // Converting back shows whether anything was lost: 300 read into a uint8_t becomes 44,
        // which is not 300.
        if (static_cast<int64_t>(value) != number)
            node.Fail("the number is out of range");
    } else if constexpr (std::floating_point<T>) {
        value = static_cast<T>(node.AsNumber());
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(EnumInfo::Get(typeid(T)).Read(node));
    } else if constexpr (std::same_as<T, std::string>) {
        value = node.IsNull() ? std::string() : node.AsText();
    } else if constexpr (std::same_as<T, DataNode>) {
        value = node;
    } else if constexpr (IsA<T, Ref>) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        // Target may be an interface with no relation to Object, so only a dynamic cast can tell
        // whether an object will do. ResolveObject is given this test to choose by.
        const auto accepts = [](Object& object) { return dynamic_cast<Target*>(&object) != nullptr; };
        value = node.IsNull() ? nullptr : dynamic_cast<Target*>(&context.ResolveObject(node, accepts, typeid(Target)));
    } else if constexpr (IsA<T, Asset>) {
        using Target = std::remove_pointer_t<decltype(value.Get())>;
        value = node.IsNull() ? nullptr : context.ResolveAsset(node, typeid(Target)).template As<Target>();
        if (!value && !node.IsNull())
            node.Fail("this asset is not a " + TypeName(typeid(Target)));
    } else if constexpr (IsA<T, std::optional>) {
        // A value that is already there is read in place, not replaced, and only an empty optional
        // starts from a new one.
        if (node.IsNull())
            value.reset();
        else
            ReadData(value ? *value : value.emplace(), node, context);
    } else if constexpr (IsA<T, std::shared_ptr>) {
        // In contrast to an optional, the old object is dropped and a new one made, since the data
        // may name another class.
        value = nullptr;
        if (node.IsNull())
            return;
        const auto [info, fields] = SplitPolymorphic(node, typeid(typename T::element_type));
        if (!(value = info->template CreateAs<typename T::element_type>()))
            node.Fail("a " + std::string(info->Name) + " cannot be made here");
        // The pointer may be to a base part of the object, so the address to read into is taken
        // from Instance::Of.
        info->ReadFields(Instance::Of(*value).Address, *fields, context);
    } else if constexpr (IsA<T, std::vector>) {
        value.clear();
        for (const DataNode& item : node.Items()) {
            // Each element is read into a local first, because an element of std::vector<bool>
            // cannot be bound to a bool reference.
            typename T::value_type element{};
            ReadData(element, item, context);
            value.push_back(std::move(element));
        }
    } else if constexpr (IsArray<T>) {
        for (size_t i = 0; const DataNode& item : node.Items(value.size()))
            ReadData(value[i++], item, context);
    } else if constexpr (IsA<T, std::pair>) {
        ReadData(value.first, node.Items(2)[0], context);
        ReadData(value.second, node.Items(2)[1], context);
    } else if constexpr (MapLike<T>) {
        // Entries are merged into the map, which is not cleared as a vector is: reading {b: 3}
        // into {a: 1, b: 2} gives {a: 1, b: 3}.
        for (const DataNode& entry : node.Entries()) {
            typename T::key_type key{};
            ReadData(key, entry.KeyNode(), context);
            ReadData(value[key], entry, context);
        }
    } else if constexpr (HasOwnReader<T>) {
        ReadValue(value, node, context);
    } else {
        ClassInfo::Get(typeid(T)).ReadFields(&value, node, context);
    }
}

/// Assets are written as their addresses. References to scene objects have no written form, and give null.
template<class T>
DataNode WriteData(const T& value) {
    using namespace Detail;
    // Stays null where no branch below fills it: for an empty optional or shared pointer, an asset
    // that is not a DataAsset, and a type that has a ReadValue but no WriteValue.
    DataNode node;
    // Enumerations are Scalar as well, so they have to be caught before that branch to be written
    // through EnumInfo.
    if constexpr (std::is_enum_v<T>) {
        node = EnumInfo::Get(typeid(T)).Write(static_cast<int64_t>(value));
    } else if constexpr (Scalar<T> || std::same_as<T, DataNode>) {
        node = DataNode(value);
    } else if constexpr (IsA<T, Asset>) {
        if (const auto* asset = dynamic_cast<const DataAsset*>(value.Get()))
            node = asset->AssetAddress();
    } else if constexpr (IsA<T, std::optional>) {
        if (value)
            node = WriteData(*value);
    } else if constexpr (IsA<T, std::shared_ptr>) {
        if (value) {
            const Instance instance = Instance::Of(*value);
            node = instance.Class->WriteFields(instance.Address);
            // The class name is added only when the object's class differs from the pointer's: a
            // Base pointer to a Derived gives {Derived: {fields}}, and one to a plain Base gives
            // the fields alone. SplitPolymorphic reads both forms.
            if (*instance.Class->Id != typeid(typename T::element_type))
                node = DataNode::Map({{std::string(instance.Class->Name), std::move(node)}});
        }
    } else if constexpr (IsA<T, std::vector> || IsArray<T>) {
        node = DataNode::List();
        for (const auto& element : value)
            node.Append(WriteData<typename T::value_type>(element));
    } else if constexpr (IsA<T, std::pair>) {
        node = DataNode::List({WriteData(value.first), WriteData(value.second)});
    } else if constexpr (MapLike<T>) {
        node = DataNode::Map();
        // A key is written like any value and then taken as text, so a key type needs a written
        // form that is a single text.
        for (const auto& [key, element] : value)
            node.Set(WriteData(key).AsText(), WriteData(element));
    } else if constexpr (HasOwnReader<T>) {
        if constexpr (requires { WriteValue(value); })
            node = WriteValue(value);
    } else if constexpr (!IsA<T, Ref>) {
        node = ClassInfo::Get(typeid(T)).WriteFields(&value);
    }
    return node;
}

/// Copies what is described, and points references into the original tree at their twins in the copy.
template<class T>
void CopyData(T& to, const T& from, const CloneMap& map) {
    using namespace Detail;
    // std::vector<bool> is assigned whole because its elements cannot be passed on by reference,
    // as the vector branch below does.
    if constexpr (Scalar<T> || IsA<T, Asset> || std::same_as<T, DataNode> || std::same_as<T, std::vector<bool>>) {
        to = from;
    } else if constexpr (IsA<T, Ref>) {
        // A target that is not in the map lies outside the copied tree, and the Ref is then kept
        // as it is. The map holds Objects, so a twin is cast back to the class or interface that
        // the Ref names.
        const auto twin = map.find(dynamic_cast<const Object*>(from.Get()));
        to = twin == map.end() ? from : T(dynamic_cast<decltype(from.Get())>(twin->second));
    } else if constexpr (IsA<T, std::optional>) {
        // Emptied first, so that the copy starts from a new value and nothing of the old one shows
        // through in members that are not described.
        to.reset();
        if (from)
            CopyData(to.emplace(), *from, map);
    } else if constexpr (IsA<T, std::shared_ptr>) {
        to = nullptr;
        if (from) {
            // The copy is made by the class of the object itself, not by that of the pointer, so a
            // derived object stays whole. Two pointers that share one object end up with a copy
            // each.
            const Instance original = Instance::Of(*from);
            to = original.Class->template CreateAs<typename T::element_type>();
            original.Class->CopyFields(Instance::Of(*to).Address, original.Address, map);
        }
    } else if constexpr (IsA<T, std::vector> || IsArray<T>) {
        if constexpr (!IsArray<T>)
            to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            CopyData(to[i], from[i], map);
    } else if constexpr (IsA<T, std::pair>) {
        CopyData(to.first, from.first, map);
        CopyData(to.second, from.second, map);
    } else if constexpr (MapLike<T>) {
        // Starts from an empty map, unlike reading, so that no entry of the old one is left over.
        // Keys are copied through CopyData too, which lets a Ref used as a key move to its twin.
        to = T();
        for (const auto& [key, element] : from) {
            typename T::key_type keyCopy{};
            CopyData(keyCopy, key, map);
            CopyData(to[keyCopy], element, map);
        }
    } else if constexpr (requires { CopyValue(to, from, map); }) {
        // Comes before the assignment below, which would leave any Ref inside the value pointing
        // into the original tree.
        CopyValue(to, from, map);
    } else if constexpr (HasOwnReader<T>) {
        to = from;
    } else {
        ClassInfo::Get(typeid(T)).CopyFields(&to, &from, map);
    }
}

// The operations on a T behind untyped pointers, one constant for each type. A class description
// stores its address with each field. Every function casts straight back to T, so the pointer
// passed in must be to exactly a T.
template<class T>
inline constexpr ValueType ValueTypeOf{
    typeid(T),
    [](void* value, const DataNode& node, ReadContext& context) { ReadData(*static_cast<T*>(value), node, context); },
    [](const void* value) { return WriteData(*static_cast<const T*>(value)); },
    [](void* to, const void* from, const CloneMap& map) {
        CopyData(*static_cast<T*>(to), *static_cast<const T*>(from), map);
    },
    [](void* to, const void* from) {
        // Decided at compile time, so a type without assignment can still be a field. It throws
        // only if such a field is really assigned.
        if constexpr (std::is_copy_assignable_v<T>)
            *static_cast<T*>(to) = *static_cast<const T*>(from);
        else
            throw std::logic_error(TypeName(typeid(T)) + " cannot be assigned");
    },
};

/// A value that refers to no object or asset, read strictly.
template<class T>
T FromData(const DataNode& node) {
    // Begins with a value-initialised T, so whatever the data leaves out is zero or the type's own
    // default.
    T value{};
    ReadContext context;
    ReadData(value, node, context);
    return value;
}

template<class T>
std::string ToJson(const T& value) {
    return WriteData(value).ToJson();
}

/// Overwrites the fields that the text names, in any letter case, and passes over unknown ones. Throws DataError.
template<class T>
void FromJson(std::string_view json, T& value) {
    ReadContext context;
    context.IgnoreUnknownFields = true;
    context.IgnoreCase = true;
    // Reads straight into value, so when a field fails, the ones read before it have already
    // changed.
    ReadData(value, DataNode::ParseJson(json), context);
}

} // namespace Platform
