// The race display on the ring of tests/race: the shipped providers, the local human on bike 0, a race event of the
// Laps mode, English texts and the player's settings, and the race's view manager to show the shipped views in.
//
//     Start({20, 30, 10});
//     const Ref<ViewController> display = ShowView("views/race/display");
//     FinishLap(0, 83.456);
#pragma once

#include "core/settings/SettingsData.h"
#include "db/GameModeConfs.h"
#include "db/RiderRecords.h"
#include "platform/ui/text/Label.h"
#include "race/RingTest.h"
#include "race/events/RaceEvent.h"
#include "race/providers/timing/RaceTimer.h"
#include "support/game/PlayerData.h"
#include "ui/localization/LocalizationSystem.h"
#include "ui/views/HUD.h"

namespace Orvo::VKZ {

class RingHudTest : public RingTest {
public:
    RingHudTest() {
        Spawn("base: systems/addressables");
        Settings = LoadPlayerSettings(*this);
        Spawn<LocalizationSystem>("base: systems/localization")->SetLanguage(ObjectId("en"));
        EXPECT_TRUE(RunUntil([] { return !LocalizationSystem::Instance()->Language().IsInvalid(); }));
    }

    /// Starts the ring's race with those places (the human's first), as a race of the Laps mode. `more` adds to the
    /// providers' object.
    void Start(std::initializer_list<float> places, int laps = 3, const std::string& more = "") {
        RingTest::Start(places, "PenaltyDataProvider: {}, " + more);
        const auto race = std::make_shared<RaceEvent>();
        const auto mode = Clone(Assets().Load<DBLapsRaceGameModeConf>("database/modes#Laps"));
        mode->NumLaps = laps;
        race->GameModeConf = mode;
        auto data = std::make_shared<BikeCompetitorData>();
        data->Driver = Assets().Load<VKZDBDriver>("database/riders#Varrani");
        race->AddCompetitor(
            std::make_shared<BikeRaceEventCompetitor>(PlayerState::MakePlayerGUID(0, false), data, false));
        State->RaceEvent = race;
        Hud = Spawn<RaceHUD>("base: views/managers/race");
        Hud->Init();
    }

    Ref<ViewController> ShowView(std::string_view address) {
        const Ref<ViewController> view = Hud->ShowView(Assets().Load<Template>(address), false);
        RunFrames(2);
        return view;
    }

    /// Sets the race clock and has the rider touch the ring's gate. The line is gate 0.
    void TouchAt(double seconds, int rider, int gate) {
        Provider<RaceTimer>().ElapsedSeconds = seconds;
        const auto touch = Assets().Load<CheckpointTouchedEvent>("events/checkpoints#LapTouched");
        touch->Vehicle = Bikes.at(rider);
        touch->Checkpoint = Ring->Checkpoints()[gate];
        touch->Raise();
    }
    /// The rider rides a whole lap by the gates, ending on the line at that race time.
    void RideLapUntil(int rider, double seconds) {
        for (int gate = 1; gate < Gates; ++gate)
            TouchAt(seconds - 1.0, rider, gate);
        TouchAt(seconds, rider, 0);
    }

    /// The text of the first label of that object below the view, as UTF-8, with blank digits as "_".
    static std::string TextOf(const ViewController& view, std::string_view path) {
        const Ref<SceneObject> object = view.Owner().FindChild(path);
        EXPECT_TRUE(object) << path;
        std::string text = object ? object->GetComponent<UI::Label>()->Text : "";
        for (size_t at; (at = text.find("\u200B")) != std::string::npos;)
            text.replace(at, 3, "_");
        return text;
    }

    Ref<SettingsData> Settings;
    Ref<RaceHUD> Hud;
};

} // namespace Orvo::VKZ
