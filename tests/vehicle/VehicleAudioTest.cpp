/*
 * Rides the shipped bike in simulation and checks its audio, either by reading the state of the
 * AudioSource components or by analysing the samples mixed into memory. The tests on
 * VehicleAudioTest call Start first: it installs the loopback device, begins the ride, attaches
 * the audio template and runs the composers. Frame then advances the game and mixes a matching
 * stretch of sound, while Rev pins the engine speed with time stopped. Separate tests cover the
 * pool that hands out sources, and a grid of bikes is mixed to check the headroom.
 */
#include "vehicle/audio/VehicleAudio.h"
#include "PlayerBikeFixture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/fsm/StateMachine.h"
#include "vehicle/audio/AudioSystem.h"
#include "vehicle/audio/VehicleAudioComposers.h"

#include <complex>

namespace Orvo::VKZ {
namespace {

/// The strength of one frequency in the left channel of a stereo mix.
double Strength(std::span<const float> stereo, double hz) {
    // Correlates the samples with a rotating unit vector, which is a Fourier transform evaluated
    // at one chosen frequency. The sum is not divided by the number of frames, so strengths
    // compare only within the same window.
    std::complex<double> sum;
    const double step = 2.0 * std::numbers::pi * hz / LoopbackAudioDevice::SampleRate;
    for (size_t frame = 0; frame < stereo.size() / 2; ++frame)
        sum += static_cast<double>(stereo[2 * frame]) * std::polar(1.0, step * static_cast<double>(frame));
    return std::abs(sum);
}

/// The strongest frequency of the band, to the hertz.
double Loudest(std::span<const float> stereo, double low, double high) {
    // A silent window returns low unchanged, since the comparison below is strict and strongest
    // starts at zero.
    double loudest = low;
    double strongest = 0.0;
    for (double hz = std::round(low); hz <= high; hz += 1.0) {
        if (const double strength = Strength(stereo, hz); strength > strongest) {
            strongest = strength;
            loudest = hz;
        }
    }
    return loudest;
}

/// The shipped player's bike with the shipped audio, heard from its saddle through a device that mixes into memory.
class VehicleAudioTest : public PlayerBikeTest {
public:
    void Start(bool environmentEffects = true) {
        Runtime::Install<AudioOutput>(Device);
        StartRiding();
        Audio = Assets().Load<Template>("bikes/audio")->Instantiate(Bike->Owner())->GetComponent<VehicleAudio>();
        // The composers run last, on a bike that already carries its audio. Doubled braces come
        // out as single ones, and the flag is written into the text as true or false.
        const auto composers = Spawn(fmt::format(
            "{{SetupVehicleAudioPrefabComposer: {{EnableEnvironmentEffects: {}}}, AudioListenerComposer: {{}}}}",
            environmentEffects));
        RunStep(composers->GetComponent<SetupVehicleAudioPrefabComposer>()->Compose(Bike, nullptr));
        RunStep(composers->GetComponent<Velmora::AudioListenerComposer>()->Compose(Bike, nullptr));
    }

    /// Runs a frame and mixes as much sound as it lasted.
    std::vector<float> Frame() {
        RunFrames();
        return Device->Mix(FrameSeconds);
    }

    /// The volume of each loop that plays and whose name begins so.
    std::map<std::string, float> Playing(std::string_view prefix = "") const {
        // Keyed by clip name, so two sources looping the same clip give one entry. A source that
        // plays at zero volume is still listed, while one without a Clip, such as a source busy
        // with a one-shot, is skipped.
        std::map<std::string, float> playing;
        for (const Ref<AudioSource>& source : Audio->Owner().GetComponents<AudioSource>())
            if (source->IsPlaying() && source->Clip && source->Clip->AssetName().starts_with(prefix))
                playing[source->Clip->AssetName()] = source->Volume;
        return playing;
    }

