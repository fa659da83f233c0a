/*
 * Converts between JSON text and the node tree by way of the JSON library's own value, recursing
 * once for each level. Numbers and truth values become plain scalars and strings become text, and
 * the way back uses that difference to decide what is written as a string.
 */
#include "platform/reflect/DataNode.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

/// JSON arrives from outside, and the conversion recurses.
constexpr int MaxDepth = 128;

DataNode ToNode(const Json& json, const std::shared_ptr<const std::string>& file) {
    DataNode node;
    if (json.is_string()) {
        node = json.get<std::string>();
    } else if (json.is_array()) {
        node = DataNode::List();
        for (const Json& item : json)
            node.Append(ToNode(item, file));
    } else if (json.is_object()) {
        node = DataNode::Map();
        for (const auto& entry : json.items())
            node.Set(entry.key(), ToNode(entry.value(), file));
    } else if (!json.is_null()) {
        node = DataNode::Plain(json.dump());
    }
    node.SetOrigin(file, 0);
    return node;
}

Json ToJsonValue(const DataNode& node) {
    Json json;
    if (node.IsList()) {
        json = Json::array();
        for (const DataNode& item : node.Items())
            json.push_back(ToJsonValue(item));
    } else if (node.IsMap()) {
        json = Json::object();
        for (const DataNode& entry : node.Entries())
            json[entry.Key()] = ToJsonValue(entry);
    } else if (node.IsScalar()) {
        // A plain 12 parses to a number, while a plain hello or .nan does not parse and goes out
        // as a string. A Text of 12 skips the parse and stays a string.
        if (node.GetKind() == DataNode::Kind::Plain)
            json = Json::parse(node.AsText(), nullptr, false);
        if (!json.is_number() && !json.is_boolean())
            json = node.AsText();
    }
    return json;
}

} // namespace

DataNode DataNode::ParseJson(std::string_view text, std::string file) {
    const auto origin = std::make_shared<const std::string>(std::move(file));
    // Runs during the parse, so deep nesting is refused before ToNode starts to recurse. A
    // DataError is no Json::exception and passes the catch below unchanged.
    const auto limitDepth = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxDepth)
            throw DataError(*origin + ": nested too deeply");
        return true;
    };
    try {
        return ToNode(Json::parse(text, limitDepth), origin);
    } catch (const Json::exception& error) {
        throw DataError(*origin + ": " + error.what());
    }
}

std::string DataNode::ToJson() const {
    return ToJsonValue(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace Platform
