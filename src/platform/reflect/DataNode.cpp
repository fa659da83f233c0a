/*
 * Holds the checked reading and editing of a node tree in which a scalar is kept as text and
 * becomes a number or truth value only when asked for. The typed readers check the kind first, and
 * a refusal ends in Fail, which puts the node's file, line and key before the complaint. List
 * items and map values share one vector of children, a map value carrying its own key, so a lookup
 * is a linear search and written order is kept.
 */
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Platform {
namespace {

// Spells the values that have no digits in the way that AsNumber looks for. A float is formatted
// as a float: 0.1f gives 0.1, where one widened to double would give 0.10000000149011612.
std::string NumberText(std::floating_point auto value) {
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value > 0 ? ".inf" : "-.inf";
    return fmt::format("{}", value);
}

// Takes the text only if the number uses all of it, so "12px" gives nothing, and neither does a
// value out of the type's range. from_chars refuses a leading plus, hence its removal.
template<class Number>
std::optional<Number> ParseWhole(std::string_view text, auto... base) {
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace

DataNode::DataNode(float value) : m_kind(Kind::Plain), m_text(NumberText(value)) {}
DataNode::DataNode(double value) : m_kind(Kind::Plain), m_text(NumberText(value)) {}

DataNode DataNode::Plain(std::string text) {
    DataNode node(std::move(text));
    node.m_kind = Kind::Plain;
    return node;
}

DataNode DataNode::List(std::initializer_list<DataNode> items) {
    DataNode node;
    node.m_kind = Kind::List;
    node.m_children = items;
    return node;
}

DataNode DataNode::Map(std::initializer_list<std::pair<std::string, DataNode>> entries) {
    DataNode node;
    node.m_kind = Kind::Map;
    for (const auto& [key, value] : entries)
        node.Set(key, value);
    return node;
}

const std::string& DataNode::AsText() const {
    if (!IsScalar())
        Fail("expected a single value");
    return m_text;
}

bool DataNode::AsBool() const {
    if (AsText() != "true" && m_text != "false")
        Fail("expected true or false, not '" + m_text + "'");
    return m_text == "true";
}

int64_t DataNode::AsInteger() const {
    // For "0x1F" the prefix is cut off, since from_chars does not accept it in base 16, and "1F"
    // gives 31.
    const std::string_view text = AsText();
    if (const auto number =
            text.starts_with("0x") ? ParseWhole<int64_t>(text.substr(2), 16) : ParseWhole<int64_t>(text))
        return *number;
    Fail("expected a whole number, not '" + m_text + "'");
}

double DataNode::AsNumber() const {
    if (const std::optional<double> number = ParseWhole<double>(AsText()))
        return *number;
    if (m_text == ".inf" || m_text == "-.inf")
        return (m_text[0] == '-' ? -1 : 1) * std::numeric_limits<double>::infinity();
    if (m_text == ".nan")
        return std::numeric_limits<double>::quiet_NaN();
    Fail("expected a number, not '" + m_text + "'");
}

std::span<const DataNode> DataNode::Items() const {
    if (!IsList() && !IsNull())
        Fail("expected a list");
    return m_children;
}

std::span<const DataNode> DataNode::Items(size_t count) const {
    // Unlike the other overload, this one refuses a null node, even for a count of zero.
    if (!IsList() || m_children.size() != count)
        Fail(fmt::format("expected a list of {} values", count));
    return m_children;
}

std::span<const DataNode> DataNode::Entries() const {
    if (!IsMap() && !IsNull())
        Fail("expected 'key: value' pairs");
    return m_children;
}

const DataNode* DataNode::Find(std::string_view key) const {
    const auto found = std::ranges::find(m_children, key, &DataNode::m_key);
    return IsMap() && found != m_children.end() ? &*found : nullptr;
}

const DataNode& DataNode::At(std::string_view key) const {
    if (const DataNode* value = Find(key))
        return *value;
    Fail(fmt::format("'{}' is missing", key));
}

void DataNode::ExpectKeys(std::initializer_list<std::string_view> keys) const {
    for (const DataNode& entry : Entries())
        if (std::ranges::find(keys, entry.m_key) == keys.end())
            entry.Fail(fmt::format("unknown key '{}' (expected: {})", entry.m_key, fmt::join(keys, ", ")));
}

DataNode& DataNode::Append(DataNode item) {
    // Called for its check alone: it throws unless the node is a list or null, before the kind is
    // changed.
    Items();
    m_kind = Kind::List;
    return m_children.emplace_back(std::move(item));
}

DataNode& DataNode::Set(std::string key, DataNode value) {
    Entries();
    m_kind = Kind::Map;
    value.m_key = std::move(key);
    const auto existing = std::ranges::find(m_children, value.m_key, &DataNode::m_key);
    // A known key keeps its place and takes the new value: setting a, b and then a again leaves
    // the order a, b.
    return existing == m_children.end() ? m_children.emplace_back(std::move(value)) : *existing = std::move(value);
}

void DataNode::Remove(std::string_view key) {
    if (IsMap())
        std::erase_if(m_children, [&](const DataNode& entry) { return entry.m_key == key; });
}

DataNode DataNode::KeyNode() const {
    DataNode key = Plain(m_key);
    key.SetOrigin(m_file, m_line);
    return key;
}

void DataNode::SetOrigin(std::shared_ptr<const std::string> file, int line) {
    m_file = std::move(file);
    m_line = line;
}

std::string DataNode::Origin() const {
    const std::string file = m_file ? *m_file : "data";
    return m_line > 0 ? fmt::format("{}:{}", file, m_line) : file;
}

void DataNode::Fail(std::string_view complaint) const {
    // Gives, for example, "units.yaml:12: speed: expected a number, not 'fast'"; a node without a
    // key leaves that part out.
    throw DataError(fmt::format("{}: {}{}{}", Origin(), m_key, m_key.empty() ? "" : ": ", complaint));
}

} // namespace Platform
