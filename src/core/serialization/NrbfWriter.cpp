/*
 * Writes a graph in one forward pass over its nodes. After the header and a single library,
 * records and arrays go out in index order, while a text is written by PutReference at its first
 * use. Ids follow directly from node indexes, so a reference can be written before its target.
 * m_textWritten and m_firstOfClass remember what the stream already holds, which lets a repeated
 * text or class shrink to an id.
 */
#include "core/serialization/Nrbf.h"

#include <bit>
#include <unordered_map>

namespace Orvo::Velmora::Nrbf {
namespace {

static_assert(std::endian::native == std::endian::little, "The format's numbers are copied as they lie in memory");

constexpr std::string_view LibraryName = "VKZ";
constexpr int32_t NoHeaders = -1;

/// Records and arrays follow one another at the top level and refer to each other by id. A text stands where it is
/// first used.
class Writer {
public:
    // The library takes the id just past the last node: with three nodes the objects have ids 1 to
    // 3 and the library has 4.
    explicit Writer(const Graph& graph)
        : m_graph(graph), m_libraryId(IdOf({graph.Nodes.size()})), m_textWritten(graph.Nodes.size()) {}

    Bytes Write() && {
        Put(RecordType::Header, IdOf(m_graph.Root), NoHeaders, MajorVersion, MinorVersion);
        Put(RecordType::Library, m_libraryId);
        PutText(LibraryName);

        // The loop below passes over texts, so a root that is a text is written here. An empty
        // graph has no root, and at() throws for it.
        if (std::holds_alternative<std::string>(m_graph.Nodes.at(m_graph.Root.Index)))
            PutReference(m_graph.Root);
        for (size_t index = 0; index < m_graph.Nodes.size(); ++index) {
            if (const auto* record = std::get_if<Record>(&m_graph.Nodes[index]))
                PutRecord(IdOf({index}), *record);
            else if (const auto* array = std::get_if<Array>(&m_graph.Nodes[index]))
                PutArray(IdOf({index}), *array);
        }

        Put(RecordType::MessageEnd);
        return std::move(m_bytes);
    }

private:
    static int32_t IdOf(Reference reference) { return static_cast<int32_t>(reference.Index + 1); }

    void PutRecord(int32_t id, const Record& record) {
        // Keyed by the address of the layout, not by the class name, so only records that share
        // one Layout object share a description. If nodes 0 and 2 do, node 0 is written in full
        // with id 1, and node 2 as ClassWithId with the ids 3 and 1.
        const auto [first, isNew] = m_firstOfClass.try_emplace(record.Layout.get(), id);
        if (isNew) {
            Put(RecordType::ClassWithMembersAndTypes, id);
            PutLayout(*record.Layout);
        } else {
            Put(RecordType::ClassWithId, id, first->second);
        }
        // Values pair with members by position; at() throws when a record has fewer values than
        // members.
        for (size_t i = 0; const Member& member : record.Layout->Members)
            PutValue(member.Type, record.Values.at(i++));
    }

    // The order of these runs is the one that ReadLayout expects, with the library id last.
    void PutLayout(const Layout& layout) {
        PutText(layout.ClassName);
        Put(static_cast<int32_t>(layout.Members.size()));
        for (const Member& member : layout.Members)
            PutText(member.Name);
        for (const Member& member : layout.Members)
            Put(member.Type.Kind);
        for (const Member& member : layout.Members)
            PutTypeDetail(member.Type);
        Put(m_libraryId);
    }

    void PutTypeDetail(const Type& type) {
        if (type.Kind == BinaryType::Primitive)
            Put(type.Primitive);
        if (type.Kind == BinaryType::SystemClass || type.Kind == BinaryType::Class)
            PutText(type.ClassName);
        if (type.Kind == BinaryType::Class)
            Put(m_libraryId);
    }

    void PutArray(int32_t id, const Array& array) {
        const auto length = static_cast<int32_t>(array.Items.size());
        // Items of type Object need no type detail, so they take the shorter record.
        if (array.ItemType.Kind == BinaryType::Object) {
            Put(RecordType::ArraySingleObject, id, length);
        } else {
            const int32_t rank = 1;
            Put(RecordType::BinaryArray, id, SingleDimensional, rank, length, array.ItemType.Kind);
            PutTypeDetail(array.ItemType);
        }
        for (const Value& item : array.Items)
            PutValue(array.ItemType, item);
    }

    // For a primitive place the value must hold exactly the declared type, because its bytes go
    // out bare and the reader trusts the declaration.
    void PutValue(const Type& declared, const Value& value) {
        if (const auto* flag = std::get_if<bool>(&value))
            PutPrimitive(declared, PrimitiveType::Boolean, *flag);
        else if (const auto* integer = std::get_if<int32_t>(&value))
            PutPrimitive(declared, PrimitiveType::Int32, *integer);
        else if (const auto* single = std::get_if<float>(&value))
            PutPrimitive(declared, PrimitiveType::Single, *single);
        else if (const auto* number = std::get_if<double>(&value))
            PutPrimitive(declared, PrimitiveType::Double, *number);
        else if (const auto* reference = std::get_if<Reference>(&value))
            PutReference(*reference);
        else
            Put(RecordType::Null);
    }

    /// A primitive says what it is only where its place does not.
    void PutPrimitive(const Type& declared, PrimitiveType type, auto value) {
        if (declared.Kind != BinaryType::Primitive)
            Put(RecordType::MemberPrimitiveTyped, type);
        Put(value);
    }

    // The flag belongs to the node, so a second use of the text anywhere in the graph becomes a
    // MemberReference. Records and arrays are always referred to, even when they come later in the
    // stream.
    void PutReference(Reference reference) {
        const auto* text = std::get_if<std::string>(&m_graph.Nodes.at(reference.Index));
        if (text && !m_textWritten[reference.Index]) {
            m_textWritten[reference.Index] = true;
            Put(RecordType::ObjectString, IdOf(reference));
            PutText(*text);
        } else {
            Put(RecordType::MemberReference, IdOf(reference));
        }
    }

    /// The length takes seven bits a byte, lowest first; the top bit says that more follow.
    void PutText(std::string_view text) {
        // A length of 1000 gives E8 07: the cast keeps the low byte with its top bit set, and 1000
        // >> 7 leaves 7.
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7)
            m_bytes.push_back(static_cast<uint8_t>(length | 0x80));
        m_bytes.push_back(static_cast<uint8_t>(length));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    // The width of a field comes from the type of its argument, so callers must pass the exact
    // type: an int32_t takes four bytes and a RecordType one.
    void Put(auto... fields) {
        const auto append = [this](auto field) {
            const auto bytes = std::bit_cast<std::array<uint8_t, sizeof field>>(field);
            m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        };
        (append(fields), ...);
    }

    const Graph& m_graph;
    const int32_t m_libraryId;
    std::vector<bool> m_textWritten;
    // The keys stay valid because the records of the graph own their layouts.
    std::unordered_map<const Layout*, int32_t> m_firstOfClass;
    Bytes m_bytes;
};

} // namespace

Bytes Write(const Graph& graph) {
    return Writer(graph).Write();
}

} // namespace Orvo::Velmora::Nrbf
