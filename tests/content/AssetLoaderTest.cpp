/*
 * Loads a material through the loader of an addressables system, directly or by way of
 * AddressablesHelper, and checks how it is shared, freed and reported. Count makes a delegate that
 * adds to Loaded or Empty; answers arrive in later frames, so the tests run frames before they
 * expect new ones.
 */
#include "content/assets/AddressablesHelper.h"
#include "content/assets/AddressablesSystemAssetLoader.h"
#include "content/labels/AddressablesSystem.h"
#include "platform/graphics/Material.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

class AssetLoader : public RuntimeTest {
public:
    // An answer without a material adds to Empty, which covers a failed load as well as a finished
    // unload.
    AssetReferenceDelegate Count() {
        return {&Listener, [this](const AssetReference& loaded) { ++(loaded.GetAsset<Material>() ? Loaded : Empty); }};
    }

    Ref<SceneObject> System = Assets().Load<Template>("systems/addressables")->Instantiate();
    Ref<AddressablesSystemAssetLoader> Loader = System->GetComponent<AddressablesSystemAssetLoader>();
    const AssetReference Paint{"materials/sprite"};
    Object Listener;
    int Loaded = 0;
    int Empty = 0;
};

TEST_F(AssetLoader, OwnersShareALoadAndTheLastOneFreesIt) {
    AddressablesHelper first, second;
    ASSERT_TRUE(first.LoadMaterial(Paint, Count()));
    RunFrames(2);
    ASSERT_TRUE(second.LoadMaterial(AssetReference("materials/sprite"), Count()));
    EXPECT_EQ(Loaded, 1) << "never inside the call, even when the asset is there";
    first.Release();
    RunFrames(3);
    EXPECT_EQ(Loaded, 2);
    EXPECT_TRUE(Paint.GetAsset<Material>());

    second.Release();
    RunFrames(2);
    EXPECT_FALSE(Paint.GetAsset<Material>());
    EXPECT_TRUE(Loader->AssetOperations.empty());
}

TEST_F(AssetLoader, AnOwnerThatLetsGoEarlyIsNotCalledBack) {
    // The helper is a temporary, destroyed at the end of this statement and so before any frame
    // could deliver the answer.
    AddressablesHelper().LoadMaterial(Paint, Count());
    RunFrames(4);
    EXPECT_EQ(Loaded + Empty, 0);
    EXPECT_TRUE(Loader->AssetOperations.empty());
}

TEST_F(AssetLoader, AnExtraUnloadDoesNotCorruptTheCount) {
    Loader->LoadMaterial(Paint, {});
    Loader->Unload(Paint);
    // The first load makes the count 1 and the first unload 0. Were this one to take it to -1, the
    // load below would end at 0 and not at 1. It still gets its callback, the one counted in
    // Empty.
    Loader->Unload(Paint, Count());
    Loader->LoadMaterial(Paint, Count());
    RunFrames(8);
    EXPECT_EQ(Empty, 1);
    EXPECT_EQ(Loaded, 1);
    EXPECT_EQ(Loader->AssetOperations.at("materials/sprite").RefCount, 1);
}

TEST_F(AssetLoader, AFailedLoadCallsBackAndBadRequestsAreRefused) {
    AddressablesHelper helper;
    // True means only that the request was accepted; the missing file shows up later, in the
    // callback and the log.
    EXPECT_TRUE(helper.LoadMaterial(AssetReference("materials/none"), Count()));
    RunFrames(2);
    EXPECT_EQ(Empty, 1);
    EXPECT_EQ(TakeErrors("Addressables error: Msg there is no file"), 1);

    EXPECT_FALSE(helper.LoadSprite({}, Count()));
    EXPECT_FALSE(Loader->Unload(Paint));
    EXPECT_EQ(TakeErrors("wasn't previously loaded"), 1);
    System->DestroyNow();
    EXPECT_FALSE(helper.LoadMaterial(Paint, Count()));
}

} // namespace
} // namespace Orvo::Velmora
