// The part of the [MS-NRBF] binary format that saved data needs: a graph of texts, class records and one-dimensional
// arrays, to bytes and back. This layer knows no class of the program; SavedClass.h maps those onto a Graph.
#pragma once

#include "core/Namespaces.h"
#include "platform/device/Bytes.h"

#include <memory>
#include <stdexcept>
#include <variant>

namespace Orvo::Velmora::Nrbf {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// These three are numbered by the standard.
enum class RecordType : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    Null = 10,
    MessageEnd = 11,
    Library = 12,
    NullMultiple256 = 13,
    NullMultiple = 14,
    ArraySingleObject = 16,
};
enum class BinaryType : uint8_t { Primitive, String, Object, SystemClass, Class, ObjectArray };
enum class PrimitiveType : uint8_t { Boolean = 1, Double = 6, Int32 = 8, Single = 11 };

inline constexpr int32_t MajorVersion = 1;
inline constexpr int32_t MinorVersion = 0;
/// Of a BinaryArray: one dimension, counted from 0.
inline constexpr uint8_t SingleDimensional = 0;

/// The declared type of a member, or of an array's items.
struct Type {
    BinaryType Kind = BinaryType::Object;
    PrimitiveType Primitive = {};
    std::string ClassName;
};

struct Member {
    std::string Name;
    Nrbf::Type Type;
};

struct Layout {
    std::string ClassName;
    std::vector<Member> Members;
};

/// An index into Graph::Nodes.
struct Reference {
    size_t Index;
};

using Null = std::monostate;
using Value = std::variant<Null, bool, int32_t, float, double, Reference>;

struct Record {
    std::shared_ptr<const Nrbf::Layout> Layout; ///< Shared by the records of a class.
    std::vector<Value> Values;                  ///< One for each member.
};

struct Array {
    Type ItemType;
    std::vector<Value> Items;
};

using Node = std::variant<std::string, Record, Array>;

struct Graph {
    std::vector<Node> Nodes;
    Reference Root = {0};
};

Bytes Write(const Graph& graph);

/// Safe on any bytes: the time and memory that it takes are bounded by their number, and every reference of the result
/// is in range. Throws FormatError.
Graph Read(ByteView stream);

} // namespace Orvo::Velmora::Nrbf
