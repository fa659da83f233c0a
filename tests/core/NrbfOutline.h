// A second, strict parser of [MS-NRBF] that shares nothing with the game's: it follows the standard's grammar and
// prints what a stream holds, so that a test can see that the writer's output is legal and means what it should.
//
// The outline of a record is Class{member=value ...}, of an array [value ...], and of an object that was printed before
// ^Class. Anything illegal throws.
#pragma once

#include <fmt/format.h>

#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

// Parse reads the stream once from front to back, with m_at as the cursor that every read moves.
// Describe gives the shape of a record, Fill reads its values, and Print follows the ids only
// after the end, so a reference may come before its object.
class NrbfOutline {
public:
    static std::string Of(std::vector<uint8_t> stream) { return NrbfOutline(std::move(stream)).Parse(); }

private:
    // The default type 2 means an object, which is what the slots of a record 16 array need, since
    // that record states no types. A Target other than 0 takes precedence over Text when printed.
    struct Slot {
        std::string Name;
        int BinaryType = 2;
        int Primitive = 0;
        std::string Text;   ///< A value that stands in place,
        int32_t Target = 0; ///< or the id of an object.
    };
    struct Item {
        std::string Class; ///< Empty for an array.
        std::vector<Slot> Slots;
    };

    explicit NrbfOutline(std::vector<uint8_t> stream) : m_stream(std::move(stream)) {}

    static void Require(bool condition, const char* rule) {
        if (!condition)
            throw std::runtime_error(rule);
    }

    std::string Parse() {
        Require(Byte() == 0, "a stream opens with its header");
        const int32_t root = Int();
        // The second header number is read to move the cursor on, and its value is not checked.
        Int();
        Require(Int() == 1 && Int() == 0, "the version is 1.0");
        for (int record = Byte(); record != 11; record = Byte()) {
            if (record == 12) {
                // Libraries and objects draw from one set of ids, so a library cannot share its
                // number with an object.
                m_libraries.insert(NewId());
                Require(!String().empty(), "a library has a name");
            } else {
                const int32_t id = NewId();
                Item item = Describe(record);
                for (Slot& slot : item.Slots)
                    Fill(slot);
                m_items[id] = std::move(item);
            }
        }
        Require(m_at == m_stream.size(), "nothing follows the end");
        return Print(root);
    }

    Item Describe(int record) {
        // Copies an earlier item for its class, names and types. The old values come along too,
        // until Fill replaces them.
        if (record == 1)
            return m_items.at(Int());
        if (record == 16)
            return {"", std::vector<Slot>(Count())};
        if (record == 7) {
            // The && keeps the reads in order: the kind of array first, then the number of
            // dimensions.
            Require(Byte() == 0 && Int() == 1, "an array has one dimension");
            const size_t length = Count();
            Slot slot{.BinaryType = Byte()};
            AdditionalInfo(slot);
            // The element type is stated once and holds for each of the length slots.
            return {"", std::vector<Slot>(length, slot)};
        }
        Require(record == 5, "a known record stands at the top level");
        Item item{String(), std::vector<Slot>(Count())};
        // The stream holds all names, then all types, then all additional information. Merging
        // these loops would read the wrong bytes.
        for (Slot& slot : item.Slots)
            slot.Name = String() + '=';
        for (Slot& slot : item.Slots)
            slot.BinaryType = Byte();
        for (Slot& slot : item.Slots)
            AdditionalInfo(slot);
        Require(m_libraries.contains(Int()), "a library comes before its classes");
        return item;
    }

    // Types other than 0, 3 and 4 have nothing more to read here. A type 4 has a class name and
    // then the id of its library.
    void AdditionalInfo(Slot& slot) {
        if (slot.BinaryType == 0)
            slot.Primitive = Byte();
        if (slot.BinaryType == 3 || slot.BinaryType == 4)
            String();
        if (slot.BinaryType == 4)
            Require(m_libraries.contains(Int()), "a library comes before its types");
    }

    void Fill(Slot& slot) {
        // A slot copied by record 1 may still hold the reference of the earlier object, which
        // would hide the new Text.
        slot.Target = 0;
        // A member of a primitive type has its bare value in the stream, with no record byte
        // before it.
        const int record = slot.BinaryType == 0 ? -1 : Byte();
        if (record == -1) {
            slot.Text = Primitive(slot.Primitive);
        } else if (record == 8) {
            Require(slot.BinaryType == 2, "only an object holds a typed primitive");
            slot.Text = Primitive(Byte());
        } else if (record == 6) {
            Require(slot.BinaryType == 1 || slot.BinaryType == 2, "only a string or an object holds a text");
            NewId();
            slot.Text = '\'' + String() + '\'';
        } else if (record == 9) {
            Require((slot.Target = Int()) > 0, "a reference is positive");
        } else {
            Require(record == 10, "a known record stands for a value");
            slot.Text = "null";
        }
    }

    std::string Primitive(int type) {
        switch (type) {
        case 1: return Byte() ? "true" : "false";
        case 6: return fmt::format("{}d", Raw<double>());
        case 8: return fmt::format("{}", Int());
        case 11: return fmt::format("{}f", Raw<float>());
        default: throw std::runtime_error("a primitive is of a known type");
        }
    }

    std::string Print(int32_t id) {
        const Item& item = m_items.at(id);
        // The id is marked before the slots are visited, so an object that refers back to itself
        // prints as ^Class and the recursion ends.
        if (!m_printed.insert(id).second)
            return '^' + item.Class;
        std::string content;
        for (const Slot& slot : item.Slots)
            content += (content.empty() ? "" : " ") + slot.Name + (slot.Target ? Print(slot.Target) : slot.Text);
        return item.Class.empty() ? '[' + content + ']' : item.Class + '{' + content + '}';
    }

    int32_t NewId() {
        const int32_t id = Int();
        Require(id > 0 && m_ids.insert(id).second, "an id is positive and new");
        return id;
    }

    // The length comes seven bits at a time, lowest first, and a set high bit means that another
    // byte follows. The bytes C8 01 give 72 + 128 = 200.
    std::string String() {
        size_t length = 0;
        for (int shift = 0, part = 0x80; part & 0x80; shift += 7)
            length += static_cast<size_t>((part = Byte()) & 0x7F) << shift;
        std::string text;
        // Reading byte by byte lets a false length run into the end of the stream and throw, with
        // no large allocation up front.
        while (text.size() < length)
            text += static_cast<char>(Byte());
        return text;
    }

    // The bytes are copied as they stand, so the numbers come out right on a little-endian
    // machine.
    template<class T>
    T Raw() {
        uint8_t bytes[sizeof(T)];
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(Byte());
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    // The checked access throws at the end of the stream, so no reader here needs a bounds check
    // of its own.
    int Byte() { return m_stream.at(m_at++); }
    int32_t Int() { return Raw<int32_t>(); }
    // A negative count turns into a huge size, which the vector constructor refuses by throwing.
    size_t Count() { return static_cast<size_t>(Int()); }

    std::vector<uint8_t> m_stream;
    size_t m_at = 0;
    std::map<int32_t, Item> m_items;
    std::set<int32_t> m_ids, m_libraries, m_printed;
};
