/*
 * Follows pictures through the cache: an address is downloaded, its file is stored below Cache and
 * entered in an index, and later requests are served from the device. The tests break one link at
 * a time, be it server, picture file, index or disk, and check what the caller receives, what is
 * logged and what stays on the device. The cache has to be initialised before the first request,
 * and again after each restart.
 */
#include "content/ContentTest.h"
#include "content/cache/CacheSystem.h"
#include "content/cache/ResourcesEntries.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Files.h"

namespace Orvo::VKZ {
namespace {

using testing::IsEmpty, testing::MatchesRegex;

class TextureCache : public ContentTest {
public:
    // The picture is published before any test body runs, and its one signed address serves as the
    // key in every later request, also after a restart.
    TextureCache() {
        Publish("items/helmet.png", EncodePng(Image(3, 2, Color::White)));
        Uri = Service->SignedAddress("items/helmet.png");
    }

    // Initialises the cache through a state machine, whose state Yes means that the action has
    // finished. Requests may follow only after that.
    void StartCache() {
        Cache = Assets().Load<Template>("systems/cache")->Instantiate()->GetComponent<CacheSystem>();
        const Ref<SceneObject> boot = RunActions("CacheSystemInitializeFSMAction: {}");
        ASSERT_TRUE(RunUntil([&] { return StateOf(boot) == "Yes"; }));
    }
    // Turns the callback into a return value. The optional tells "not answered yet" from "answered
    // without a texture", because a failed request calls back too, with null.
    Asset<Texture> Acquire(const std::string& uri) {
        std::optional<Asset<Texture>> delivered;
        Cache->AcquireTexture(uri, {&Listener, [&](Asset<Texture> texture) { delivered = texture; }});
        EXPECT_TRUE(Await([&] { return delivered.has_value(); }));
        return delivered.value_or(nullptr);
    }

