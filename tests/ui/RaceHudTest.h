// The fixture of tests of the race's own screens: the booted game's systems, and a race laid out by hand in the
// menu's scene: a game state with both starts, the race event, the human on a bike of their own, and the race's HUD.
// The other riders are in the race event only. (RaceTest's own races need every competitor's templates.)
#pragma once

#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/cast/RacePlayerState.h"
#include "support/game/RaceTest.h"
#include "ui/views/HUD.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {

class RaceHudTest : public RaceTest {
public:
    /// The human starts in that slot, from 0; the last by default.
    void SetUpRace(int riders = 4, int humanSlot = -1);

    /// Shown through the HUD, and given some frames to arrive.
    template<class T>
    Ref<T> Show(std::string_view view) {
        const Ref<ViewController> shown = Hud->ShowView(Assets().Load<Template>(view), false);
        RunFrames(3);
        return shown.As<T>();
    }

    static ObjectId HumanId() { return PlayerState::MakePlayerGUID(0, false); }
    /// A result for each competitor, in that order; a time below 0 gives an unclassified one.
    void SetTimedResults(std::initializer_list<std::pair<ObjectId, double>> seconds);

    Ref<RaceGameState> State;
    std::shared_ptr<RaceEvent> Race;
    Ref<RacePlayerController> Human;
    Ref<VKZBike> Bike;
    Ref<RaceHUD> Hud;
};

} // namespace Orvo::VKZ
