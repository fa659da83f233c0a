/*
 * Holds the file and the preference storage to one contract, so that either can stand in for the
 * other. The fixture turns their callbacks into plain strings: the content that was read, "done"
 * or the name of an error code. Further tests cover a damaged buffer behind a valid checksum and
 * preferences across a restart.
 */
#include "core/io/IOSystem.h"
#include "core/io/BufferTransformers.h"
#include "core/settings/VKZPrefs.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

struct IOSystemTest : RuntimeTest {
    // Each gives the text that was read, "done", or the name of the error's code.
    std::string Write(IOSystemAdapter& adapter, std::optional<FileWriteRequest> request) {
        adapter.Write(std::move(request), Transformers, [this] { m_outcome = "done"; }, NoteError());
        return Outcome();
    }
    std::string Read(IOSystemAdapter& adapter, std::optional<FileRequest> request) {
        adapter.Read(request, Transformers, [this](FileResponse file) { m_outcome = AsText(file.Data); }, NoteError());
        return Outcome();
    }
    static bool Exists(IOSystemAdapter& adapter, const FileRequest& request) {
        // The answer has to come within the call itself; if it did not, value() would throw.
        std::optional<bool> answer;
        adapter.Exist(request, [&](bool exists) { answer = exists; }, nullptr);
        return answer.value();
    }

    IOSystemAdapter::Transformers Transformers;

private:
    IOSystemAdapter::Failed NoteError() {
        return [this](Error error) { m_outcome = EnumName(error.Code); };
    }
    // Runs frames until a callback has arrived, then empties the outcome, so that the next call
    // cannot pick up an old answer.
    std::string Outcome() {
        EXPECT_TRUE(RunUntil([this] { return m_outcome.has_value(); }));
        return std::exchange(m_outcome, std::nullopt).value_or("no answer");
    }

    std::optional<std::string> m_outcome;
};

TEST_F(IOSystemTest, BothAdaptersKeepTheSameContract) {
    PersistentDataIOSystemAdapter files;
    PlayerPrefsIOSystemAdapter preferences;
    for (IOSystemAdapter* adapter : std::initializer_list<IOSystemAdapter*>{&files, &preferences}) {
        const Bytes digits = ToBytes("0123456789");
        // Asking for existence works before Init, while reading and writing are refused.
        EXPECT_FALSE(Exists(*adapter, {"file", "a/b"}));
        EXPECT_EQ(Write(*adapter, {{{"file", "a/b"}, digits}}), "InitRequired");
        EXPECT_EQ(Read(*adapter, {{"file", "a/b"}}), "InitRequired");

        adapter->Init(nullptr, nullptr);
        EXPECT_EQ(Write(*adapter, std::nullopt), "InvalidRequest");
        EXPECT_EQ(Read(*adapter, {{"file", "a/b"}}), "InvalidArgument");

        EXPECT_EQ(Write(*adapter, {{{"file", "a/b"}, digits}}), "done");
        // Offset and length choose a part of the buffer: 2 and 5 store "23456" in place of the
        // earlier ten digits. With 8 and 5 the part would end at 13, beyond the 10 bytes, and the
        // stored text stays as it was.
        EXPECT_EQ(Write(*adapter, {{{"file", "a/b", 2, 5}, digits}}), "done");
        EXPECT_EQ(Write(*adapter, {{{"file", "a/b", 8, 5}, digits}}), "InvalidArgument");
        EXPECT_TRUE(Exists(*adapter, {"file", "a/b/"}));
        // Here a/b is the folder of the stored file and not a file itself.
        EXPECT_FALSE(Exists(*adapter, {"b", "a"}));

        EXPECT_EQ(Read(*adapter, {{"file", "a/b"}}), "23456");
        // Ranges refer to the five stored characters: from 3 to the end is "56", and 1 with length
        // 2 is "34". 4 with length 2 would end at 6 and is refused, not shortened.
        EXPECT_EQ(Read(*adapter, {{"file", "a/b", 3}}), "56");
        EXPECT_EQ(Read(*adapter, {{"file", "a/b", 1, 2}}), "34");
        EXPECT_EQ(Read(*adapter, {{"file", "a/b", 4, 2}}), "InvalidArgument");
        EXPECT_EQ(Read(*adapter, {{"file", "a/b", -1}}), "InvalidArgument");
    }
}

TEST_F(IOSystemTest, ASoundChecksumOverBadGzipIsAnError) {
    const auto system = Spawn<IOSystem>("base: systems/io");
    system->Init(nullptr, nullptr);
    // Writes with the checksum step alone, so the checksum fits bytes that are not gzip. Reading
    // through the full chain then passes the check and has to fail at unpacking.
    Transformers = {{system->GetComponent<MD5ChecksumBufferTransformer>()}};
    ASSERT_EQ(Write(system->Adapter(), {{{"file"}, ToBytes("not gzip")}}), "done");

    Transformers = system->BufferTransformers();
    EXPECT_EQ(Read(system->Adapter(), {{"file"}}), "InvalidData");
}

TEST_F(IOSystemTest, PreferencesOutlastARestartOnceSaved) {
    EXPECT_EQ(VKZPrefs::BenchmarkQualitySettings(), ObjectId::Invalid);
    VKZPrefs::SetBenchmarkQualitySettings(ObjectId("high"));
    VKZPrefs::SetInt("GDPR", 5);
    VKZPrefs::SetInt("GDPRConsent", -1);
    VKZPrefs::Save();

    Restart();
    EXPECT_EQ(VKZPrefs::BenchmarkQualitySettings(), ObjectId("high"));
    // A stored consent of -1 counts as asked but not as granted.
    EXPECT_TRUE(VKZPrefs::GdprPermissionAsked());
    EXPECT_FALSE(VKZPrefs::GdprPermissionGranted());
}

} // namespace
} // namespace Orvo::VKZ
