// The stored form of each type that a saved member can have: its declared type, how it is written and how it is read.
#pragma once

#include "core/serialization/ObjectGraph.h"

#include <concepts>
#include <optional>

namespace Orvo::Velmora {

namespace Nrbf {
// Stands for a missing value in each codec below. What a null turns into depends on the member's
// type: a default record, an empty text or list, a null pointer or an empty optional.
inline bool IsNull(const Value& value) {
    return std::holds_alternative<Null>(value);
}
inline Type ClassType(std::string_view className) {
    return {.Kind = BinaryType::Class, .ClassName = std::string(className)};
}
} // namespace Nrbf

/// A saved class, held by value. Null is read as a default one.
template<class T>
struct SavedCodec {
    // Get throws for a class that has no SAVED_CLASS, so a member of such a type fails when its
    // type is asked for, not when it is compiled.
    static Nrbf::Type Type() { return Nrbf::ClassType(SavedClass::Get(typeid(T)).Name); }
    static Nrbf::Value Write(const T& record, GraphWriter& writer) {
        // The description is chosen by the static type T, so a subclass would be written with T's
        // members only and lose its own. For a polymorphic T, typeid sees the real type of the
        // object behind the reference.
        if (typeid(record) != typeid(T))
            throw Nrbf::FormatError("A subclass cannot be saved in place of " + Type().ClassName);
        return writer.AddRecord(SavedClass::Get(typeid(T)), &record);
    }
    static T Read(const Nrbf::Value& value, GraphReader& reader) {
        // Value-initialised, so a null leaves the class's own defaults in place. A record that is
        // present is handed to Fill by address and then returned by value, so identity is not kept
        // here.
        T record{};
        if (!Nrbf::IsNull(value))
            reader.Fill(SavedClass::Get(typeid(T)), &record, value);
        return record;
    }
};

// Has the same stored form as a record held by value. Identity comes from the graph: AddRecord
// knows a record by its description and address, and Shared hands out one instance for each stored
// node, so two pointers to one object are again two pointers to one object after reading.
template<class T>
struct SavedCodec<std::shared_ptr<T>> {
    static Nrbf::Type Type() { return SavedCodec<T>::Type(); }
    static Nrbf::Value Write(const std::shared_ptr<T>& record, GraphWriter& writer) {
        return record ? SavedCodec<T>::Write(*record, writer) : Nrbf::Null();
    }
    static std::shared_ptr<T> Read(const Nrbf::Value& value, GraphReader& reader) {
        if (Nrbf::IsNull(value))
            return nullptr;
        // Captures nothing, so that it converts to the plain function pointer that Shared takes.
        // The object is made as a T and only then hidden behind a void pointer, which is what
        // makes the cast back to T valid.
        const auto create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        return std::static_pointer_cast<T>(reader.Shared(SavedClass::Get(typeid(T)), value, create));
    }
};

// T is the type in memory, Stored the alternative that a Value holds, and Primitive the type
// declared in the layout. Stored and Primitive have to name the same type. Expect demands exactly
// Stored, so a stored int is refused for a float member and not converted.
template<class T, class Stored, Nrbf::PrimitiveType Primitive>
struct PrimitiveCodec {
    static Nrbf::Type Type() { return {Nrbf::BinaryType::Primitive, Primitive}; }
    static Nrbf::Value Write(T value, GraphWriter&) { return static_cast<Stored>(value); }
    static T Read(const Nrbf::Value& value, GraphReader&) { return static_cast<T>(GraphReader::Expect<Stored>(value)); }
};

template<>
struct SavedCodec<bool> : PrimitiveCodec<bool, bool, Nrbf::PrimitiveType::Boolean> {};
template<>
struct SavedCodec<int32_t> : PrimitiveCodec<int32_t, int32_t, Nrbf::PrimitiveType::Int32> {};
template<>
struct SavedCodec<float> : PrimitiveCodec<float, float, Nrbf::PrimitiveType::Single> {};
template<>
struct SavedCodec<double> : PrimitiveCodec<double, double, Nrbf::PrimitiveType::Double> {};
// Stored as its number: an enumerator equal to 2 is written as the int 2. Renumbering enumerators
// therefore changes what existing files mean, and their values have to fit in 32 bits.
template<class E>
    requires std::is_enum_v<E>
struct SavedCodec<E> : PrimitiveCodec<E, int32_t, Nrbf::PrimitiveType::Int32> {};

template<>
struct SavedCodec<std::string> {
    static Nrbf::Type Type() { return {Nrbf::BinaryType::String}; }
    static Nrbf::Value Write(const std::string& text, GraphWriter& writer) { return writer.AddText(text); }
    static std::string Read(const Nrbf::Value& value, GraphReader& reader) {
        // Null and empty text both read as empty here, while Write stores an empty text as a text.
        // A member that must tell them apart is an optional.
        return Nrbf::IsNull(value) ? std::string() : reader.Text(value);
    }
};

template<>
struct SavedCodec<ObjectId> {
    static Nrbf::Type Type() { return Nrbf::ClassType(SavedIdClass); }
    static Nrbf::Value Write(ObjectId id, GraphWriter& writer) {
        return id.IsNull() ? Nrbf::Value() : writer.AddId(id);
    }
    static ObjectId Read(const Nrbf::Value& value, GraphReader& reader) {
        return Nrbf::IsNull(value) ? ObjectId() : reader.Id(value);
    }
};

// Null stands for the missing value, so T has to be a type whose present values are not themselves
// written as null. An empty vector fits: it is written as an array without items and reads back as
// present.
template<class T>
    requires std::is_class_v<T>
struct SavedCodec<std::optional<T>> {
    static Nrbf::Type Type() { return SavedCodec<T>::Type(); }
    static Nrbf::Value Write(const std::optional<T>& value, GraphWriter& writer) {
        return value ? SavedCodec<T>::Write(*value, writer) : Nrbf::Null();
    }
    static std::optional<T> Read(const Nrbf::Value& value, GraphReader& reader) {
        return Nrbf::IsNull(value) ? std::nullopt : std::optional(SavedCodec<T>::Read(value, reader));
    }
};

/// A list of records is an array of their class; any other is an array of objects.
template<class T>
struct SavedCodec<std::vector<T>> {
    // Records, ids, maps and lists of records keep their class; the rest fall back to the default
    // type. A vector of ints is thus an object array, and a vector of such vectors is one too.
    static Nrbf::Type ItemType() {
        const Nrbf::Type type = SavedCodec<T>::Type();
        return type.Kind == Nrbf::BinaryType::Class ? type : Nrbf::Type();
    }
    static Nrbf::Type Type() {
        const Nrbf::Type item = ItemType();
        // For records of class "Orvo.VKZ.Garage" this declares "Orvo.VKZ.Garage[]", and a list of
        // such lists gets "[]" twice.
        return item.Kind == Nrbf::BinaryType::Class ? Nrbf::ClassType(item.ClassName + "[]")
                                                    : Nrbf::Type{Nrbf::BinaryType::ObjectArray};
    }
    static Nrbf::Value Write(const std::vector<T>& list, GraphWriter& writer) {
        std::vector<Nrbf::Value> items;
        for (const T& item : list)
            items.push_back(SavedCodec<T>::Write(item, writer));
        return writer.AddArray(ItemType(), std::move(items));
    }
    static std::vector<T> Read(const Nrbf::Value& value, GraphReader& reader) {
        std::vector<T> list;
        if (!Nrbf::IsNull(value))
            for (const Nrbf::Value& item : reader.Items(value))
                list.push_back(SavedCodec<T>::Read(item, reader));
        return list;
    }
};

// Chosen for any type with a mapped_type. Such a type must also iterate as pairs and have an
// emplace that reports whether it inserted.
template<class Map>
    requires requires { typename Map::mapped_type; }
struct SavedCodec<Map> {
    using KeyCodec = SavedCodec<typename Map::key_type>;
    using ValueCodec = SavedCodec<typename Map::mapped_type>;