    /// Holds the engine at an rpm with the physics stopped, for a frame of sound.
    void Rev(float rpm) {
        Time::SetScale(0.0f);
        Bike->BikeController->Engine->currentRpm = rpm;
        RunFrames();
    }

    std::shared_ptr<LoopbackAudioDevice> Device = OpenLoopback();
    Ref<VehicleAudio> Audio;
};

TEST_F(VehicleAudioTest, TheEnginesPitchFollowsTheRpmThroughTheGears) {
    Start();
    Input::Script().Press(Key::Up);
    constexpr int FramesAWindow = 5;
    std::vector<float> window;
    std::vector<float> rpms;
    int heardAfterAShift = 0;
    // The time limit ends the ride if fourth gear never comes, and the gear check after the loop
    // then fails.
    while (Bike->VehicleDataProvider->GetGearData().Gear < 4 && Time::Now() < 15.0f) {
        const std::vector<float> mixed = Frame();
        window.insert(window.end(), mixed.begin(), mixed.end());
        rpms.push_back(static_cast<float>(Bike->VehicleDataProvider->GetEngineData().Rpm));
        if (rpms.size() < FramesAWindow)
            continue;
        // An inline four fires twice a turn. A window in which the rpm changes much, at a shift, has no one pitch.
        const auto [low, high] = std::ranges::minmax(rpms);
        // The mean rpm is (low + high) / 2; dividing by 60 and doubling for two firings a turn
        // leaves this. A steady 6000 rpm gives 12000 / 60 = 200 Hz, searched for from 160 to 250
        // Hz and accepted within 3 Hz.
        const double firingHz = (low + high) / 60.0;
        if (high - low < 0.02f * high) {
            EXPECT_NEAR(Loudest(window, 0.8 * firingHz, 1.25 * firingHz), firingHz, 0.015 * firingHz)
                << "at " << low << " rpm in gear " << Bike->VehicleDataProvider->GetGearData().Gear;
            // Unsteady windows are skipped, so without this count the test could pass with no
            // pitch compared in the higher gears.
            heardAfterAShift += Bike->VehicleDataProvider->GetGearData().Gear > 1;
        }
        // Both buffers start over even after a skipped window, so that the samples and the rpms
        // they are judged by cover the same frames.
        window.clear();
        rpms.clear();
    }
    EXPECT_EQ(Bike->VehicleDataProvider->GetGearData().Gear, 4);
    EXPECT_GT(heardAfterAShift, 10);
}

TEST_F(VehicleAudioTest, TheTwoNearestRecordingsShareTheEnginesPowerAndTheRestAreSilent) {
    Start();
    // With equal power the squares of the two volumes add up to one, so halfway between two
    // recordings each plays at about 0.707. 4000 rpm is midway between 3000 and 5000, and 9000
    // between 7500 and 10500.
    const float half = std::sqrt(0.5f);
    using Heard = std::map<std::string, float>;
    const struct {
        float Rpm;
        Heard Volumes;
    } cases[] = {
        {3000, {{"engine_3000", 1.0f}}},
        {1500, {{"engine_3000", half}}}, // from nothing at the sound's lowest rpm
        {4000, {{"engine_3000", half}, {"engine_5000", half}}},
        {9000, {{"engine_7500", half}, {"engine_10500", half}}},
        {14000, {{"engine_14000", 1.0f}}},
    };
    for (const auto& [rpm, volumes] : cases) {
        Rev(rpm);
        const Heard playing = Playing("engine_");
        // Catches a loop that should be silent but plays. A missing one gets -1 below, which is
        // near no expected volume.
        EXPECT_EQ(playing.size(), volumes.size()) << rpm;
        for (const auto& [clip, volume] : volumes)
            EXPECT_NEAR(playing.contains(clip) ? playing.at(clip) : -1.0f, volume, 1e-4f) << clip << " at " << rpm;
    }
    // Each loop is tuned from the rpm of its recording to the engine's.
    Rev(4000);
    // The pitch is the engine's rpm over the recording's: 4000 / 3000 = 1.333 for engine_3000 and
    // 4000 / 5000 = 0.8 for the other.
    for (const Ref<AudioSource>& source : Audio->Owner().GetComponents<AudioSource>())
        if (source->IsPlaying() && source->Clip->AssetName().starts_with("engine_"))
            EXPECT_NEAR(source->Pitch, source->Clip->AssetName() == "engine_3000" ? 4.0f / 3.0f : 0.8f, 1e-5f);
}

TEST_F(VehicleAudioTest, ASimulatedLoadBlendsTheOffLoadRecordingsInWhenTheRpmFalls) {
    Start();
    Audio->EnableEngineOffSamples(true);
    // The simulated load depends on how the rpm changes, so it gets many equal frames to settle.
    // The one frame at 3000 further down is a sharp fall and must switch the recordings at once.
    for (int frame = 0; frame < 300; ++frame)
        Rev(7500);
    // The prefix matches the engine_off_ loops too, so a single element means that they are
    // stopped and not just turned down.
    EXPECT_THAT(Playing("engine_"), testing::ElementsAre(testing::Pair("engine_7500", testing::FloatNear(1.0f, 1e-3f))))
        << "a steady engine is on load";
    Rev(3000);
    EXPECT_THAT(Playing("engine_"),
                testing::ElementsAre(testing::Pair("engine_off_3000", testing::FloatNear(1.0f, 1e-3f))))
        << "a falling one is off load";
}

TEST_F(VehicleAudioTest, TheTyresRollOnTheirSurfaceOnceAndLouderWithSpeed) {
    Start();
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return Speed() > 110.0f; }));
    const std::map<std::string, float> playing = Playing();
    ASSERT_TRUE(playing.contains("roll_road"));
    // The volume is the square root of a share of the power, so a speed of 110 gives sqrt(0.5 *
    // 110 / 220) = 0.5.
    EXPECT_NEAR(playing.at("roll_road"), std::sqrt(0.5f * Speed() / 220.0f), 0.02f) << "both wheels count once";
    EXPECT_EQ(Playing("roll_").size(), 1u);
}

