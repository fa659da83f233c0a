/*
 * Covers loading by key, from a plain file to shipped bundles, and what happens when the data is
 * missing or damaged. The first tests follow operation handles through frames: a load is asked
 * for, ends later, and reports to its listener. The others build sound bundles and catalogs in
 * memory, damage them in one place at a time, and expect an error that names the culprit instead
 * of wrong content.
 */
#include "platform/assets/Addressables.h"

#include "platform/assets/delivery/Bundle.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/assets/delivery/ContentCatalog.h"
#include "platform/assets/delivery/ContentError.h"
#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using LoadingByKey = RuntimeTest;

// All four are asked for in one frame and none is done at once. They end in the order asked, and a
// failure also reports as completed. The third is released before its end, so its listener is not
// called and 2 is missing from the order.
TEST_F(LoadingByKey, LocalLoadsEndInTheNextFrameInTheOrderAsked) {
    WriteFile("prop.yaml", "name: Prop");
    const Object listener;
    std::vector<int> order;
    const OperationHandle loads[] = {AssetReference("prop").Instantiate(), Addressables::LoadAsset<Template>("prop"),
                                     AssetReference("prop").Instantiate(), Addressables::LoadAsset<Template>("none")};
    for (int i = 0; const OperationHandle& load : loads) {
        EXPECT_FALSE(load.IsDone());
        // The index is captured by value, as i has moved on by the time the callback runs.
        load.OnCompleted({&listener, [&order, index = i++] { order.push_back(index); }});
    }
    loads[2].Release();
    RunFrames();
    EXPECT_THAT(order, ElementsAre(0, 1, 3));
    EXPECT_EQ(loads[3].Status(), OperationStatus::Failed);
    EXPECT_EQ(TakeErrors("none.yaml"), 1);
}

// The parent goes while the load is under way. The operation must still end, so that nobody waits
// for ever, but no Prop may appear without its parent.
TEST_F(LoadingByKey, NothingIsMadeUnderAParentThatHasGone) {
    WriteFile("prop.yaml", "name: Prop");
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const InstanceHandle instance = AssetReference("prop").Instantiate(parent);
    parent->DestroyNow();
    RunFrames();
    EXPECT_TRUE(instance.IsDone());
    EXPECT_FALSE(SceneObject::FindByName("Prop"));
}

// The last argument holds the scene back: the load is done, yet its objects cannot be found until
// Activate has finished. Unloading takes the handle of the load, not that of the activation.
TEST_F(LoadingByKey, AHeldSceneWakesOnActivation) {
    WriteFile("park.yaml", "objects: {Tree: {}}");
    const SceneHandle load = Addressables::LoadScene("park", SceneLoadMode::Additive, false);
    ASSERT_TRUE(RunUntil([&] { return load.IsDone(); }));
    EXPECT_FALSE(SceneObject::FindByName("Tree"));
    const OperationHandle activation = load.Result().Activate();
    ASSERT_TRUE(RunUntil([&] { return activation.IsDone(); }));
    EXPECT_TRUE(SceneObject::FindByName("Tree"));
    const OperationHandle unload = Addressables::UnloadScene(load);
    ASSERT_TRUE(RunUntil([&] { return unload.IsDone(); }));
    EXPECT_FALSE(Scenes::Find("park"));
}

TEST_F(LoadingByKey, ADamagedShippedCatalogIsNamedInItsError) {
    const TemporaryFolder folder;
    ASSERT_TRUE(Files::Replace(folder.Path() / "catalog.json", AsBytes("{\"version\": 1,")));
    EXPECT_THAT([&] { Catalogs().OpenShipped(folder.Path()); },
                testing::ThrowsMessage<ContentError>(
                    testing::StartsWith((folder.Path() / "catalog.json").string() + ": The catalog is damaged")));
}

TEST_F(LoadingByKey, AShippedBundleThatIsNotWhatItsCatalogSaysIsRefusedAsItIsOpened) {
    const std::string sound = Bundle::Pack({{"tracks/a/scene.yaml", "objects: {}"}});
    std::string renamed = sound;
    // Flipping this bit turns "scene" into "Scene" and leaves the length alone, so comparing sizes
    // would not notice. rfind picks the last mention of the name.
    renamed[renamed.rfind("scene.yaml")] ^= 0x20; // In the archive's directory, which no file's CRC covers.
    for (const std::string& bytes : {sound, renamed, sound.substr(1)}) {
        const TemporaryFolder folder;
        // The catalog describes the sound bytes in each pass, while the file written beside it may
        // be another. That is what lets the second and third pass fail.
        const ContentCatalog catalog{"catalog", {{DescribeBundle("tracks", sound), "tracks.zip", "p", {}, {}}}};
        ASSERT_TRUE(Files::Replace(folder.Path() / "catalog.json", AsBytes(catalog.ToJson())));
        ASSERT_TRUE(Files::Replace(folder.Path() / "downloads.json", AsBytes(ContentCatalog{"downloads"}.ToJson())));
        ASSERT_TRUE(Files::Replace(folder.Path() / "tracks.zip", AsBytes(bytes)));
        if (bytes == sound)
            EXPECT_NO_THROW(Catalogs().OpenShipped(folder.Path()));
        else
            EXPECT_THAT([&] { Catalogs().OpenShipped(folder.Path()); },
                        testing::ThrowsMessage<ContentError>(testing::HasSubstr("tracks.zip is damaged")));
    }
}

// Flips two bits of each byte in turn. Reading may still give the right text, where the byte does
// not matter, or throw; the empty catch accepts that, and the only failure is other text returned
// without an error. Cutting the archive anywhere, even down to nothing, must already be refused on
// opening.
TEST(BundleFormat, DamageIsAnErrorAndNeverWrongData) {
    const std::string sound = Bundle::Pack({{"a/b.yaml", "name: B"}});
    EXPECT_EQ(Bundle::FromBytes("sound", sound)->Read("a/b.yaml"), "name: B");
    for (size_t i = 0; i < sound.size(); ++i) {
        std::string damaged = sound;
        damaged[i] ^= 0x11;
        try {
            EXPECT_EQ(Bundle::FromBytes("damaged", damaged)->Read("a/b.yaml"), "name: B") << i;
        } catch (const std::runtime_error&) {
        }
        EXPECT_THROW(Bundle::FromBytes("cut", sound.substr(0, i)), ContentError) << i;
    }
}

// Each pair replaces the first match in a sound catalog, so the single digits work only while they
// occur nowhere earlier in its text. The cases are a name and a path that leave the folder, a
// negative number, 2 to the power of 32, which is one more than 32 bits hold, and nesting deep
// enough to exhaust a recursive reader.
TEST(CatalogFormat, WhatCouldLeaveTheCacheOrOverflowIsRefused) {
    const std::string sound = ContentCatalog{"c", {{{"bundle", "abc", 7, 9}, "id", "p", {"l"}, {"f"}}}}.ToJson();
    // Shows that the untouched text is accepted, so the refusals below are due to the
    // replacements.
    EXPECT_EQ(ContentCatalog::FromJson(sound).ToJson(), sound);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"bundle\"", "\"../bundle\""},
                                   {"\"abc\"", "\"/etc/abc\""},
                                   {"9", "-9"},
                                   {"7", "4294967296"},
                                   {"\"f\"", std::string(100'000, '[')}}) {
        std::string damaged = sound;
        EXPECT_THROW(ContentCatalog::FromJson(damaged.replace(damaged.find(from), from.size(), to)), ContentError);
    }
}

} // namespace
} // namespace Platform