    static Nrbf::Type Type() { return Nrbf::ClassType(SavedMapClass); }
    static Nrbf::Value Write(const Map& map, GraphWriter& writer) {
        std::vector<Nrbf::Value> keys;
        std::vector<Nrbf::Value> values;
        // Both lists grow in the same pass, which keeps a key and its value at the same index.
        for (const auto& [key, value] : map) {
            keys.push_back(KeyCodec::Write(key, writer));
            values.push_back(ValueCodec::Write(value, writer));
        }
        return writer.AddMap(std::move(keys), std::move(values));
    }
    static Map Read(const Nrbf::Value& value, GraphReader& reader) {
        Map map;
        if (Nrbf::IsNull(value))
            return map;
        const auto [keys, values] = reader.Entries(value);
        // The index runs over the keys and is used for both spans, so this relies on Entries
        // giving spans of equal length. Since emplace does not replace an entry, keys 5, 7, 5
        // throw at index 2 instead of silently dropping a value.
        for (size_t i = 0; i < keys.size(); ++i)
            if (!map.emplace(KeyCodec::Read(keys[i], reader), ValueCodec::Read(values[i], reader)).second)
                throw Nrbf::FormatError("A map has a key twice");
        return map;
    }
};

/// A value that is stored along with its type.
template<class... Alternatives>
struct SavedCodec<std::variant<std::monostate, Alternatives...>> {
    using Variant = std::variant<std::monostate, Alternatives...>;

    // Declared as a plain object because the layout cannot tell which alternative is held; Read
    // finds that out from the value itself.
    static Nrbf::Type Type() { return {Nrbf::BinaryType::Object}; }
    static Nrbf::Value Write(const Variant& variant, GraphWriter& writer) {
        // An id needs a node of its own in the graph, so it goes through the writer. The other
        // alternatives are held directly in a Value.
        const auto write = [&]<class Held>(const Held& held) -> Nrbf::Value {
            if constexpr (std::same_as<Held, ObjectId>)
                return SavedCodec<ObjectId>::Write(held, writer);
            else
                return held;
        };
        return std::visit(write, variant);
    }
    static Variant Read(const Nrbf::Value& value, GraphReader& reader) {
        // Accepts only an exact match with one of the alternatives, so an int comes back as an int
        // even if the variant could also hold a float. A reference can only mean an id here, and
        // it is the whole value, not the reference inside it, that the reader takes.
        const auto read = [&]<class Stored>(const Stored& stored) -> Variant {
            if constexpr (std::same_as<Stored, Nrbf::Null> || (std::same_as<Stored, Alternatives> || ...))
                return stored;
            else if constexpr (std::same_as<Stored, Nrbf::Reference> && (std::same_as<ObjectId, Alternatives> || ...))
                return reader.Id(value);
            else
                throw Nrbf::FormatError("A member holds a value of another type");
        };
        return std::visit(read, value);
    }
};

} // namespace Orvo::Velmora
