/*
 * Keeps the registry of described classes and enums, and handles objects through it by untyped
 * pointers. A class lists only its own fields and methods; the rest is found by climbing to its
 * base, with ToBase adjusting the pointer at each level because offsets count from the class that
 * declares the field. ReadFields and WriteFields carry values between objects and data nodes,
 * CopyFields and AssignFieldsAbove from one object to another.
 */
#include "platform/reflect/ClassInfo.h"

#include "platform/reflect/ReflectMore.h"
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <typeindex>

namespace Platform {
namespace {

struct Registry {
    std::unordered_map<std::type_index, ClassInfo> Classes;
    // Points into Classes, whose elements keep their addresses when the map grows. Classes of
    // different namespaces may share a name here.
    std::multimap<std::string_view, const ClassInfo*> ClassesByName;
    std::unordered_map<std::type_index, EnumInfo> Enums;
    std::unordered_multimap<std::type_index, void (*)(ClassInfo&)> WaitingExtensions;
};

/// Filled during static initialisation, and only read from then on.
Registry& TheRegistry() {
    // Built on first use, so a registration finds it ready whichever source file is initialised
    // first.
    static Registry registry;
    return registry;
}

// Drops const so that reading and writing share one helper. Whoever passes a const instance must
// only read through the result.
void* FieldAddress(const void* instance, const FieldInfo& field) {
    return const_cast<std::byte*>(static_cast<const std::byte*>(instance)) + field.Offset;
}

template<class Range>
std::string JoinNames(const Range& range, auto nameOf) {
    std::string names;
    for (const auto& item : range)
        names += fmt::format("{}{}", names.empty() ? "" : ", ", nameOf(item));
    return names.empty() ? "none" : names;
}

} // namespace

Object& ReadContext::ResolveObject(const DataNode& path, Filter, const std::type_info&) {
    path.Fail("only a template or a scene can refer to a scene object");
}

Asset<DataAsset> ReadContext::ResolveAsset(const DataNode& node, const std::type_info&) {
    node.Fail("no asset can be named here");
}

std::string ReadContext::ResolveAddress(const DataNode& node) {
    return node.AsText();
}

ClassInfo& ClassInfo::Register(std::string_view qualifiedName, const std::type_info& id) {
    ClassInfo& info = TheRegistry().Classes[id];
    // Cuts the namespaces and outer classes but leaves template arguments whole: A::B<C::D>
    // becomes B<C::D>, because the search for a colon starts at the first '<' and goes backwards.
    // Without a colon, rfind gives npos, and adding 1 makes it 0, which keeps the whole name.
    info.Name = qualifiedName.substr(qualifiedName.rfind(':', qualifiedName.find('<')) + 1);
    info.Id = &id;
    TheRegistry().ClassesByName.emplace(info.Name, &info);
    // Extensions that were registered before their class run now, once each.
    const auto [first, last] = TheRegistry().WaitingExtensions.equal_range(id);
    for (auto extension = first; extension != last; ++extension)
        extension->second(info);
    TheRegistry().WaitingExtensions.erase(first, last);
    return info;
}

// Initialisation order between source files is not fixed, so an extension may come before its
// class. It then waits for Register.
void ExtendClass(const std::type_info& id, void (*extend)(ClassInfo&)) {
    if (const auto described = TheRegistry().Classes.find(id); described != TheRegistry().Classes.end())
        extend(described->second);
    else
        TheRegistry().WaitingExtensions.emplace(id, extend);
}

const ClassInfo* ClassInfo::Find(const std::type_info& id) {
    const auto found = TheRegistry().Classes.find(id);
    return found == TheRegistry().Classes.end() ? nullptr : &found->second;
}

const ClassInfo& ClassInfo::Get(const std::type_info& id) {
    if (const ClassInfo* info = Find(id))
        return *info;
    throw std::logic_error(TypeName(id) + " is not described: it needs REFLECT");
}

// The base decides between classes of the same name. If several derive from it, the one registered
// first is returned.
const ClassInfo* ClassInfo::Find(std::string_view name, const std::type_info& base) {
    const auto [first, last] = TheRegistry().ClassesByName.equal_range(name);
    for (auto candidate = first; candidate != last; ++candidate)
        if (candidate->second->IsA(base))
            return candidate->second;
    return nullptr;
}

std::vector<const ClassInfo*> ClassInfo::All() {
    std::vector<const ClassInfo*> classes;
    for (const auto& [name, info] : TheRegistry().ClassesByName)
        classes.push_back(info);
    return classes;
}

const ClassInfo* ClassInfo::Base() const {
    return BaseId ? &Get(*BaseId) : nullptr;
}

// A class counts as its own base.
bool ClassInfo::IsA(const std::type_info& base) const {
    return *Id == base || (BaseId && Base()->IsA(base));
}

// The class itself is searched before its base, so a method hides one of the same name further up.
const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    if (const auto found = std::ranges::find(Methods, name, &MethodInfo::Name); found != Methods.end())
        return &*found;
    return BaseId ? Base()->FindMethod(name) : nullptr;
}

std::optional<FieldRef> ClassInfo::FindField(void* instance, std::string_view name) const {
    if (const auto found = std::ranges::find(Fields, name, &FieldInfo::Name); found != Fields.end())
        return FieldRef{FieldAddress(instance, *found), &*found};
    return BaseId ? Base()->FindField(ToBase(instance), name) : std::nullopt;
}

// Fields of the base come first, so WriteFields sets them in order from the root class down.
std::vector<FieldRef> ClassInfo::FieldsOf(void* instance) const {
    std::vector<FieldRef> fields = BaseId ? Base()->FieldsOf(ToBase(instance)) : std::vector<FieldRef>();
    for (const FieldInfo& field : Fields)
        fields.push_back({FieldAddress(instance, field), &field});
    return fields;
}

