/*
 * Parses a stream front to back into a graph, then resolves its ids in a second pass. Read takes
 * the header and the top-level records up to the end marker, and ReadObject, ReadNode and
 * ReadValue recurse into records written inline, all moving one shared cursor. Until Link runs,
 * references carry stream ids rather than node indexes, so a reference may precede its target.
 * Malformed input ends in Fail, which throws FormatError with the cursor's position.
 */
#include "core/serialization/Nrbf.h"

#include <fmt/format.h>

#include <cstring>
#include <map>
#include <set>

namespace Orvo::Velmora::Nrbf {
namespace {

/// Of records written inside one another. It bounds the reader's stack.
constexpr int MaxNesting = 64;
/// Every value takes at least a byte, except in a run of nulls. This is how far such runs may outgrow the stream.
constexpr size_t SpareValues = 4096;

class Reader {
public:
    explicit Reader(ByteView stream) : m_stream(stream), m_valuesLeft(stream.size() + SpareValues) {}

    Graph Read() && {
        const Reference root = ReadHeader();
        for (RecordType type = NextRecord(); type != RecordType::MessageEnd; type = NextRecord())
            ReadObject(type, 0);
        if (m_position != m_stream.size())
            Fail("There are bytes after the end of the stream");
        // Has to wait for the end marker, because any record up to there may be the target of an
        // earlier reference.
        Link(root);
        return std::move(m_graph);
    }

private:
    /// Until Link, a reference holds the stream's id for its target, which may not have been read yet.
    static Reference Unlinked(int32_t id) { return {static_cast<uint32_t>(id)}; }

    Reference ReadHeader() {
        if (Take<RecordType>() != RecordType::Header)
            Fail("The stream has no header");
        const Reference root = Unlinked(Take<int32_t>());
        Take<int32_t>(); // The id of the message headers, which only remote calls have.
        if (Take<int32_t>() != MajorVersion || Take<int32_t>() != MinorVersion)
            Fail("The stream is of another version of the format");
        return root;
    }

    /// A library may stand before any record.
    RecordType NextRecord() {
        RecordType type = Take<RecordType>();
        for (; type == RecordType::Library; type = Take<RecordType>()) {
            if (!m_libraries.insert(Take<int32_t>()).second)
                Fail("Two libraries have the same id");
            TakeText();
        }
        return type;
    }

    // A node is appended after everything nested in it, so inner objects get the lower indexes. If
    // object 1 holds an inline text with id 2, the text lands at index 0 and the object at index
    // 1. The node is therefore read into a local first, and its index is taken from the size of
    // the list afterwards.
    Reference ReadObject(RecordType type, int nesting) {
        if (nesting > MaxNesting)
            Fail("The records are nested too deeply");

        const Reference id = Unlinked(Take<int32_t>());
        Node node = ReadNode(type, id, nesting + 1);
        if (!m_nodeOfId.emplace(id.Index, m_graph.Nodes.size()).second)
            Fail("Two objects have the same id");
        m_graph.Nodes.push_back(std::move(node));
        return id;
    }

    Node ReadNode(RecordType type, Reference id, int nesting) {
        switch (type) {
        case RecordType::ObjectString: return TakeText();
        case RecordType::ClassWithId: return ReadRecord(TakeEarlierLayout(), nesting);
        case RecordType::SystemClassWithMembersAndTypes: return ReadRecord(ReadLayout(id), nesting);
        case RecordType::ClassWithMembersAndTypes: {
            // The library id stands between the layout and the values, so the three reads must
            // keep this order.
            auto layout = ReadLayout(id);
            TakeLibraryId();
            return ReadRecord(std::move(layout), nesting);
        }
        case RecordType::ArraySingleObject: return ReadArray(Type{}, TakeCount(), nesting);
        case RecordType::BinaryArray: {
            if (Take<uint8_t>() != SingleDimensional || Take<int32_t>() != 1)
                Fail("The array is not one-dimensional");
            const size_t length = TakeCount();
            return ReadArray(ReadTypeDetail(Take<BinaryType>()), length, nesting);
        }
        default: Fail(fmt::format("A record of type {} is not expected here", fmt::underlying(type)));
        }
    }

