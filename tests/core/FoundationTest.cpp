/*
 * Pins down the basics that other systems build on: ids that are hashes of names, singletons that
 * settle which instance counts, and waits measured in frames.
 */
#include "core/foundation/BaseSystem.h"
#include "core/foundation/ObjectId.h"
#include "core/foundation/WaitFor.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

TEST(ObjectIdTest, TheHashIsFixedBecauseSavesHoldIt) {
    // This is the standard CRC-32 check value. As a signed number it is 3421780262 - 4294967296 =
    // -873187034, the id in the text below. Another hash would orphan the ids in existing saves.
    EXPECT_EQ(ObjectId("123456789").Id(), static_cast<int32_t>(0xCBF43926));
    EXPECT_EQ(ObjectId("123456789").ToString(), "Id:#-873187034, ObjectName: 123456789 ");
}

TEST(ObjectIdTest, ComparesByHashAndTellsNullFromInvalid) {
    EXPECT_EQ(ObjectId("plumless"), ObjectId("buckeroo")); // They share a CRC.
    EXPECT_NE(ObjectId("a"), ObjectId("A"));
    // An empty name gives Invalid, whereas a default id is null, which counts as valid. Data keeps
    // the two apart as well: "" is invalid and ~ is null.
    EXPECT_EQ(ObjectId(""), ObjectId::Invalid);
    EXPECT_NE(ObjectId(), ObjectId::Invalid);
    EXPECT_TRUE(ObjectId::IsValid(nullptr));
    EXPECT_FALSE(ObjectId::IsValid(ObjectId("")));

    const auto ids = FromData<std::vector<ObjectId>>(DataNode::ParseYaml(R"([easy, "", ~])", "test"));
    EXPECT_THAT(ids, testing::ElementsAre(ObjectId("easy"), ObjectId::Invalid, ObjectId()));
}

TEST(ObjectIdTest, OnlyACopyIsTheSameObject) {
    const ObjectId id("easy");
    ObjectId copy = id;
    EXPECT_TRUE(copy.IsSameObject(id));
    EXPECT_FALSE(ObjectId("easy").IsSameObject(id));
    // Assigning the same id again ends the identity that copying gave, though both still compare
    // equal.
    copy.SetId(id);
    EXPECT_FALSE(copy.IsSameObject(id));
}

class Lighthouse final : public BaseSystem<Lighthouse> {
public:
    void OnAwake() override { Woke = true; }

    bool Woke = false;
};
REFLECT(Lighthouse, BaseSystem<Lighthouse>) {}

using FoundationTest = RuntimeTest;

TEST_F(FoundationTest, ADuplicateSingletonWakesAndThenRemovesItself) {
    const auto first = Spawn<Lighthouse>("Lighthouse: {}");
    const auto second = Spawn<Lighthouse>("Lighthouse: {}");
    // The duplicate is fully awake until the next frame removes it. Its removal sets IsDestroy
    // although the first instance lives on, and a restart clears the flag.
    EXPECT_TRUE(second->Woke);
    EXPECT_FALSE(Lighthouse::IsDestroy());

    RunFrames();
    EXPECT_FALSE(second);
    EXPECT_EQ(Lighthouse::Instance(), first);
    EXPECT_TRUE(Lighthouse::IsDestroy());

    Restart();
    EXPECT_FALSE(Lighthouse::Instance());
    EXPECT_FALSE(Lighthouse::IsDestroy());
}

TEST_F(FoundationTest, APersistentSingletonTakesOverAndNobodySucceedsIt) {
    const auto first = Spawn<Lighthouse>("Lighthouse: {}");
    const auto second = Spawn<Lighthouse>("Lighthouse: {IsPersistent: true}");
    EXPECT_EQ(Lighthouse::Instance(), second);

    second->Owner().DestroyNow();
    RunFrames();
    // The first instance was displaced but not destroyed, and it does not move up when its
    // successor goes.
    EXPECT_TRUE(first);
    EXPECT_FALSE(Lighthouse::Instance());
}

TEST_F(FoundationTest, WaitsTheGivenNumberOfFrames) {
    // Zero frames end within the starting call, without waiting for a frame.
    EXPECT_FALSE(StartDetachedStep(WaitFor::Frames(0)).IsRunning());
    const StepHandle wait = StartDetachedStep(WaitFor::Frames(3));
    RunFrames(2);
    EXPECT_TRUE(wait.IsRunning());
    RunFrames();
    EXPECT_FALSE(wait.IsRunning());
}

} // namespace
} // namespace Orvo::Velmora