// Gives null when the class does not derive from the base asked for.
void* ClassInfo::Upcast(void* instance, const std::type_info& base) const {
    if (*Id == base)
        return instance;
    return BaseId ? Base()->Upcast(ToBase(instance), base) : nullptr;
}

void ClassInfo::ReadFields(void* instance, const DataNode& map, ReadContext& context,
                           std::initializer_list<std::string_view> reserved) const {
    // A class with its own reader gets the whole node, reserved keys included.
    if (ReadWhole)
        return ReadWhole(instance, map, context);
    // Goes by the entries, not the fields, so a field that the map does not mention keeps its
    // value.
    for (const DataNode& entry : map.Entries()) {
        if (std::ranges::find(reserved, entry.Key()) != reserved.end())
            continue;
        std::optional<FieldRef> field = FindField(instance, entry.Key());
        // An exact match wins over one that differs in case. The cast to unsigned char is needed
        // because tolower is undefined for negative values other than EOF.
        if (!field && context.IgnoreCase) {
            const auto sameName = [&](FieldRef known) {
                return std::ranges::equal(known.Info->Name, entry.Key(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                });
            };
            const std::vector<FieldRef> fields = FieldsOf(instance);
            if (const auto found = std::ranges::find_if(fields, sameName); found != fields.end())
                field = *found;
        }
        if (field)
            field->Info->Type->Read(field->Value, entry, context);
        else if (!context.IgnoreUnknownFields)
            entry.Fail(fmt::format("{} has no field '{}' (it has: {})", Name, entry.Key(),
                                   JoinNames(FieldsOf(instance), [](FieldRef known) { return known.Info->Name; })));
    }
}

DataNode ClassInfo::WriteFields(const void* instance) const {
    DataNode map = DataNode::Map();
    for (const FieldRef field : FieldsOf(const_cast<void*>(instance)))
        map.Set(std::string(field.Info->Name), field.Info->Type->Write(field.Value));
    return map;
}

// The base's fields are copied first, each level with its own adjusted pointers. The map is handed
// on to each field's Copy.
void ClassInfo::CopyFields(void* to, const void* from, const CloneMap& map) const {
    if (BaseId)
        Base()->CopyFields(ToBase(to), ToBase(const_cast<void*>(from)), map);
    for (const FieldInfo& field : Fields)
        field.Type->Copy(FieldAddress(to, field), FieldAddress(from, field), map);
}

// Assigns the fields declared below the given base and leaves that base's own alone. If C derives
// from B and B from A, then for A it assigns B's fields, then C's. The climb comes before any
// assignment, so a wrong base throws with nothing changed.
void ClassInfo::AssignFieldsAbove(const std::type_info& base, void* to, const void* from) const {
    if (*Id == base)
        return;
    if (!BaseId)
        throw std::logic_error(std::string(Name) + " does not derive from " + TypeName(base));
    Base()->AssignFieldsAbove(base, ToBase(to), ToBase(const_cast<void*>(from)));
    for (const FieldInfo& field : Fields)
        field.Type->Assign(FieldAddress(to, field), FieldAddress(from, field));
}

// Pairs the names in one text with the values in order: "Red, Green" with 0 and 4 gives Red 0,
// Green 4. There must be a name for each value. Members keep views into the text, which therefore
// has to outlive the registry.
void EnumInfo::Register(const std::type_info& id, std::string_view names, std::span<const int64_t> values) {
    constexpr std::string_view separators = ", ";
    std::vector<Member> members;
    for (const int64_t value : values) {
        names.remove_prefix(names.find_first_not_of(separators));
        members.push_back({names.substr(0, names.find_first_of(separators)), value});
        names.remove_prefix(members.back().Name.size());
    }
    TheRegistry().Enums[id].Members = std::move(members);
}

const EnumInfo& EnumInfo::Get(const std::type_info& id) {
    const auto found = TheRegistry().Enums.find(id);
    if (found == TheRegistry().Enums.end())
        throw std::logic_error(TypeName(id) + " is not described: it needs REFLECT_ENUM");
    return found->second;
}

// Where two members share a value, the first one listed names it. A value without a member gives
// an empty name.
std::string_view EnumInfo::NameOf(int64_t value) const {
    const auto found = std::ranges::find(Members, value, &Member::Value);
    return found == Members.end() ? std::string_view() : found->Name;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(Members, name, &Member::Name);
    return found == Members.end() ? std::nullopt : std::optional(found->Value);
}

int64_t EnumInfo::Read(const DataNode& node) const {
    // A list combines flags: members worth 1 and 4 give 5, and an empty list gives 0.
    if (node.IsList()) {
        int64_t flags = 0;
        for (const DataNode& flag : node.Items())
            flags |= Read(flag);
        return flags;
    }
    if (const std::optional<int64_t> value = ValueOf(node.AsText()))
        return *value;
    // A number is accepted even if no member has that value.
    if (node.AsText().find_first_not_of("-0123456789") == std::string::npos)
        return node.AsInteger();
    node.Fail(fmt::format("'{}' is not one of: {}", node.AsText(),
                          JoinNames(Members, [](const Member& member) { return member.Name; })));
}

// A value without a name, such as combined flags of 5, is written as a number, which Read takes
// back.
DataNode EnumInfo::Write(int64_t value) const {
    const std::string_view name = NameOf(value);
    return name.empty() ? DataNode(value) : DataNode(name);
}

} // namespace Platform
