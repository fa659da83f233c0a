// Questions about described classes and enumerations.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Values.h"

#include <any>

namespace Orvo::Velmora::ReflectionUtils {

/// The field at a path such as "Engine.Limiter.Rpm"; null when a part is missing.
const FieldInfo* GetFieldViaPath(const ClassInfo& type, std::string_view path);

/// Hangs any value on a class's own field. For the body of a REFLECT, or anywhere else before it is asked for.
void AddAttribute(const std::type_info& type, std::string fieldName, std::any attribute);
/// Null when the class has no such field. Throws std::out_of_range when the field has no attribute of that type.
const std::any* FindAttribute(const ClassInfo& type, std::string_view name, const std::type_info& attributeType);

template<class T>
const T* GetFieldAttribute(const ClassInfo& type, std::string_view name) {
    return std::any_cast<T>(FindAttribute(type, name, typeid(T)));
}
/// A class's description knows properties only as fields, so these two ask the same.
template<class T>
const T* GetPropertyAttribute(const ClassInfo& type, std::string_view name) {
    return GetFieldAttribute<T>(type, name);
}
template<class T>
const T* GetAttribute(const ClassInfo& type, std::string_view propertyName) {
    return GetFieldAttribute<T>(type, propertyName);
}

/// Reads the text as data would be read. Throws DataError.
template<class T>
T TryParse(std::string text) {
    if constexpr (std::same_as<T, bool>)
        std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return FromData<T>(DataNode::Plain(std::move(text)));
}

/// False, with the zero value, for a number that is no member.
template<class TEnum>
bool SafeEnumCast(int value, TEnum& enumValue) {
    const bool defined = !EnumInfo::Get(typeid(TEnum)).NameOf(value).empty();
    enumValue = defined ? static_cast<TEnum>(value) : TEnum{};
    return defined;
}

} // namespace Orvo::Velmora::ReflectionUtils
