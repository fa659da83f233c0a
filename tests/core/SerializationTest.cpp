/*
 * Checks the binary serializer from both sides. What it writes is read by the independent
 * NrbfOutline, and what it reads includes streams put together byte by byte, many of them illegal.
 * Logbook and Stint are the saved classes, with shared, null and nested objects. A refused stream
 * gives an empty result and one logged error, which the tests take by its text. The last test
 * covers the JSON serializer.
 */
#include "core/NrbfOutline.h"
#include "core/playerdata/DataContainer.h"
#include "core/serialization/BinarySerializer.h"
#include "core/serialization/GenericJsonStringSerializer.h"
#include "core/serialization/SavedClass.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

enum class Medal { None, Gold = 3 };

// The default of 99 is not zero, so a test can tell a value that was never read from a default
// that was kept. Next makes chains and loops possible.
struct Stint {
    double Seconds = 99.0;
    Medal Won = Medal::None;
    std::shared_ptr<Stint> Next;
};

struct Logbook : DataContainer {
    // Records whether the version was still empty at the moment of the call.
    void DataContainerUpgrader(const ReadingContext&) override { UpgradedWhileBlank = _Version.empty(); }

    std::shared_ptr<Stint> Best;
    std::vector<std::shared_ptr<Stint>> Stints;
    std::optional<std::vector<ObjectId>> Grid;
    std::optional<std::string> Note;
    int Mood = 5;
    bool UpgradedWhileBlank = false;
};

SAVED_CLASS(Stint, "Stint") {
    SAVED(Seconds);
    SAVED(Won);
    SAVED(Next);
}

SAVED_CLASS(Logbook, "Logbook", DataContainer) {
    // The name in the stream differs from the member's name, so renaming the member leaves stored
    // data readable.
    SAVED_AS("<Best>k__BackingField", Best);
    SAVED(Stints);
    SAVED(Grid);
    SAVED(Note);
    NOT_SAVED(Mood);
}

REFLECT(Stint) {
    FIELD(Seconds);
}

Bytes SampleStream() {
    Logbook book;
    book.Best = std::make_shared<Stint>(61.5, Medal::Gold);
    // The last entry is the same object as Best, so the stream should hold it once and refer to it
    // here.
    book.Stints = {std::make_shared<Stint>(70.0), nullptr, book.Best};
    // The number 7 is set by hand, so reading back must keep the stored number and not work one
    // out from the name.
    const ObjectId renamed = ObjectId::Restore("pole", 7);
    book.Grid = {{renamed, renamed, nullptr, ObjectId::Restore(std::nullopt, 0)}};
    book.Note = std::string(200, 'x'); // Its length takes two bytes.
    return BinarySerializer<Logbook>().Serialize(&book).value();
}

/// Spells out a stream by hand: an int is a byte, I a 32-bit number, and a text has its length put before it.
struct I {
    int32_t Value;
};
void Append(Bytes& bytes, int byte) {
    bytes.push_back(static_cast<uint8_t>(byte));
}
void Append(Bytes& bytes, I number) {
    for (int shift = 0; shift < 32; shift += 8)
        Append(bytes, number.Value >> shift);
}
void Append(Bytes& bytes, std::string_view text) {
    // One byte of length is enough up to 127. A longer text would need a second byte, which this
    // does not write.
    Append(bytes, static_cast<int>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}
void Append(Bytes& bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}
Bytes Join(const auto&... parts) {
    Bytes bytes;
    (Append(bytes, parts), ...);
    return bytes;
}
// The header names object 1 as the root, so the records have to define it. Library 99 comes first
// because RecordWith refers to it.
Bytes Stream(const auto&... records) {
    return Join(0, I{1}, I{-1}, I{1}, I{0}, 12, I{99}, "Any library", records..., 11);
}
/// The start of a record that has one member, declared as an object.
Bytes RecordWith(int32_t id, std::string_view className, std::string_view member) {
    // The value of the member is left out, and the caller has to append it.
    return Join(5, I{id}, className, I{1}, member, 2, I{99});
}

struct SerializationTest : RuntimeTest {
    BinarySerializer<Logbook> Books;
};

TEST_F(SerializationTest, WritesALegalStream) {
    EXPECT_EQ(NrbfOutline::Of(SampleStream()),
              "Logbook{m_EpochLastsSerialization=0 _Version='0.0' "
              "<Best>k__BackingField=Stint{Seconds=61.5d Won=3 Next=null} "
              "Stints=[Stint{Seconds=70d Won=0 Next=null} null ^Stint] "
              "Grid=[Orvo.Utils.ObjectId{objectName='pole' objectId=7} ^Orvo.Utils.ObjectId null "
              "Orvo.Utils.ObjectId{objectName=null objectId=0}] Note='" +
                  std::string(200, 'x') + "'}");
}

TEST_F(SerializationTest, ReadsBackIdentityNullsAndStoredHashes) {
    const std::shared_ptr<Logbook> book = Books.Deserialize(SampleStream());
    ASSERT_TRUE(book);
    // Both paths must lead to one object, not to two equal copies.
    EXPECT_EQ(book->Best, book->Stints.at(2));
    EXPECT_EQ(book->Grid->at(0).Id(), 7);
    EXPECT_EQ(Books.Serialize(book.get()), SampleStream());

    // A missing list and an empty text must stay apart from an empty list and a missing text.
    book->Grid.reset();
    book->Note = "";
    const std::shared_ptr<Logbook> again = Books.Deserialize(Books.Serialize(book.get()));
    EXPECT_EQ(again->Grid, std::nullopt);
    EXPECT_EQ(again->Note, "");
}

TEST_F(SerializationTest, WhatTheStreamLacksIsZeroAndNotTheDefault) {
    // With forms that the writer does not use: a record in place, a member unknown here, and runs of nulls.
    const auto book =
        Books.Deserialize(Stream(RecordWith(1, "Logbook", "Stints"), 9, I{2}, //
                                 16, I{2}, I{6}, 13, 2, RecordWith(-3, "Stint", "Retired"), 8, 1, 1, 14, I{3}));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->Stints.size(), 6u);
    EXPECT_EQ(book->Stints[2]->Seconds, 0.0);
    EXPECT_EQ(book->Version(), "");
    // Mood is not saved and its default is 5, yet an object built from a stream starts with zeros.
    EXPECT_EQ(book->Mood, 0);
    EXPECT_TRUE(book->UpgradedWhileBlank);
}

