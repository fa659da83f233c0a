// Between the program's saved classes and the nodes of an Nrbf::Graph. Both directions throw Nrbf::FormatError, and
// the writer refuses whatever the reader would: a cycle, or records nested too deeply.
#pragma once

#include "core/foundation/ObjectId.h"
#include "core/serialization/Nrbf.h"

#include <map>
#include <typeindex>

namespace Orvo::Velmora {

class GraphReader;
class GraphWriter;

/// What a class is told just before its members are filled in.
struct ReadingContext {
    const Nrbf::Layout& Stored; ///< The members that the stream has for it.
};

/// The description that SAVED_CLASS makes. Records are passed as untyped pointers to the described class.
struct SavedClass {
    struct Member {
        std::string_view Name;
        Nrbf::Type (*Type)();
        Nrbf::Value (*Write)(const void* record, GraphWriter&);
        void (*Read)(void* record, const Nrbf::Value&, GraphReader&);
    };

    static SavedClass& Register(std::string_view name, const std::type_info& id);
    static const SavedClass* Find(const std::type_info& id);
    /// Throws when the class was not described.
    static const SavedClass& Get(const std::type_info& id);
    static bool IsRegistered(std::string_view name);

    const SavedClass* Base() const { return BaseId ? &Get(*BaseId) : nullptr; }

    std::string_view Name;
    const std::type_info* BaseId = nullptr;
    void* (*ToBase)(void* record) = nullptr;
    std::vector<Member> Members; ///< This class's own.
    std::vector<void (*)(void* record)> Clearers;
    void (*BeforeFilling)(void* record, const ReadingContext&) = nullptr;
};

inline constexpr std::string_view SavedIdClass = "Orvo.Utils.ObjectId";
/// A map is a record of two arrays of equal length, in the map's order.
inline constexpr std::string_view SavedMapClass = "Orvo.Velmora.Serialization.Map";

class GraphWriter {
public:
    Nrbf::Reference AddText(std::string_view text);
    Nrbf::Reference AddArray(Nrbf::Type itemType, std::vector<Nrbf::Value> items);
    Nrbf::Reference AddMap(std::vector<Nrbf::Value> keys, std::vector<Nrbf::Value> values);
    /// An id or a record that is reached again gives the node that it got the first time.
    Nrbf::Reference AddId(ObjectId id);
    Nrbf::Reference AddRecord(const SavedClass& description, const void* record);

    /// The first node that was added is the root.
    Nrbf::Graph Finish() && { return std::move(m_graph); }

private:
    Nrbf::Reference Add(Nrbf::Node node);
    const std::shared_ptr<const Nrbf::Layout>& LayoutOf(const SavedClass& description);
    void WriteMembers(const SavedClass& description, const void* record, std::vector<Nrbf::Value>& values);

    Nrbf::Graph m_graph;
    std::map<const SavedClass*, std::shared_ptr<const Nrbf::Layout>> m_layouts;
    std::map<std::pair<const SavedClass*, const void*>, Nrbf::Reference> m_records;
    std::map<std::pair<uint32_t, int32_t>, Nrbf::Reference> m_ids;
    std::vector<size_t> m_openRecords;
};

/// The program's types decide what is built; the stream only has to agree with them.
class GraphReader {
public:
    /// Refuses a graph that holds a class which is not a saved one.
    GraphReader(const Nrbf::Graph& graph, size_t streamSize);

    template<class T>
    static const T& Expect(const auto& variant) {
        if (const T* held = std::get_if<T>(&variant))
            return *held;
        throw Nrbf::FormatError("A member holds a value of another type");
    }

    const std::string& Text(const Nrbf::Value& value);
    std::span<const Nrbf::Value> Items(const Nrbf::Value& value);
    /// The keys and the values.
    std::pair<std::span<const Nrbf::Value>, std::span<const Nrbf::Value>> Entries(const Nrbf::Value& value);
    ObjectId Id(const Nrbf::Value& value);
    void Fill(const SavedClass& description, void* record, const Nrbf::Value& value);
    /// The one instance of a stored record, which `create` makes when it is first reached.
    std::shared_ptr<void> Shared(const SavedClass& description, const Nrbf::Value& value,
                                 std::shared_ptr<void> (*create)());

private:
    const Nrbf::Node& NodeOf(const Nrbf::Value& value) const;
    const Nrbf::Record& RecordOf(const Nrbf::Value& value, std::string_view className);
    void ReadMembers(const SavedClass& description, void* record, const Nrbf::Record& stored);
    void Spend(size_t work);

    const Nrbf::Graph& m_graph;
    size_t m_workLeft;
    std::map<size_t, std::shared_ptr<void>> m_records;
    std::map<size_t, ObjectId> m_ids;
    std::vector<size_t> m_openRecords;
};

} // namespace Orvo::Velmora