TEST_F(VehicleAudioTest, ImpactsAndShiftsPlayOnceOnTheirOwnSources) {
    Start();
    const auto wall = Assets().Load<PhysicMaterial>("physics/materials[Wall]");
    // Both events are raised by hand and the sources are read with no frame in between, so the
    // sounds must start within these calls.
    Bike->BikeController->IbiscoImpactEvent.Raise(*Bike->BikeController, Vec3(), Vec3(0, 0, 12.5f),
                                                  VehicleCollisionState{true, wall});
    Bike->VehicleDataProvider->GearChangeEvent().Invoke(*Bike->VehicleDataProvider, true, 2);
    // The impact of 12.5 m/s is 45 km/h, so its volume is (45 - 3) / (90 - 3), about 0.483. The
    // volumes are compared in no order, as either sound may get the earlier source.
    std::vector<float> volumes;
    for (const Ref<AudioSource>& source : Audio->Owner().GetComponents<AudioSource>()) {
        if (!source->IsPlaying() || source->Clip)
            continue; // a loop
        volumes.push_back(source->Volume);
        EXPECT_THAT(source->Pitch, testing::AllOf(testing::Ge(0.9f), testing::Le(1.1f)));
    }
    // 45 km/h in a range of 3 to 90; a backfire is always at full volume, scaled down as it plays.
    EXPECT_THAT(volumes, testing::UnorderedElementsAre(testing::FloatNear(42.0f / 87.0f, 1e-4f), 1.0f));
    RunSeconds(1.0);
    EXPECT_TRUE(std::ranges::none_of(Audio->Owner().GetComponents<AudioSource>(),
                                     [](const auto& source) { return source->IsPlaying() && !source->Clip; }));
}