    std::shared_ptr<const Layout> ReadLayout(Reference id) {
        const auto layout = std::make_shared<Layout>();
        layout->ClassName = TakeText();
        // Names, kinds and details come as three separate runs, hence three loops over the
        // members. The count is not used to allocate ahead: each name takes at least one byte, so
        // a false count runs out of stream first.
        for (size_t count = TakeCount(); count > 0; --count)
            layout->Members.push_back({.Name = TakeText()});
        for (Member& member : layout->Members)
            member.Type.Kind = Take<BinaryType>();
        for (Member& member : layout->Members)
            member.Type = ReadTypeDetail(member.Type.Kind);
        // Stored before the values of the record are read, so a record nested in it can already
        // share the layout. An id that is used twice overwrites the entry, but ReadObject then
        // fails on the duplicate.
        return m_layoutOfId[id.Index] = layout;
    }

    std::shared_ptr<const Layout> TakeEarlierLayout() {
        const auto found = m_layoutOfId.find(Unlinked(Take<int32_t>()).Index);
        if (found == m_layoutOfId.end())
            Fail("The record is of a class that has not been described");
        return found->second;
    }

    // The kind is a raw byte cast to the enum and may lie beyond its last name, so it is checked
    // here. An unknown primitive type passes and is refused by ReadPrimitive when a value of it is
    // read.
    Type ReadTypeDetail(BinaryType kind) {
        if (kind > BinaryType::ObjectArray)
            Fail(fmt::format("Members of type {} are not supported", fmt::underlying(kind)));
        Type type{.Kind = kind};
        if (kind == BinaryType::Primitive)
            type.Primitive = Take<PrimitiveType>();
        if (kind == BinaryType::SystemClass || kind == BinaryType::Class)
            type.ClassName = TakeText();
        if (kind == BinaryType::Class)
            TakeLibraryId();
        return type;
    }

    Record ReadRecord(std::shared_ptr<const Layout> layout, int nesting) {
        // Charged before the vector grows, because a short run of nulls can stand for very many
        // members. The allowance is shared by the whole stream: one of 100 bytes may hold 4196
        // values in all.
        Reserve(layout->Members.size());
        std::vector<Value> values;
        size_t nullsAhead = 0;
        for (const Member& member : layout->Members)
            values.push_back(ReadValue(member.Type, nullsAhead, nesting));
        // A run may not reach past its record: three nulls announced with two members left fail
        // here instead of spilling into the next record.
        ExpectNoNullsLeft(nullsAhead);
        return {std::move(layout), std::move(values)};
    }

    Array ReadArray(Type itemType, size_t length, int nesting) {
        Reserve(length);
        std::vector<Value> items;
        size_t nullsAhead = 0;
        while (items.size() < length)
            items.push_back(ReadValue(itemType, nullsAhead, nesting));
        ExpectNoNullsLeft(nullsAhead);
        return {std::move(itemType), std::move(items)};
    }

    /// `nullsAhead` carries the rest of a run of nulls from one value to the next.
    Value ReadValue(const Type& declared, size_t& nullsAhead, int nesting) {
        // A primitive member has no record type in front of it, so a run of nulls cannot cover it
        // and must have ended before.
        if (declared.Kind == BinaryType::Primitive) {
            ExpectNoNullsLeft(nullsAhead);
            return ReadPrimitive(declared.Primitive);
        }
        // Only when no run is pending is anything taken from the stream. A NullMultiple of 3 gives
        // this value its null and leaves 2 in nullsAhead, which the next two calls use up without
        // reading.
        if (nullsAhead == 0) {
            switch (const RecordType type = NextRecord()) {
            case RecordType::MemberPrimitiveTyped: return ReadPrimitive(Take<PrimitiveType>());
            case RecordType::MemberReference: return Unlinked(Take<int32_t>());
            case RecordType::Null: nullsAhead = 1; break;
            case RecordType::NullMultiple256: nullsAhead = Take<uint8_t>(); break;
            case RecordType::NullMultiple: nullsAhead = TakeCount(); break;
            default: return ReadObject(type, nesting);
            }
            // A count of zero would make the decrement below wrap round to a huge run.
            if (nullsAhead == 0)
                Fail("A run of nulls is empty");
        }
        --nullsAhead;
        return Null();
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
        case PrimitiveType::Boolean: return Take<uint8_t>() != 0;
        case PrimitiveType::Double: return Take<double>();
        case PrimitiveType::Int32: return Take<int32_t>();
        case PrimitiveType::Single: return Take<float>();
        }
        Fail(fmt::format("Primitives of type {} are not supported", fmt::underlying(type)));
    }

