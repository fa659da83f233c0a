/*
 * Maps objects of registered classes onto graph nodes and back. Descriptions sit in one registry
 * keyed by type; GraphWriter walks an object by them and appends nodes, and GraphReader compares
 * stored class names with them while it fills objects. Both sides handle the members of a base
 * before a class's own, and both keep a list of open records, so that a cycle or too deep nesting
 * throws. The reader also charges its visits to a budget set by the size of the stream.
 */
#include "core/serialization/ObjectGraph.h"

#include "platform/reflect/Object.h"

#include <algorithm>

namespace Orvo::Velmora {
namespace {

using namespace Nrbf;

constexpr size_t MaxDepth = 64;
/// Filling an ordered map takes quadratic time.
constexpr size_t MaxMapEntries = 1 << 14;
/// A list or a text is copied wherever it is referred to, so a small stream could ask for a vast result. This is how
/// many values and characters a byte of the stream may give.
constexpr size_t WorkPerByte = 16;
constexpr size_t SpareWork = 1 << 16;

constexpr std::string_view IdName = "objectName";
constexpr std::string_view IdHash = "objectId";
constexpr std::string_view MapKeys = "Keys";
constexpr std::string_view MapValues = "Values";

// Built on the first call, so classes can be registered during static initialisation in any order.
// A std::map keeps its entries in place, so pointers to descriptions survive later registrations.
std::map<std::type_index, SavedClass>& Registry() {
    static std::map<std::type_index, SavedClass> classes;
    return classes;
}

std::shared_ptr<const Layout> MakeLayout(std::string_view className, std::vector<Member> members) {
    return std::make_shared<const Layout>(Layout{std::string(className), std::move(members)});
}

// Must go through bases and members in the same order as WriteMembers, because names and values
// are paired by position.
void AppendMembers(const SavedClass& description, std::vector<Member>& members) {
    if (const SavedClass* base = description.Base())
        AppendMembers(*base, members);
    for (const SavedClass::Member& member : description.Members)
        members.push_back({std::string(member.Name), member.Type()});
}

void ClearMembers(const SavedClass& description, void* record) {
    if (const SavedClass* base = description.Base())
        ClearMembers(*base, description.ToBase(record));
    for (const auto clear : description.Clearers)
        clear(record);
}

// Gives null when the record has no such member. The match is by name, so the stream may order its
// members differently from the class.
const Value* FindMember(const Record& record, std::string_view name) {
    const std::vector<Member>& members = record.Layout->Members;
    const auto found = std::ranges::find(members, name, &Member::Name);
    return found != members.end() ? &record.Values[static_cast<size_t>(found - members.begin())] : nullptr;
}

const Value& GetMember(const Record& record, std::string_view name) {
    if (const Value* value = FindMember(record, name))
        return *value;
    throw FormatError(record.Layout->ClassName + " lacks its member " + std::string(name));
}

/// Records own each other, so one that contained itself would never be freed.
void Open(std::vector<size_t>& openRecords, Reference record) {
    // The list is the path down to the current record, not all that was visited: two members may
    // share a record, but none may lead back to one still open. Callers pop it themselves, and an
    // exception skips that, so a writer or reader is not to be used after one.
    if (std::ranges::count(openRecords, record.Index) != 0)
        throw FormatError("A record contains itself");
    if (openRecords.size() == MaxDepth)
        throw FormatError("The records are nested too deeply");
    openRecords.push_back(record.Index);
}

void CheckMapSize(size_t entries) {
    if (entries > MaxMapEntries)
        throw FormatError("A map has too many entries");
}

} // namespace

// Registering a type again replaces its earlier description.
SavedClass& SavedClass::Register(std::string_view name, const std::type_info& id) {
    return Registry()[id] = {.Name = name};
}

const SavedClass* SavedClass::Find(const std::type_info& id) {
    const auto found = Registry().find(id);
    return found != Registry().end() ? &found->second : nullptr;
}

const SavedClass& SavedClass::Get(const std::type_info& id) {
    if (const SavedClass* description = Find(id))
        return *description;
    throw FormatError(TypeName(id) + " is not a saved class");
}

bool SavedClass::IsRegistered(std::string_view name) {
    // These two classes are built by AddId and AddMap and have no entry in the registry.
    return name == SavedIdClass || name == SavedMapClass ||
           std::ranges::any_of(Registry(), [&](const auto& entry) { return entry.second.Name == name; });
}

Reference GraphWriter::Add(Node node) {
    m_graph.Nodes.push_back(std::move(node));
    return {m_graph.Nodes.size() - 1};
}

Reference GraphWriter::AddText(std::string_view text) {
    return Add(std::string(text));
}

Reference GraphWriter::AddArray(Type itemType, std::vector<Value> items) {
    return Add(Array{std::move(itemType), std::move(items)});
}

Reference GraphWriter::AddMap(std::vector<Value> keys, std::vector<Value> values) {
    static const auto layout = MakeLayout(SavedMapClass, {{std::string(MapKeys), {BinaryType::ObjectArray}},
                                                          {std::string(MapValues), {BinaryType::ObjectArray}}});
    // The limit holds for writing too, so that a map the reader would refuse is not saved.
    CheckMapSize(keys.size());
    // The arrays are added before their record: with five nodes present, the keys get index 5, the
    // values 6 and the map 7.
    return Add(Record{layout, {AddArray({}, std::move(keys)), AddArray({}, std::move(values))}});
}

Reference GraphWriter::AddId(ObjectId id) {
    static const auto layout =
        MakeLayout(SavedIdClass, {{std::string(IdName), {BinaryType::String}},
                                  {std::string(IdHash), {BinaryType::Primitive, PrimitiveType::Int32}}});
    const auto [known, isNew] = m_ids.try_emplace({id.Origin(), id.Id()});
    if (isNew)
        known->second = Add(Record{layout, {id.HasName() ? Value(AddText(id.GetName())) : Null(), id.Id()}});
    return known->second;
}

Reference GraphWriter::AddRecord(const SavedClass& description, const void* record) {
    // An object and its first member can have the same address, so the class is part of the key.
    const auto [known, isNew] = m_records.try_emplace({&description, record});
    if (isNew)
        known->second = Add(Record{LayoutOf(description)});
    const Reference reference = known->second;

    // Runs for known records as well, as this is what finds a cycle: a known record that is still
    // open throws, while one that is finished is simply referred to again.
    Open(m_openRecords, reference);
    if (isNew) {
        // Collected in a local because writing members appends nodes, which may move the whole
        // list; the record is looked up again by index afterwards.
        std::vector<Value> values;
        WriteMembers(description, record, values);
        std::get<Record>(m_graph.Nodes[reference.Index]).Values = std::move(values);
    }
    m_openRecords.pop_back();
    return reference;
}

// One Layout for each description lets Nrbf::Write describe the class once and refer back to it.
const std::shared_ptr<const Layout>& GraphWriter::LayoutOf(const SavedClass& description) {
    std::shared_ptr<const Layout>& layout = m_layouts[&description];
    if (!layout) {
        std::vector<Member> members;
        AppendMembers(description, members);
        layout = MakeLayout(description.Name, std::move(members));
    }
    return layout;
}

void GraphWriter::WriteMembers(const SavedClass& description, const void* record, std::vector<Value>& values) {
    if (const SavedClass* base = description.Base())
        WriteMembers(*base, description.ToBase(const_cast<void*>(record)), values);
    for (const SavedClass::Member& member : description.Members)
        values.push_back(member.Write(record, *this));
}

// A stream of 1000 bytes gets 16000 + 65536 = 81536 units of work. The class names of all nodes
// are checked up front, even of those that the root does not reach.
GraphReader::GraphReader(const Graph& graph, size_t streamSize)
    : m_graph(graph), m_workLeft(streamSize * WorkPerByte + SpareWork) {
    for (const Node& node : graph.Nodes)
        if (const auto* record = std::get_if<Record>(&node))
            if (!SavedClass::IsRegistered(record->Layout->ClassName))
                throw FormatError("The stream holds a class that is not a saved one");
}

// Charged on every call, also for a text seen before, since each caller may copy it. The result
// points into the graph, which must outlive it.
const std::string& GraphReader::Text(const Value& value) {
    const std::string& text = Expect<std::string>(NodeOf(value));
    Spend(text.size());
    return text;
}

std::span<const Value> GraphReader::Items(const Value& value) {
    const std::vector<Value>& items = Expect<Array>(NodeOf(value)).Items;
    Spend(items.size());
    return items;
}

std::pair<std::span<const Value>, std::span<const Value>> GraphReader::Entries(const Value& value) {
    const Record& map = RecordOf(value, SavedMapClass);
    const auto keys = Items(GetMember(map, MapKeys));
    const auto values = Items(GetMember(map, MapValues));
    if (keys.size() != values.size())
        throw FormatError("A map has not as many values as keys");
    CheckMapSize(keys.size());
    return {keys, values};
}

ObjectId GraphReader::Id(const Value& value) {
    // Ids are kept by node index, so a repeated one is restored once and costs no further work.
    ObjectId& id = m_ids[Expect<Reference>(value).Index];
    if (id.IsNull()) {
        const Record& stored = RecordOf(value, SavedIdClass);
        const Value& name = GetMember(stored, IdName);
        const int32_t hash = Expect<int32_t>(GetMember(stored, IdHash));
        id = std::holds_alternative<Null>(name) ? ObjectId::Restore(std::nullopt, hash)
                                                : ObjectId::Restore(Text(name), hash);
    }
    return id;
}

void GraphReader::Fill(const SavedClass& description, void* record, const Value& value) {
    const Record& stored = RecordOf(value, description.Name);
    Open(m_openRecords, Expect<Reference>(value));
    // Clearing comes before BeforeFilling and ReadMembers. Members that the stream lacks are
    // skipped, so they keep what these first two steps left in them.
    ClearMembers(description, record);
    if (description.BeforeFilling)
        description.BeforeFilling(record, {*stored.Layout});
    ReadMembers(description, record, stored);
    m_openRecords.pop_back();
}

std::shared_ptr<void> GraphReader::Shared(const SavedClass& description, const Value& value,
                                          std::shared_ptr<void> (*create)()) {
    // The class is checked on every visit: it is what makes the untyped pointer safe to cast.
    RecordOf(value, description.Name);
    std::shared_ptr<void>& instance = m_records[Expect<Reference>(value).Index];
    if (!instance) {
        std::shared_ptr<void> record = create();
        // Stored only once it is filled: a record that leads back to itself still finds no
        // instance here, so it reaches Fill again, where Open throws.
        Fill(description, record.get(), value);
        instance = std::move(record);
    }
    return instance;
}

const Node& GraphReader::NodeOf(const Value& value) const {
    return m_graph.Nodes.at(Expect<Reference>(value).Index);
}

const Record& GraphReader::RecordOf(const Value& value, std::string_view className) {
    const Record& record = Expect<Record>(NodeOf(value));
    // The name must match exactly; a subclass stored in this place is refused.
    if (record.Layout->ClassName != className)
        throw FormatError(record.Layout->ClassName + " is stored in place of " + std::string(className));
    // The extra 1 makes even a record without values cost something on each visit.
    Spend(1 + record.Values.size());
    return record;
}

void GraphReader::ReadMembers(const SavedClass& description, void* record, const Record& stored) {
    if (const SavedClass* base = description.Base())
        ReadMembers(*base, description.ToBase(record), stored);
    for (const SavedClass::Member& member : description.Members)
        if (const Value* value = FindMember(stored, member.Name))
            member.Read(record, *value, *this);
}

void GraphReader::Spend(size_t work) {
    // Checked before subtracting, so the unsigned budget cannot wrap.
    if (work > m_workLeft)
        throw FormatError("The stream asks for far more than it holds");
    m_workLeft -= work;
}

} // namespace Orvo::Velmora