TEST_F(SerializationTest, RefusesHostileStreams) {
    const Bytes stints = Join(RecordWith(1, "Logbook", "Stints"), 9, I{2});
    // Stops right before the value of Next in object 3, so that each case can supply its own
    // ending.
    const Bytes oneStint = Join(stints, 16, I{2}, I{1}, 9, I{3}, RecordWith(3, "Stint", "Next"));
    Bytes chain;
    Bytes nest;
    // Both make about 5000 stints, each the Next of the one before: chain through references, nest
    // by records in place. The reader must give up at some depth, or its recursion could exhaust
    // the stack.
    for (int32_t id = 4; id < 5000; ++id) {
        Append(chain, Join(9, I{id}, 1, I{id}, I{3}));
        Append(nest, Join(1, I{id}, I{3}));
    }

    const std::pair<const char*, Bytes> cases[] = {
        {"not a saved one", Stream(RecordWith(1, "Logbook", "Extra"), RecordWith(2, "Shell", "Command"), 10)},
        {"Stint is stored in place of Logbook", Stream(RecordWith(1, "Stint", "Next"), 10)},
        {"Logbook is stored in place of Stint", Stream(oneStint, 9, I{1})},
        {"another type", Stream(RecordWith(1, "Logbook", "Note"), 8, 8, I{5})},
        {"no object 2", Stream(stints)},
        {"same id", Stream(stints, 16, I{2}, I{0}, 16, I{2}, I{0})},
        {"negative", Stream(stints, 16, I{2}, I{-1})},
        {"more values", Stream(stints, 16, I{2}, I{1 << 30}, 14, I{1 << 30})},
        {"run of nulls is too long", Stream(stints, 16, I{2}, I{1}, 13, 2)},
        {"ends too soon", Stream(6, I{1}, 0xFF, 0xFF, 0xFF, 0xFF, 0x07)},
        {"contains itself", Stream(oneStint, 9, I{3})},
        {"too deeply", Stream(oneStint, chain, 10)},
        {"too deeply", Stream(oneStint, nest, 10)},
        {"after the end", Join(SampleStream(), 0)},
    };
    for (const auto& [complaint, stream] : cases) {
        EXPECT_FALSE(Books.Deserialize(stream)) << complaint;
        EXPECT_EQ(TakeErrors(complaint), 1) << complaint;
    }
}

TEST_F(SerializationTest, RefusesEveryTruncation) {
    const Bytes stream = SampleStream();
    for (size_t length = 0; length < stream.size(); ++length)
        EXPECT_FALSE(Books.Deserialize(ByteView(stream).first(length))) << length;
    // Each shorter length, zero included, must log its own error, so the count equals the size of
    // the stream.
    EXPECT_EQ(TakeErrors("ends too soon"), std::ssize(stream));
}

TEST_F(SerializationTest, DoesNotWriteWhatItCouldNotRead) {
    Logbook book;
    book.Best = std::make_shared<Stint>();
    book.Best->Next = book.Best;
    EXPECT_FALSE(Books.Serialize(&book));
    EXPECT_EQ(TakeErrors("contains itself"), 1);
    // Breaks the loop, since a shared pointer to its own object would never free it.
    book.Best->Next = nullptr;
}

TEST_F(SerializationTest, JsonOfAnotherShapeGivesNone) {
    const GenericJsonStringSerializer<Stint> json;
    const Stint stint{61.5};
    EXPECT_EQ(json.Deserialize(json.Serialize(&stint))->Seconds, 61.5);
    // An array in place of the object, or in place of the number, gives an empty result and no
    // exception.
    EXPECT_FALSE(json.Deserialize("[1]"));
    EXPECT_FALSE(json.Deserialize(R"({"Seconds": []})"));
}

} // namespace
} // namespace Orvo::Velmora