TEST_F(VehicleAudioTest, WithoutEnvironmentEffectsOnlyTheEngineIsHeard) {
    Start(false);
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return Bike->VehicleDataProvider->GetGearData().Gear == 2; }));
    const std::map<std::string, float> playing = Playing();
    // An empty map would let the loop below pass without checking a clip.
    EXPECT_FALSE(playing.empty());
    for (const auto& [clip, volume] : playing)
        EXPECT_TRUE(clip.starts_with("engine_")) << clip;
}

TEST_F(VehicleAudioTest, APauseThatMutesTheEnvironmentIsSilent) {
    Start();
    Spawn("base: systems/audio");
    // Starts disabled, so that Paused is not entered before SetEnabled and the first measurement
    // still hears the ride. Leaving Paused undoes both actions, which the last measurement relies
    // on.
    const auto pause = Spawn<StateMachine>(R"(
        StateMachine:
          enabled: false
          Graph:
            start: Paused
            states:
              Paused:
                actions:
                  - ChangeTimeScaleFsmAction: {timeScale: 0, revertOnExit: true}
                  - MuteEnvironmentSFXFsmAction: {UnmuteOnExit: true}
                on: {Resume: Riding}
              Riding: {})");
    const auto loudest = [&] {
        Frame(); // while the device glides to the new gains
        float peak = 0.0f;
        for (int frame = 0; frame < 10; ++frame)
            for (const float level : Frame())
                peak = std::max(peak, std::abs(level));
        return peak;
    };
    Input::Script().Press(Key::Up);
    EXPECT_GT(loudest(), 0.1f);
    pause->SetEnabled(true);
    EXPECT_EQ(loudest(), 0.0f);
    pause->SendEvent("Resume");
    EXPECT_GT(loudest(), 0.1f);
}

TEST_F(VehicleAudioTest, ASteadyRideSoundsWithoutAllocating) {
    Start();
    // Brings the ride to a steady state first, so that allocations made on the way there are not
    // counted.
    Cruise(Bike->BikeController, 90.0f, 0.0f, 4.0f);
    const size_t before = AllocationCount();
    Cruise(Bike->BikeController, 90.0f, 0.0f, 1.0f);
    // Compared before Playing is called, because building its map allocates.
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_FALSE(Playing("engine_").empty());
    EXPECT_EQ(Playing("roll_").size(), 1u);
}

TEST_F(VehicleAudioTest, UnbindingSilencesTheBike) {
    Start();
    Input::Script().Press(Key::Up);
    RunSeconds(1.0);
    Audio->UnbindFromVehicle();
    EXPECT_FALSE(Audio->engineAudio->IsEnabled());
    EXPECT_FALSE(Audio->environmentAudio->IsEnabled());
    // With an argument the call sets the flag, and without one it reads it. The component itself
    // also needs a bound vehicle to be on.
    Audio->EnableEnvironmentAudio(true);
    EXPECT_FALSE(Audio->environmentAudio->IsEnabled()) << "nothing to hear without a vehicle";
    EXPECT_TRUE(Audio->EnableEnvironmentAudio()) << "the configured flag stays";
}

class AudioSourcePoolTest : public RuntimeTest {};

TEST_F(AudioSourcePoolTest, AnOverflowAddsASourceLikeTheFirstThatServesAgainOnceFree) {
    const auto pool = Spawn<AudioSourcePool>(R"(
        AudioSource: {Group: 'audio/mixer#Environment', SpatialBlend: 1, MinDistance: 1.5}
        AudioSourcePool: {sources: ['.:AudioSource']})");
    const auto clip = MakeAsset<AudioClip>(Wave{.Samples = std::vector<int16_t>(44100, 1000)});
    // A source is free while it is not playing. No frame runs before the next request, so this
    // clip keeps the first source busy.
    pool->GetFreeSource()->PlayOneShot(clip);

    const Ref<AudioSource> added = pool->GetFreeSource();
    EXPECT_EQ(TakeWarnings("AudioSourcePool out of sources"), 1);
    EXPECT_EQ(added->Group, pool->sources.front()->Group);
    EXPECT_EQ(added->SpatialBlend, 1.0f);
    EXPECT_EQ(added->MinDistance, 1.5f);
    // Asking does not reserve a source: the added one stays idle until something plays on it, so
    // it is returned again.
    EXPECT_EQ(pool->GetFreeSource(), added);
    EXPECT_EQ(TakeWarnings("out of sources"), 0) << "the added source is in the pool";

    added->PlayOneShot(clip);
    pool->GetFreeSource();
    EXPECT_EQ(TakeWarnings("out of sources"), 1);
    EXPECT_EQ(pool->sources.size(), 3u);
    EXPECT_EQ(pool->Owner().GetComponents<AudioSource>().size(), 3u) << "no source outside the pool";
}