    // Replaces each stream id with a node index in place. It may run only once, since afterwards
    // the references no longer hold ids.
    void Link(Reference root) {
        m_graph.Root = Linked(root);
        const auto linkAll = [this](std::vector<Value>& values) {
            for (Value& value : values)
                if (auto* reference = std::get_if<Reference>(&value))
                    *reference = Linked(*reference);
        };
        for (Node& node : m_graph.Nodes) {
            if (auto* record = std::get_if<Record>(&node))
                linkAll(record->Values);
            else if (auto* array = std::get_if<Array>(&node))
                linkAll(array->Items);
        }
    }

    // Ids are kept unsigned, so -1 is looked up as 4294967295; the cast back restores the number
    // for the message.
    Reference Linked(Reference id) const {
        const auto found = m_nodeOfId.find(id.Index);
        if (found == m_nodeOfId.end())
            Fail(fmt::format("The stream has no object {}", static_cast<int32_t>(id.Index)));
        return {found->second};
    }

    void Reserve(size_t values) {
        if (values > m_valuesLeft)
            Fail("There are more values than the stream can hold");
        m_valuesLeft -= values;
    }

    void ExpectNoNullsLeft(size_t nullsAhead) const {
        if (nullsAhead != 0)
            Fail("A run of nulls is too long");
    }

    // Libraries are collected by NextRecord, so a class must come after the library it names.
    void TakeLibraryId() {
        if (!m_libraries.contains(Take<int32_t>()))
            Fail("The class is of a library that has not been named");
    }

    // A negative count would become an enormous size_t, so it is refused before the conversion.
    size_t TakeCount() {
        const int32_t count = Take<int32_t>();
        if (count < 0)
            Fail("A count is negative");
        return static_cast<size_t>(count);
    }

    // Each byte gives seven bits of the length, lowest first, and one below 0x80 is the last. The
    // bytes AC 02 give 44 + (2 << 7) = 300. Five bytes can carry 35 bits, hence the 64-bit length;
    // TakeBytes compares it with what is left before the text is copied.
    std::string TakeText() {
        constexpr int MaxLengthBits = 35;
        uint64_t length = 0;
        for (int shift = 0; shift < MaxLengthBits; shift += 7) {
            const uint8_t part = Take<uint8_t>();
            length |= uint64_t{part & 0x7Fu} << shift;
            if (part < 0x80)
                return std::string(AsText(TakeBytes(length)));
        }
        Fail("The length of a text has no end");
    }

    template<class T>
    T Take() {
        T field;
        // Copied rather than cast in place, since a field can start at any offset and need not be
        // aligned for its type.
        std::memcpy(&field, TakeBytes(sizeof field).data(), sizeof field);
        return field;
    }

    ByteView TakeBytes(uint64_t count) {
        // Comparing with the remainder avoids a sum that could overflow; m_position never exceeds
        // the size, so the subtraction cannot wrap.
        if (count > m_stream.size() - m_position)
            Fail("The stream ends too soon");
        const ByteView bytes = m_stream.subspan(m_position, count);
        m_position += count;
        return bytes;
    }

    [[noreturn]] void Fail(std::string_view complaint) const {
        throw FormatError(fmt::format("{}\nat byte {} of {}", complaint, m_position, m_stream.size()));
    }

    const ByteView m_stream;
    // Moved only by TakeBytes, after its check.
    size_t m_position = 0;
    size_t m_valuesLeft;
    Graph m_graph;
    // Trees, not hash tables: the stream chooses the keys.
    std::set<int32_t> m_libraries;
    // From a stream id to an index into Graph::Nodes.
    std::map<size_t, size_t> m_nodeOfId;
    std::map<size_t, std::shared_ptr<const Layout>> m_layoutOfId;
};

} // namespace

Graph Read(ByteView stream) {
    return Reader(stream).Read();
}

} // namespace Orvo::Velmora::Nrbf
