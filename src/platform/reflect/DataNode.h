// A parsed piece of YAML or JSON that remembers where it came from, so that every complaint has a file and a line.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Bad data. The message holds one "file:line: complaint" a line.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataNode {
public:
    /// A Plain scalar was written without quotes, and may be read as a number, a truth value or a text.
    enum class Kind { Null, Plain, Text, List, Map };

    DataNode() = default;
    DataNode(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    DataNode(std::string_view text) : DataNode(std::string(text)) {}
    DataNode(const char* text) : DataNode(std::string(text)) {}
    DataNode(bool value) : m_kind(Kind::Plain), m_text(value ? "true" : "false") {}
    DataNode(std::integral auto value) : m_kind(Kind::Plain), m_text(std::to_string(value)) {}
    DataNode(float value);
    DataNode(double value);

    static DataNode Plain(std::string text);
    static DataNode List(std::initializer_list<DataNode> items = {});
    static DataNode Map(std::initializer_list<std::pair<std::string, DataNode>> entries = {});

    /// Both throw DataError. `file` is only for messages.
    static DataNode ParseYaml(std::string_view text, std::string file);
    static DataNode ParseJson(std::string_view text, std::string file = "JSON");
    std::string ToYaml() const;
    std::string ToJson() const;
    /// The packed form, which the bake writes in place of a YAML file's text: the same tree, each node with its line,
    /// read several times quicker than the text is parsed. ParsePacked throws DataError for anything damaged.
    std::string ToPacked() const;
    static bool IsPacked(std::string_view bytes);
    static DataNode ParsePacked(std::string_view bytes, std::string file);

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsScalar() const { return m_kind == Kind::Plain || m_kind == Kind::Text; }
    bool IsList() const { return m_kind == Kind::List; }
    bool IsMap() const { return m_kind == Kind::Map; }

    // Each of these throws DataError when the node is of another kind. Null passes for an empty list or map.
    const std::string& AsText() const;
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    float AsFloat() const { return static_cast<float>(AsNumber()); }
    std::span<const DataNode> Items() const;
    /// A list of exactly `count` items.
    std::span<const DataNode> Items(size_t count) const;
    /// A map's values in written order; each knows its Key().
    std::span<const DataNode> Entries() const;

    const std::string& Key() const { return m_key; }
    /// Null when this is not a map or lacks the key.
    const DataNode* Find(std::string_view key) const;
    /// Throws DataError when the key is absent.
    const DataNode& At(std::string_view key) const;
    /// Throws DataError for a key that is not among the given ones.
    void ExpectKeys(std::initializer_list<std::string_view> keys) const;

    /// These make a null node a list or a map. The result is valid until the next change of this node.
    DataNode& Append(DataNode item);
    DataNode& Set(std::string key, DataNode value);
    void Remove(std::string_view key);

    /// The key as a scalar at this node's place, for reading it as a value.
    DataNode KeyNode() const;

    void SetOrigin(std::shared_ptr<const std::string> file, int line);
    /// "file:line"
    std::string Origin() const;
    [[noreturn]] void Fail(std::string_view complaint) const;

private:
    struct Packing;

    Kind m_kind = Kind::Null;
    int m_line = 0;
    std::string m_key;
    std::string m_text;
    std::vector<DataNode> m_children;
    std::shared_ptr<const std::string> m_file;
};

} // namespace Platform