    std::string Uri;
    Ref<CacheSystem> Cache;
};

TEST_F(TextureCache, AnImageIsDownloadedOnceReadOnceAndKeptAcrossRuns) {
    StartCache();
    const Asset<Texture> texture = Acquire(Uri);
    EXPECT_EQ(texture->Width(), 3);
    // Where nothing draws, as here, the texels are decoded when first read, from the file's copy.
    EXPECT_EQ(texture->Pixel(2, 1), Color::White);
    // The second request gives the same asset, and the log shows a single read of the file, so it
    // was served from memory.
    EXPECT_EQ(Acquire(Uri), texture);
    EXPECT_EQ(TakeInfos("Fecthing local resource"), 1);
    EXPECT_THAT(Cache->GetResourceFilePath(Uri).value(), MatchesRegex(".*/Cache/textures/I[^/]*=.png"));

    // Without a server the picture can come only from the file and index of the first run.
    Host.reset();
    Restart();
    StartCache();
    EXPECT_TRUE(Acquire(Uri));
}

TEST_F(TextureCache, ALostFileOrADamagedIndexLeadsToANewDownload) {
    StartCache();
    Acquire(Uri);
    Files::Remove(Cache->GetResourceFilePath(Uri).value());
    Restart();
    StartCache();
    // The index still names the lost file, so this request yields nothing but removes the entry.
    // The request after that finds no entry and downloads.
    EXPECT_FALSE(Acquire(Uri));
    EXPECT_EQ(AsText(Files::Read(Device.Path() / "Cache/catalog.json").Data), R"({"Entries":[]})");
    EXPECT_TRUE(Acquire(Uri));

    // A picture is written without waiting for the disk: a power cut may leave it empty under its name.
    ASSERT_TRUE(Files::Replace(Cache->GetResourceFilePath(Uri).value(), {}));
    Restart();
    StartCache();
    EXPECT_FALSE(Acquire(Uri));
    EXPECT_TRUE(Acquire(Uri));
    // One warning for the first download and one after each of the two losses; the two requests
    // that returned nothing started no download.
    EXPECT_EQ(TakeWarnings("attempting on demand download"), 3);

    // The index breaks off in the middle of an entry. It is reported once, and no stale entry
    // costs a request this time: the first one already delivers.
    ASSERT_TRUE(Files::Replace(Device.Path() / "Cache/catalog.json", AsBytes(R"({"Entries":[{"URI)")));
    Restart();
    StartCache();
    EXPECT_EQ(TakeErrors("The cache index is damaged"), 1);
    EXPECT_TRUE(Acquire(Uri));
}

TEST_F(TextureCache, AFailedOrUnsafeDownloadGivesNoTextureAndKeepsNothing) {
    StartCache();
    // Four different failures follow: a name with a slash in it, a file address, a reply without
    // an ETag and a disk that fails on its third operation. Each gives one warning, hence the 4
    // below.
    EXPECT_FALSE(Acquire(Uri + "&name=x.d/escape"));
    EXPECT_FALSE(Acquire("file://" + (Published.Path() / "items/helmet.png").string()));
    ServerFault = Fault::Corrupt; // A reply without an ETag.
    EXPECT_FALSE(Acquire(Uri));
    ServerFault = Fault::None;
    const FaultyFileWriter disk(2);
    EXPECT_FALSE(Acquire(Uri));

    EXPECT_EQ(TakeWarnings("Error when downloading uri"), 4);
    EXPECT_THAT(FilesIn("Cache"), IsEmpty());
}

TEST_F(TextureCache, PicturesAskedTogetherAreAllInTheIndexOnceTheLastHasComeOrFailed) {
    StartCache();
    std::vector<std::string> uris = {Uri};
    for (const std::string name : {"items/glove.png", "items/boot.png"}) {
        Publish(name, EncodePng(Image(2, 2, Color::Black)));
        uris.push_back(Service->SignedAddress(name));
    }
    uris.push_back(Service->SignedAddress("items/none.png")); // asked last, and not there
    // Sized in advance and not grown afterwards, because the callbacks keep references to the
    // slots.
    std::vector<std::optional<Asset<Texture>>> delivered(uris.size());
    for (size_t i = 0; i < uris.size(); ++i)
        Cache->AcquireTexture(uris[i], {&Listener, [&slot = delivered[i]](Asset<Texture> texture) { slot = texture; }});
    ASSERT_TRUE(Await([&] { return std::ranges::all_of(delivered, [](auto& slot) { return slot.has_value(); }); }));
    EXPECT_FALSE(*delivered.back());
    // Read from the file and not from the running cache: the three good pictures must be saved
    // even though the last request failed.
    EXPECT_EQ(Velmora::ResourcesEntries::Load(Device.Path() / "Cache/catalog.json").Entries.size(), 3);

    Restart();
    StartCache();
    // Discards the warnings of the first run, so that the count of 0 below speaks for the second
    // run alone.
    TakeWarnings("attempting on demand download");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Acquire(uris[i])) << uris[i];
    EXPECT_EQ(TakeWarnings("attempting on demand download"), 0);
}

TEST_F(TextureCache, CallersAskingForAnImageBeingDownloadedShareItsDownloadAndItsFailure) {
    StartCache();
    // A shop's tiles ask for the same few pictures all at once.
    const auto acquireAtOnce = [&](int callers) {
        std::vector<std::optional<Asset<Texture>>> delivered(callers);
        for (auto& slot : delivered)
            Cache->AcquireTexture(Uri, {&Listener, [&slot](Asset<Texture> texture) { slot = texture; }});
        EXPECT_TRUE(Await([&] { return std::ranges::all_of(delivered, [](auto& slot) { return slot.has_value(); }); }));
        return delivered;
    };
    ServerFault = Fault::Corrupt;
    for (const auto& slot : acquireAtOnce(3))
        EXPECT_FALSE(slot.value_or(nullptr));
    // Three callers, but one download and one reported failure; all three still get their answer.
    EXPECT_EQ(TakeWarnings("attempting on demand download"), 1);
    EXPECT_EQ(TakeWarnings("Error when downloading uri"), 1);

    // The failure is not remembered: the next round starts a new download, again one for three
    // callers.
    ServerFault = Fault::None;
    const auto delivered = acquireAtOnce(3);
    EXPECT_EQ(TakeWarnings("attempting on demand download"), 1);
    // Also guards the dereference below, since a slot without an answer would give null here and
    // end the test.
    ASSERT_TRUE(delivered[0].value_or(nullptr));
    for (const auto& slot : delivered)
        EXPECT_EQ(slot.value_or(nullptr), *delivered[0]);
    EXPECT_EQ(TakeInfos("Fecthing local resource"), 1);
}

TEST_F(TextureCache, WhicheverWriteOfTheIndexFailsItIsOldOrNewAndTheFailureIsReported) {
    using Velmora::ResourcesEntries;
    const Files::Path file = Device.Path() / "Cache/catalog.json";
    for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
        // Lets operation 0 fail, then 1, then 2, until an Add gets through without meeting the
        // fault. This covers every file operation of the write without knowing how many there are.
        for (int operation = 0, failed = 1; failed; ++operation) {
            SCOPED_TRACE(operation);
            ResourcesEntries index = ResourcesEntries::Load(file);
            // The count also names the new entry, so no two entries share an address.
            const size_t before = index.Entries.size();
            std::optional<FaultyFileWriter> disk(std::in_place, operation, fault);
            index.Add({.URI = std::to_string(before), .ResourceTargetPath = "textures/a.png"});
            // Has to be asked before the reset, which destroys the writer and lets the checks
            // below use a working disk.
            failed = disk->HasFailed();
            disk.reset();
            EXPECT_EQ(TakeErrors("Cannot write"), failed ? 1 : 0);
            // With 3 entries before, a failed write may leave 3 or 4, as the fault can strike
            // after the new index is in place; a successful one must leave 4.
            EXPECT_THAT(ResourcesEntries::Load(file).Entries.size(),
                        testing::AnyOf(failed ? before : before + 1, before + 1));
        }
    }
}

TEST_F(TextureCache, AtMostFiftyImagesLoadAtOnceAlsoAfterAReset) {
    StartCache();
    Acquire(Uri);
    Cache->ResetCache();
    EXPECT_THAT(FilesIn("Cache"), IsEmpty());

    ResourcesEntries index{.TargetFile = Device.Path() / "Cache/catalog.json"};
    for (int i = 0; i < 120; ++i)
        index.Entries.push_back({std::to_string(i), {}, Published.Path() / "items/helmet.png"});
    // The entries above were put into the list without touching the disk; this call writes the
    // index that Init then reads.
    index.Add(index.Entries.back());
    RunStep(Cache->Init());
    // Clears earlier messages, as the starts are counted by this text.
    TakeInfos("Fecthing");

    int started = 0;
    int delivered = 0;
    int mostInFlight = 0;
    // Runs before a delivery is added to the count. With 50 started and 1 delivered, a further
    // start gives 51 - 1 = 50, still within the limit.
    const auto countStarts = [&] {
        started += TakeInfos("Fecthing");
        mostInFlight = std::max(mostInFlight, started - delivered);
    };
    for (int i = 0; i < 120; ++i) {
        Cache->AcquireTexture(std::to_string(i), {&Listener, [&] { countStarts(), ++delivered; }});
        // Frames run once after 60 requests, so the limit is already exceeded by demand and the
        // other 60 arrive while loading is under way.
        if (i == 59)
            RunFrames();
    }
    ASSERT_TRUE(Await([&] { return delivered == 120; }));
    EXPECT_EQ(mostInFlight, 50);
}

} // namespace
} // namespace Orvo::VKZ
