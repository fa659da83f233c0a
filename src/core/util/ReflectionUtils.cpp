#include "core/util/ReflectionUtils.h"

#include <fmt/format.h>

#include <deque>

namespace Orvo::Velmora::ReflectionUtils {
namespace {

struct FieldAttribute {
    const std::type_info* Class;
    std::string Field;
    std::any Value;
};

std::deque<FieldAttribute>& Attributes() {
    static std::deque<FieldAttribute> attributes;
    return attributes;
}

/// The field and the class, `type` or a base, that declares it; both null when there is none.
std::pair<const FieldInfo*, const ClassInfo*> FindField(const ClassInfo* type, std::string_view name) {
    for (; type; type = type->Base()) {
        if (const auto field = std::ranges::find(type->Fields, name, &FieldInfo::Name); field != type->Fields.end())
            return {&*field, type};
    }
    return {};
}

} // namespace

const FieldInfo* GetFieldViaPath(const ClassInfo& type, std::string_view path) {
    const size_t dot = path.find('.');
    const FieldInfo* field = FindField(&type, path.substr(0, dot)).first;
    if (!field || dot == std::string_view::npos)
        return field;
    const ClassInfo* inner = ClassInfo::Find(field->Type->Id);
    return inner ? GetFieldViaPath(*inner, path.substr(dot + 1)) : nullptr;
}

void AddAttribute(const std::type_info& type, std::string fieldName, std::any attribute) {
    Attributes().push_back({&type, std::move(fieldName), std::move(attribute)});
}

const std::any* FindAttribute(const ClassInfo& type, std::string_view name, const std::type_info& attributeType) {
    const ClassInfo* declarer = FindField(&type, name).second;
    if (!declarer)
        return nullptr;
    for (const FieldAttribute& attribute : Attributes()) {
        if (*attribute.Class == *declarer->Id && attribute.Field == name && attribute.Value.type() == attributeType)
            return &attribute.Value;
    }
    throw std::out_of_range(fmt::format("{}.{} has no {}", type.Name, name, TypeName(attributeType)));
}

} // namespace Orvo::Velmora::ReflectionUtils
