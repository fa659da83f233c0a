/*
 * Parses YAML into a node tree and writes a tree back out. For reading, the parser calls
 * TreeBuilder once per event: a start event puts a list or map on a stack, an end event takes it
 * off, and a finished node goes through Add, which hands it to the container then on top or makes
 * it the result. A container is thus attached only when it is complete. Writing is a recursion
 * over the tree.
 */
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

namespace Platform {
namespace {

/// Builds the tree straight from the parser's events, which is several times quicker than going through YAML::Node.
class TreeBuilder final : public YAML::EventHandler {
public:
    explicit TreeBuilder(std::string file) : m_file(std::make_shared<const std::string>(std::move(file))) {
        m_result.SetOrigin(m_file, 1);
    }

    DataNode TakeResult() { return std::move(m_result); }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(At(mark, {}), anchor); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // A list or map enters m_anchors only when it closes, so an alias inside it finds nothing
        // here.
        if (!m_anchors.contains(anchor))
            At(mark, {}).Fail("an alias stands inside its own anchor");
        Add(m_anchors[anchor], YAML::NullAnchor);
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        // The parser gives quoted scalars the tag "!", so a quoted 12 stays text while a bare 12
        // may be read as a number.
        const bool quoted = tag == "!";
        Add(At(mark, quoted ? DataNode(text) : DataNode::Plain(text)), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        m_open.push_back({At(mark, DataNode::List()), anchor});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        m_open.push_back({At(mark, DataNode::Map()), anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

private:
    struct OpenNode {
        DataNode Node;
        YAML::anchor_t Anchor;
        std::optional<std::string> Key; ///< Of the value that comes next.
        int KeyLine = 0;
    };

    DataNode At(const YAML::Mark& mark, DataNode node) {
        m_line = mark.line + 1;
        node.SetOrigin(m_file, m_line);
        return node;
    }

    void Close() {
        OpenNode closed = std::move(m_open.back());
        // The pop must come before Add, which would otherwise take the closed node's emptied entry
        // for the parent.
        m_open.pop_back();
        Add(std::move(closed.Node), closed.Anchor);
    }

    void Add(DataNode node, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor)
            m_anchors[anchor] = node;
        if (m_open.empty()) {
            m_result = std::move(node);
            return;
        }
        OpenNode& parent = m_open.back();
        if (parent.Node.IsList()) {
            parent.Node.Append(std::move(node));
        } else if (parent.Key) {
            // A value counts as standing where its key does, so a complaint about a list that
            // starts below "size:" names the line of "size:".
            node.SetOrigin(m_file, parent.KeyLine);
            parent.Node.Set(*std::exchange(parent.Key, std::nullopt), std::move(node));
        } else {
            // In a map, nodes come in turns, key then value, and an empty parent.Key marks a key's
            // turn. Repeats are caught here because Set would silently replace the first value.
            if (parent.Node.Find(node.AsText()))
                node.Fail("the key '" + node.AsText() + "' appears twice");
            parent.Key = node.AsText();
            parent.KeyLine = m_line;
        }
    }

    std::shared_ptr<const std::string> m_file;
    int m_line = 0;
    std::vector<OpenNode> m_open;
    std::map<YAML::anchor_t, DataNode> m_anchors;
    DataNode m_result;
};

bool IsFlat(std::span<const DataNode> children) {
    return std::ranges::none_of(children, [](const DataNode& child) { return child.IsList() || child.IsMap(); });
}

void Emit(YAML::Emitter& out, const DataNode& node) {
    if (node.IsNull()) {
        out << YAML::Null;
    } else if (node.IsScalar()) {
        out << node.AsText();
    } else if (node.IsList()) {
        // A list without nested lists or maps is written in flow form, as [1, 2, 3]; an empty one
        // counts as such and gives [].
        out << (IsFlat(node.Items()) ? YAML::Flow : YAML::Block) << YAML::BeginSeq;
        for (const DataNode& item : node.Items())
            Emit(out, item);
        out << YAML::EndSeq;
    } else {
        out << (node.Entries().empty() ? YAML::Flow : YAML::Block) << YAML::BeginMap;
        for (const DataNode& entry : node.Entries())
            Emit(out << YAML::Key << entry.Key() << YAML::Value, entry);
        out << YAML::EndMap;
    }
}

} // namespace

DataNode DataNode::ParseYaml(std::string_view text, std::string file) {
    std::istringstream stream{std::string(text)};
    TreeBuilder builder(file);
    try {
        // Reads only the first document of the text. A DataError from the builder is no
        // YAML::Exception and keeps its own message.
        YAML::Parser(stream).HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw DataError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
    }
    return builder.TakeResult();
}

std::string DataNode::ToYaml() const {
    YAML::Emitter out;
    Emit(out, *this);
    return std::string(out.c_str()) + '\n';
}

} // namespace Platform