// The refusal comes on loading, before a pool exists, so an overflow can count on a first source
// to copy.
TEST_F(AudioSourcePoolTest, APoolWithoutSourcesIsRefused) {
    EXPECT_THROW(LoadText<Template>("AudioSourcePool: {sources: []}"), DataError);
}

} // namespace
} // namespace Orvo::VKZ

namespace Orvo::VKZ {
namespace {

TEST_F(VehicleAudioTest, TwentyBikesOnTheGridStayClearOfClipping) {
    Start();
    const auto composer =
        Spawn<SetupVehicleAudioPrefabComposer>("SetupVehicleAudioPrefabComposer: {EnableEnvironmentEffects: true}");
    std::vector<Ref<VKZBike>> bikes{Bike};
    // The player in the middle of a grid of three columns, a place every 4 m.
    constexpr int PlayersPlace = 10;
    for (int place = 0; place < 20; ++place) {
        if (place == PlayersPlace)
            continue;
        // Place 10 works out at x = 0, z = 0, the player's own slot. Place 0 is at x = 3.2, z = 40
        // and place 19 at x = 0, z = -36.
        const Vec3 slot(3.2f * static_cast<float>(1 - place % 3), 0.02f,
                        4.0f * static_cast<float>(PlayersPlace - place));
        const auto bike = Assets()
                              .Load<Template>("bikes/bike_open_ground")
                              ->Instantiate(slot, Math::Identity)
                              ->GetComponent<VKZBike>();
        // Shares the player's input data, so that the one key pressed below drives the whole grid.
        bike->GetComponentInChildren<HandlebarRawInputModifier>()->BikeInputData =
            Layout->GetComponent<Brightwhirl::Handlebar::BikeInputData>();
        Assets().Load<Template>("bikes/audio")->Instantiate(bike->Owner());
        RunStep(composer->Compose(bike, nullptr));
        bikes.push_back(bike);
    }
    float peak = 0.0f;
    const auto listen = [&](double seconds) {
        for (double time = 0.0; time < seconds; time += FrameSeconds)
            for (const float level : Frame())
                peak = std::max(peak, std::abs(level));
    };
    // With the soundtrack at full volume too.
    Spawn<AudioSystem>("base: systems/audio")
        ->SoundtrackSource()
        ->CrossFade(Assets().Load<AudioClip>("audio/music.wav"), 1.0f, 0.0f, 0.0f);
    // In neutral with the handbrake on, the engines rev on the spot. Releasing the bikes together
    // makes their shifts coincide.
    for (const Ref<VKZBike>& bike : bikes)
        bike->InputTranslator->SetForceNeutralAndHandbrake(true);
    Input::Script().Press(Key::Up);
    listen(3.0);
    for (const Ref<VKZBike>& bike : bikes)
        bike->InputTranslator->SetForceNeutralAndHandbrake(false);
    listen(8.0); // through three shifts, made by all at once
    EXPECT_EQ(Bike->VehicleDataProvider->GetGearData().Gear, 4);
    // Shows that the mix was heard at all, since silence would pass the clipping check.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1.0f);
}

} // namespace
} // namespace Orvo::VKZ
