/*
 * Checks how events reach their handlers: in order of registration, from a list that stays fixed
 * during a dispatch, and with errors confined to that dispatch. State graphs raise events with a
 * payload, and a last test goes through the authored events to see which of them keep handlers
 * after the event system shuts down.
 */
#include "core/events/GameEventSystem.h"
#include "core/events/PayloadEvents.h"
#include "platform/fsm/StateMachine.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

// Handlers append to one string, so a single comparison shows who was called, how often and in
// what order.
struct Listener : Object {
    void A() { Heard += 'a'; }
    void B(GameEvent&) { Heard += 'b'; }
    void Named(const ObjectIdEvent& event) { Heard += event.id.IsNull() ? "-" : event.id.GetName(); }

    std::string Heard;
};

struct GameEventTest : RuntimeTest {
    Asset<GameEvent> Event = MakeAsset<GameEvent>();
    Listener Ear;
};

TEST_F(GameEventTest, ChangesDuringADispatchCountFromTheNext) {
    // This handler changes the list while it is being walked. The first raise still calls A twice
    // and B not at all; the second finds one A and one B, which makes aa + ab.
    Event->Register(&Ear, [&] {
        Event->Unregister(&Ear, &Listener::A);
        Event->Register(&Ear, &Listener::B);
    });
    // The null entry is skipped, and naming the event twice registers the handler twice.
    // Unregister takes away one registration at a time.
    GameEvent::Register(std::vector<Asset<GameEvent>>{Event, nullptr, Event}, &Ear, &Listener::A);
    Event->Raise();
    EXPECT_EQ(Ear.Heard, "aa");
    Event->Raise();
    EXPECT_EQ(Ear.Heard, "aaab");
}

// The inner raise is refused with an error and the outer one goes on to A. The throw then ends the
// dispatch before B. The second raise gets as far as the first, so the exception does not leave
// the event marked as dispatching.
TEST_F(GameEventTest, ARaiseFromWithinIsRefusedAndAThrowEndsOnlyThatDispatch) {
    Event->Register(&Ear, [&] { Event->Raise(); });
    Event->Register(&Ear, &Listener::A);
    Event->Register(&Ear, [] { throw std::runtime_error("Puncture"); });
    Event->Register(&Ear, &Listener::B);
    Event->Raise();
    Event->Raise();

    EXPECT_EQ(Ear.Heard, "aa");
    EXPECT_EQ(TakeErrors("Event already dispatched!"), 2);
    EXPECT_EQ(TakeErrors("GameEvent exception: Puncture"), 2);
}

TEST_F(GameEventTest, AGatedEventIsApprovedOnlyUntilItsReset) {
    const auto gated = LoadText<UIEvent>("{class: UIEvent, Approved: false}");
    EXPECT_FALSE(gated->IsApproved());
    gated->Approve();
    EXPECT_TRUE(gated->IsApproved());
    gated->Reset();
    EXPECT_FALSE(gated->IsApproved());
}

TEST_F(GameEventTest, GraphsRaiseEventsWithTheirPayload) {
    WriteFile("picked.yaml", "class: ObjectIdEvent");
    WriteFile("graph.yaml", R"(
        start: Raise
        states:
          Raise:
            actions:
              - RaiseObjectIdEventFSMAction: {ObjectIdEventToInvoke: picked, ObjectIdToSend: track}
              - RaiseGameEventFsmAction: {EventToRaise: picked}
              - RaiseObjectIdEventFSMAction: {ObjectIdEventToInvoke: picked}
            on: {Finished: Done}
          Done: {}
    )");
    // Registered before the machine exists, because the graph's actions run in its first frame.
    Assets().Load<GameEvent>("picked")->Register(&Ear, &Listener::Named);
    const auto machine = Spawn<StateMachine>("StateMachine: {Graph: graph}");
    RunFrames();
    // The second action raises the event without a payload, so the listener sees the last one
    // again. The third names no id and thereby sends null, heard as "-".
    EXPECT_EQ(Ear.Heard, "tracktrack-");
    EXPECT_EQ(machine->ActiveState(), "Done");
}

/// The events of every authored file that can hold any, wherever it lies.
std::vector<Asset<GameEvent>> ShippedEvents() {
    std::vector<Asset<GameEvent>> events;
    for (const std::string& file : Assets().ListFiles()) {
        if (!file.ends_with(".yaml"))
            continue;
        const std::string text = Assets().ReadFile(file);
        // A look at the text spares loading files that name no event class. A match too many does
        // no harm: what turns out not to be an event becomes null and is erased at the end.
        if (!std::ranges::any_of(ClassInfo::All(), [&](const ClassInfo* info) {
                return info->IsA(typeid(GameEvent)) && text.find(fmt::format("class: {}", info->Name)) != text.npos;
            }))
            continue;
        const Asset<DataAsset> asset = Assets().Load(file);
        // A collection holds its events as parts, so they are gathered one by one; the file's own
        // asset is tried as well.
        if (const auto collection = asset.As<AssetCollection>())
            for (const auto& [name, part] : collection->Parts)
                events.push_back(part.As<GameEvent>());
        events.push_back(asset.As<GameEvent>());
    }
    std::erase(events, nullptr);
    return events;
}

TEST_F(GameEventTest, ARebootClearsEveryShippedEventButItsOwn) {
    const auto system = Spawn<GameEventSystem>("base: systems/events");
    const std::vector<Asset<GameEvent>> events = ShippedEvents();
    for (const Asset<GameEvent>& event : events)
        event->Register(&Ear, &Listener::A);
    // After the shutdown a handler count above zero means that the system missed an event.
    // Collecting addresses makes a failure name the events concerned.
    RunStep(system->Uninit());

    std::vector<std::string> stillHeard;
    for (const Asset<GameEvent>& event : events)
        if (event->HandlerCount() > 0)
            stillHeard.push_back(event->AssetAddress());
    EXPECT_THAT(stillHeard, testing::ElementsAre("events/reboot"));
    EXPECT_EQ(system->GetEventByName("OperationEnd"), Assets().Load("events/player_data#OperationEnd"));
}

} // namespace
} // namespace Orvo::Velmora
