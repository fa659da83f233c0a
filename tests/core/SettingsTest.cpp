/*
 * Exercises the player's settings container: reading, changing, applying and discarding values,
 * and filling them from a preset. The fixture writes each notice it hears into one string, so a
 * test can assert both which notices came and in what order.
 */
#include "core/settings/SettingsPreset.h"
#include "platform/fsm/StateMachine.h"
#include "support/game/PlayerData.h"

namespace Orvo::VKZ {
namespace {

const ObjectId Laps("Laps");
const ObjectId Difficulty("Difficulty");

struct SettingsTest : RuntimeTest {
    SettingsTest() {
        // Applied before the listeners are added, so whatever this call announces is not recorded.
        Values->Apply();
        Values->Changed.Add(&m_listener, [this] { m_heard += "container "; });
        for (const std::string name : {"Laps", "Difficulty", "Changed"})
            Assets().Load<GameEvent>("events/settings#" + name)->Register(&m_listener, [this, name] {
                m_heard += name + ' ';
            });
    }
    // Empties the record as it returns it, so each check sees only the notices since the previous
    // call.
    std::string Heard() { return std::exchange(m_heard, {}); }

    Ref<SettingsData> Values = LoadPlayerSettings(*this);

private:
    Object m_listener;
    std::string m_heard;
};

TEST_F(SettingsTest, EveryShippedVariableIsListedAndReportsItsOwnChanges) {
    for (const auto& [name, part] : Assets().Load<AssetCollection>("settings/variables")->Parts) {
        const auto variable = part.As<SettingsVariableBase>();
        EXPECT_EQ(Values->GetVariable(variable->Id()), variable) << name;
        EXPECT_EQ(variable->ChangedEvent->AssetName(), name);
    }
}

TEST_F(SettingsTest, DiscardReturnsToTheLastAppliedValues) {
    Values->SetValue(Laps, 5);
    EXPECT_EQ(Heard(), "container Laps Changed ");
    // The first Apply settles the pending change and raises Changed; the second has nothing to
    // settle and stays silent.
    Values->Apply();
    Values->Apply();
    EXPECT_EQ(Heard(), "Changed ");

    // Laps is written twice but listed once, in the place of its first change. Discard then
    // notifies the container and Changed once each, not once per variable.
    Values->SetValue(Laps, 6);
    Values->SetValue(Difficulty, ObjectId("other"));
    Values->SetValue(Laps, 7);
    EXPECT_THAT(Values->GetDirtyVariablesIds(), testing::ElementsAre(Laps, Difficulty));
    Heard();
    Values->Discard();
    EXPECT_EQ(Heard(), "container Laps Difficulty Changed ");
    EXPECT_EQ(Values->GetValue<int>(Laps), 5);
    EXPECT_FALSE(Values->Dirty());
}

TEST_F(SettingsTest, OnlyTheVeryIdThatIsHeldIsNoChange) {
    const ObjectId held = Values->GetValue<ObjectId>(Difficulty);
    Values->SetValue(Difficulty, held);
    EXPECT_EQ(Heard(), "");

    // A duplicate is a different id from the one held, so it counts as a change. For an int even
    // writing the same number does.
    Values->SetValue(Difficulty, held.Duplicate());
    Values->SetValue(Laps, Values->GetValue<int>(Laps));
    EXPECT_TRUE(Values->IsDirty(Difficulty));
    EXPECT_TRUE(Values->IsDirty(Laps));
}

TEST_F(SettingsTest, AnUnlistedIdOrAnotherTypeReadsAsZero) {
    const ObjectId unlisted("Unlisted");
    Values->SetValue(unlisted, 1);
    EXPECT_EQ(Values->GetValue<int>(unlisted), 0);
    EXPECT_FALSE(Values->VariablesValues.contains(unlisted));
    EXPECT_EQ(Values->GetValue<float>(Laps), 0.0f);
    EXPECT_EQ(Heard(), "");
}

TEST_F(SettingsTest, APresetIsCommittedAndGraphsBranchOnIt) {
    WriteFile("graph.yaml", R"(
        start: Aids
        events: [No]
        states:
          Aids:
            actions:
              - EvaluateBoolSettingFsmAction: {Variable: settings/variables#AutoSteer, TrueEvent: No, FalseEvent: Yes}
            on: {Yes: Level}
          Level:
            actions:
              - EvaluateObjectIdSettingFsmAction:
                  {Variable: settings/variables#Difficulty, Comparison: other, TrueEvent: Yes, FalseEvent: No}
            on: {Yes: Done}
          Done: {}
    )");
    // Both values are still pending, so a container that is not dirty after the preset shows that
    // the preset commits. States leave only on Yes: Done therefore needs AutoSteer switched off by
    // the preset and a true comparison for Difficulty.
    Values->SetValue(ObjectId("AutoSteer"), true);
    Values->SetValue(Difficulty, ObjectId("other"));
    Assets().Load<SettingsPreset>("settings/presets#Expert")->Apply();
    EXPECT_FALSE(Values->Dirty());

    const auto machine = Spawn<StateMachine>("StateMachine: {Graph: graph}");
    RunFrames();
    EXPECT_EQ(machine->ActiveState(), "Done");
}

} // namespace
} // namespace Orvo::VKZ
