/*
 * Plays a parent system and its child for a set time and compares the number of living particles
 * with rate times time. Stopping, pausing, catching up and a full pool are checked as well, and
 * the numbers rest on a life of one second, which bounds how many can be alive at once.
 */
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

class ParticleSystemTest : public RuntimeTest {
public:
    /// 20 particles a second that live one second, rising at 1 m/s, on a parent with a child system.
    ParticleSystemTest() {
        constexpr std::string_view system = "{StartLifetime: [1, 1], StartSpeed: [1, 1], Shape: {Radius: 0, Angle: 0}, "
                                            "Emission: {RateOverTime: 20}, MaxParticles: 30}";
        // The same settings go to both systems; doubled braces are the ones fmt leaves in the
        // text.
        Root = Spawn<ParticleSystem>(
            fmt::format("{{ParticleSystem: {0}, children: {{Child: {{ParticleSystem: {0}}}}}}}", system));
        Child = Root->Owner().FindChild("Child")->GetComponent<ParticleSystem>();
    }

    Ref<ParticleSystem> Root;
    Ref<ParticleSystem> Child;
};

TEST_F(ParticleSystemTest, EmitsTheLevelsShareOfItsRate) {
    ASSERT_TRUE(Runtime::Find<Graphics>());
    const auto level = MakeAsset<PipelineSettings>();
    level->ParticleEmission = 0.5f;
    Graphics::Get().SetSettings(level);
    Root->Play();
    RunSeconds(0.5);
    // 20 a second * 0.5 from the level * 0.5 seconds = 5.
    EXPECT_NEAR(Root->ParticleCount(), 5, 1);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndLetsItsParticlesLiveOutWhenStopped) {
    EXPECT_TRUE(Root->IsStopped());
    Root->Play();
    EXPECT_TRUE(Child->IsPlaying()) << "children too";
    RunSeconds(0.5);
    EXPECT_NEAR(Root->ParticleCount(), 10, 1);
    // The first particle is nearly half a second old and has risen about as many metres.
    EXPECT_GT(Root->Particles()[0].Position.y, 0.4f);

    Root->Stop();
    EXPECT_FALSE(Root->IsEmitting());
    EXPECT_TRUE(Root->IsPlaying()) << "until the last particle has gone";
    RunSeconds(1.1);
    EXPECT_EQ(Root->ParticleCount(), 0);
    EXPECT_TRUE(Root->IsStopped());
}

TEST_F(ParticleSystemTest, APausedSystemHoldsStillAndACatchUpRunsOnlyWhatCanStillBeSeen) {
    Root->Play(false);
    RunSeconds(0.5);
    Root->Pause(false);
    const float height = Root->Particles()[0].Position.y;
    RunSeconds(0.5);
    EXPECT_EQ(Root->Particles()[0].Position.y, height);
    EXPECT_TRUE(Child->IsStopped()) << "left out";

    // 1000 seconds at 20 a second would make 20000 particles, but those of the last second are the
    // ones still alive, and the system stays paused.
    Root->Simulate(1000.0f, false);
    EXPECT_TRUE(Root->IsPaused());
    EXPECT_NEAR(Root->ParticleCount(), 20, 1) << "a second of particles, the longest life";
    for (const ParticleSystem::Particle& particle : Root->Particles())
        EXPECT_LT(particle.Age, 1.0f);
}

TEST_F(ParticleSystemTest, AFullPoolGivesUpItsOldestAndASteadySystemAllocatesNothing) {
    // About 50 particles in half a second overrun the 30 places. Allocations are counted from then
    // on, with the pool already filled.
    Root->Emission.RateOverTime = 100.0f;
    Root->Play(false);
    RunSeconds(0.5);
    EXPECT_EQ(Root->ParticleCount(), 30);
    const size_t before = AllocationCount();
    for (int frame = 0; frame < 50; ++frame) {
        Root->OnFrame();
        Root->Geometry(Vec3(0, 0, -5));
    }
    EXPECT_EQ(AllocationCount(), before);
}

} // namespace
} // namespace Platform
