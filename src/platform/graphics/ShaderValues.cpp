/*
 * Gives each distinct name a small number from one table shared by the whole program, so that ids
 * compare as integers and the text is hashed only when an id is made. Values and keywords then sit
 * in plain vectors searched from front to back by id, with each id present at most once. The
 * readers at the end of each half fill both kinds from data nodes, through the same Set and Enable
 * that code uses.
 */
#include "platform/graphics/ShaderValues.h"

#include "platform/reflect/Reflect.h"

namespace Platform {
namespace {

struct NameTable {
    // Index 0 is taken from the start, so a new name gets 1 or more and never equals a default
    // ShaderId.
    std::deque<std::string> Names{""}; ///< A deque never moves its texts, which the keys below point into.
    std::unordered_map<std::string_view, uint32_t> Indices{{"", 0}};
};

// Built on the first call, so that ids which are global constants can be made before main in
// whatever order.
NameTable& Names() {
    static NameTable table;
    return table;
}

ShaderValues::Value ReadOne(const DataNode& node, ReadContext& context) {
    if (node.IsList()) {
        Vec4 vector;
        // Checked before the loop, which would otherwise write past the fourth component.
        if (node.Items().size() > 4)
            node.Fail("a vector has at most four numbers");
        for (int i = 0; const DataNode& item : node.Items())
            vector[i++] = item.AsFloat();
        return vector;
    }
    const std::string text = node.IsNull() ? "" : node.AsText();
    if (text.starts_with('#')) {
        const std::optional<Color> color = Color::Parse(text);
        if (!color)
            node.Fail("this is not a colour");
        return color->Rgba();
    }
    // Text made only of these characters is a number: "0.5" becomes the vector (0.5, 0, 0, 0).
    // Other text goes on to be read as a texture.
    if (!text.empty() && text.find_first_not_of("0123456789+-.e") == std::string::npos)
        return Vec4(node.AsFloat(), 0.0f, 0.0f, 0.0f);
    Asset<Texture> texture;
    ReadData(texture, node, context);
    return texture;
}

} // namespace

ShaderId::ShaderId(std::string_view name) {
    NameTable& table = Names();
    auto found = table.Indices.find(name);
    if (found == table.Indices.end()) {
        const auto index = static_cast<uint32_t>(table.Names.size());
        // The key must view the string stored in the deque, not the caller's text, which may be
        // gone after this call.
        found = table.Indices.emplace(table.Names.emplace_back(name), index).first;
    }
    m_index = found->second;
}

const std::string& ShaderId::Name() const {
    return Names().Names[m_index];
}

void ShaderValues::Set(ShaderId name, Value value) {
    if (const Value* existing = Find(name))
        *const_cast<Value*>(existing) = std::move(value);
    else
        m_entries.emplace_back(name, std::move(value));
}

void ShaderValues::SetVectorArray(ShaderId name, std::span<const Vec4> values) {
    // get_if gives null both for an absent name and for a value of another kind, and Set handles
    // either. An existing array is refilled in place, reusing its memory.
    if (const auto* existing = std::get_if<std::vector<Vec4>>(Find(name)))
        const_cast<std::vector<Vec4>*>(existing)->assign(values.begin(), values.end());
    else
        Set(name, std::vector<Vec4>(values.begin(), values.end()));
}

const ShaderValues::Value* ShaderValues::Find(ShaderId name) const {
    for (const auto& [key, value] : m_entries)
        if (key == name)
            return &value;
    return nullptr;
}

void ReadValue(ShaderValues& values, const DataNode& node, ReadContext& context) {
    // Entries are added to the values already there, replacing those of the same name; the keyword
    // reader below clears first.
    for (const DataNode& entry : node.Entries())
        values.Set(entry.Key(), ReadOne(entry, context));
}

void KeywordSet::Enable(ShaderId keyword) {
    if (!Contains(keyword))
        m_keywords.push_back(keyword);
}

void ReadValue(KeywordSet& keywords, const DataNode& node, ReadContext&) {
    keywords.Clear();
    for (const DataNode& item : node.Items())
        keywords.Enable(item.AsText());
}

} // namespace Platform
