/*
 * Reads vectors and rotations from data, writes them back as lists, and finds out which class a
 * polymorphic node means. ReadVector serves all the vector types, and the rotation reader as well.
 * SplitPolymorphic pairs a class with the node that holds its fields, and the shared pointer
 * branch of ReadData then creates that class and fills it from that node.
 */
#include "platform/reflect/Values.h"

namespace Platform {
namespace {

/// A list, or the map of "x", "y", "z" and "w" that is usual in JSON.
template<int N>
Math::Vec<N> ReadVector(const DataNode& node) {
    constexpr std::string_view axes = "xyzw";
    Math::Vec<N> vector;
    for (int i = 0; i < N; ++i)
        vector[i] = (node.IsMap() ? node.At(axes.substr(i, 1)) : node.Items(N)[i]).AsFloat();
    return vector;
}

} // namespace

void ReadValue(Vec2& value, const DataNode& node, ReadContext&) {
    value = ReadVector<2>(node);
}

void ReadValue(Vec3& value, const DataNode& node, ReadContext&) {
    value = ReadVector<3>(node);
}

void ReadValue(Vec4& value, const DataNode& node, ReadContext&) {
    value = ReadVector<4>(node);
}

void ReadValue(Quat& value, const DataNode& node, ReadContext&) {
    // Only the length of a list tells the two forms apart: any list but one of four is read as
    // three angles, and a map is read as x, y, z and w.
    if (node.IsList() && node.Items().size() != 4) {
        value = Math::Euler(ReadVector<3>(node));
    } else {
        const Vec4 parts = ReadVector<4>(node);
        // The constructor takes w first, while the data has it last: [0, 0, 0, 1] becomes Quat(1,
        // 0, 0, 0).
        value = Quat(parts.w, parts.x, parts.y, parts.z);
    }
}

DataNode WriteValue(const Vec2& value) {
    return DataNode::List({value.x, value.y});
}

DataNode WriteValue(const Vec3& value) {
    return DataNode::List({value.x, value.y, value.z});
}

DataNode WriteValue(const Vec4& value) {
    return DataNode::List({value.x, value.y, value.z, value.w});
}

DataNode WriteValue(const Quat& value) {
    return DataNode::List({value.x, value.y, value.z, value.w});
}

std::pair<const ClassInfo*, const DataNode*> Detail::SplitPolymorphic(const DataNode& node,
                                                                      const std::type_info& base) {
    // Static because its address is returned for a class name that stands alone.
    static const DataNode noFields;
    const ClassInfo* baseClass = ClassInfo::Find(base);
    // An interface is not among its implementers' described bases.
    const std::type_info& family = baseClass ? base : typeid(Object);

    // A single key may be a class name or the only field given for the base itself. The class name
    // is tried first, so it wins over a field of the same name.
    if (node.IsScalar() || node.Entries().size() == 1) {
        const std::string& name = node.IsScalar() ? node.AsText() : node.Entries()[0].Key();
        if (const ClassInfo* named = ClassInfo::Find(name, family))
            return {named, node.IsScalar() ? &noFields : &node.Entries()[0]};
        // An instance of the base is made just to ask whether it has such a field. If so, the
        // whole node is returned as the base's own fields; a base that cannot be created accepts
        // only class names here.
        const std::shared_ptr<void> probe = baseClass && baseClass->Create ? baseClass->Create() : nullptr;
        if (node.IsScalar() || !probe || !baseClass->FindField(probe.get(), name))
            node.Fail("unknown class or field '" + name + "' for a " + TypeName(base));
    }
    if (!baseClass)
        node.Fail("expected 'ClassName: {fields}' for a " + TypeName(base));
    return {baseClass, &node};
}

} // namespace Platform
