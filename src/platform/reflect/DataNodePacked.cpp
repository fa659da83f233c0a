/*
 * Writes a node tree as a compact run of bytes and rebuilds it. Both sides walk the tree depth
 * first and handle the fields in the same order, so a change to one needs the same change to the
 * other. The reader keeps one position that moves forward through the bytes. It checks each length
 * and count against what is left before using it, and data that does not fit ends in a DataError
 * with that position.
 */
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>

#include <limits>

namespace Platform {

/// The packed form: a signature, then the tree in order, each node as its kind (a byte), its line, its key, then its
/// text or its number of children and those. Numbers are in sevens of bits, the lowest first; a text is its length,
/// then its bytes.
struct DataNode::Packing {
    static constexpr std::string_view Signature = "\x89NODES\x1A\n";
    /// Deeper than any authored file, and shallow enough for the stack.
    static constexpr int MostDepth = 200;
    /// A node takes at least its kind, line and key.
    static constexpr size_t LeastNodeBytes = 3;

    static void Write(const DataNode& node, std::string& out) {
        // The number of the kind is part of the format, so the order of the enumerators must stay,
        // with Map last for the reader's range check.
        out.push_back(static_cast<char>(node.m_kind));
        // A negative line is stored as 0; cast as it is, it would become a number that the reader
        // refuses.
        WriteNumber(static_cast<uint64_t>(std::max(node.m_line, 0)), out);
        WriteText(node.m_key, out);
        if (node.IsScalar()) {
            WriteText(node.m_text, out);
        } else if (node.IsList() || node.IsMap()) {
            WriteNumber(node.m_children.size(), out);
            for (const DataNode& child : node.m_children)
                Write(child, out);
        }
    }

    static void WriteNumber(uint64_t number, std::string& out) {
        // 300 becomes the bytes AC 02: its low seven bits, 2C, with the high bit set to say that
        // more follows, and then 300 >> 7 = 2.
        for (; number >= 0x80; number >>= 7)
            out.push_back(static_cast<char>((number & 0x7F) | 0x80));
        out.push_back(static_cast<char>(number));
    }

    static void WriteText(std::string_view text, std::string& out) {
        WriteNumber(text.size(), out);
        out.append(text);
    }

    class Reader {
    public:
        // Starts right after the signature, so IsPacked must have held for these bytes: the
        // subtractions below need m_at to be no larger than the size.
        Reader(std::string_view bytes, std::string file)
            : m_bytes(bytes), m_at(Signature.size()), m_file(std::make_shared<const std::string>(std::move(file))) {}

        DataNode Whole() {
            DataNode root = Node(0);
            // Bytes left over after the root count as damage too.
            if (m_at != m_bytes.size())
                Damaged();
            return root;
        }

    private:
        DataNode Node(int depth) {
            if (depth > MostDepth || m_at >= m_bytes.size())
                Damaged();
            const auto kind = static_cast<uint8_t>(m_bytes[m_at++]);
            if (kind > static_cast<uint8_t>(Kind::Map))
                Damaged();
            DataNode node;
            node.m_kind = static_cast<Kind>(kind);
            const uint64_t line = Number();
            if (line > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                Damaged();
            node.m_line = static_cast<int>(line);
            node.m_file = m_file;
            node.m_key = Text();
            if (node.IsScalar()) {
                node.m_text = Text();
            } else if (node.IsList() || node.IsMap()) {
                const uint64_t count = Number();
                // Tested before the reserve, so that a damaged count cannot ask for a huge
                // allocation. With 10 bytes left, at most 3 children can follow.
                if (count > (m_bytes.size() - m_at) / LeastNodeBytes)
                    Damaged();
                node.m_children.reserve(count);
                for (uint64_t i = 0; i < count; ++i)
                    node.m_children.push_back(Node(depth + 1));
            }
            return node;
        }

        uint64_t Number() {
            uint64_t number = 0;
            // Takes ten bytes at most, with shifts from 0 to 63; a tenth that still announces
            // another is damage.
            for (int shift = 0; shift < 64; shift += 7) {
                if (m_at >= m_bytes.size())
                    Damaged();
                const auto byte = static_cast<uint8_t>(m_bytes[m_at++]);
                number |= static_cast<uint64_t>(byte & 0x7F) << shift;
                if (!(byte & 0x80))
                    return number;
            }
            Damaged();
        }

        std::string Text() {
            const uint64_t size = Number();
            if (size > m_bytes.size() - m_at)
                Damaged();
            std::string text(m_bytes.substr(m_at, size));
            m_at += size;
            return text;
        }

        [[noreturn]] void Damaged() const {
            throw DataError(fmt::format("{}: the packed data is damaged at byte {}", *m_file, m_at));
        }

        std::string_view m_bytes;
        size_t m_at;
        std::shared_ptr<const std::string> m_file;
    };
};

std::string DataNode::ToPacked() const {
    std::string out(Packing::Signature);
    Packing::Write(*this, out);
    return out;
}

bool DataNode::IsPacked(std::string_view bytes) {
    return bytes.starts_with(Packing::Signature);
}

DataNode DataNode::ParsePacked(std::string_view bytes, std::string file) {
    if (!IsPacked(bytes))
        throw DataError(file + ": not packed data");
    return Packing::Reader(bytes, std::move(file)).Whole();
}

} // namespace Platform
