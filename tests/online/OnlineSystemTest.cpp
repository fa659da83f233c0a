/*
 * Runs the online system with a service whose Init fails, and checks which factories it builds for
 * the running platform, what a failed service leaves behind and how queries answer. Each spawned
 * system reads its factories from a YAML text, Init turns the matching ones into services below
 * its owner, and the log lines are then taken by their text and counted. The last test needs no
 * runtime and pins the texts of the result types.
 */
#include "online/system/Aspect.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

// Fails one frame after Init is called, so the system must wait for the step to end before it
// reads the result.
class BrokenService final : public ServiceBase {
public:
    Step<> Init(Ref<OnlineSystem>, std::shared_ptr<ServiceOperationResult> result) override {
        co_await NextFrame();
        result->Success = false;
    }
    Step<> Login(std::shared_ptr<LoginServiceOperationResult>) override { return {}; }
    Step<> Logout(std::shared_ptr<LogoutServiceOperationResult>) override { return {}; }
};
class BrokenServiceFactory final : public ServiceFactory<BrokenService> {};
REFLECT(BrokenService, ServiceBase) {}
REFLECT(BrokenServiceFactory, ServiceFactory<BrokenService>) {}

using OnlineSystemTest = RuntimeTest;

TEST_F(OnlineSystemTest, BuildsTheServicesOfThisPlatformAndKeepsOneThatFails) {
    // The test runtime counts as Android: the IOS factory is skipped with one info, and the ALL
    // factory gives the one child and the one error.
    const auto online = Spawn<OnlineSystem>(R"(
        OnlineSystem:
          m_ServiceFactories:
            - {class: BrokenServiceFactory, m_Platform: IOS}
            - {class: BrokenServiceFactory, m_Platform: ALL}
    )");
    RunStep(online->Init());

    EXPECT_EQ(TakeInfos("Skip factory"), 1);
    EXPECT_EQ(TakeErrors("Unable to initialize BrokenService"), 1);
    EXPECT_EQ(online->Owner().ChildCount(), 1);
    EXPECT_TRUE(online->GetService<BrokenService>());
    EXPECT_FALSE(online->GetAspect<ILoginAspect>());
    EXPECT_EQ(TakeErrors("Cannot find Aspect of type"), 1);
    EXPECT_FALSE(VKZOnlineSystem::Instance());
}

TEST_F(OnlineSystemTest, TheFirstOfTwoMatchingServicesIsFoundAndEveryQueryLogsThePlatform) {
    const auto online = Spawn<VKZOnlineSystem>(R"(
        VKZOnlineSystem:
          m_ServiceFactories:
            - {class: BrokenServiceFactory, m_Platform: ANDROID}
            - {class: BrokenServiceFactory, m_Platform: ALL}
    )");
    RunStep(online->Init());
    TakeErrors("Unable to initialize BrokenService");
    EXPECT_EQ(TakeInfos("Current Platform Android, SF platform : ANDROID"), 1);
    EXPECT_EQ(TakeInfos("Current Platform Android, SF platform : ALL"), 1);
    // Both factories match here, so two services of one type exist, and the query must settle on
    // the first child's.
    EXPECT_EQ(online->GetService<BrokenService>(), online->Owner().GetComponentInChildren<BrokenService>());
    EXPECT_TRUE(VKZOnlineSystem::Instance());
    EXPECT_FALSE(online->GetService<Velmora::OnlineSystem>());
    EXPECT_EQ(TakeErrors("Cannot find Service of type Orvo::Velmora::OnlineSystem"), 1);
}

TEST(OnlineResultsTest, TheResultsTellTheirErrorsInTheirOwnWords) {
    EXPECT_EQ(ServiceOperationResult().ToString(), "ServiceOp : Success: False, Error: ") << "a failure until told";
    const AspectError error{.InnerError = ServiceError{ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR, "Closed"}};
    EXPECT_EQ(error.ToString(), " Error: ,  InnerError: \nCode: BACKEND_FUNCTION_EXECUTION_ERROR, Reason: Closed");
    const AspectOperationResult failed{.Success = false, .Error = error};
    // The error's text starts with a space of its own, hence the two spaces after "Error :".
    EXPECT_EQ(
        failed.ToString(),
        "Success : False , Error :  Error: ,  InnerError: \nCode: BACKEND_FUNCTION_EXECUTION_ERROR, Reason: Closed");
}

} // namespace
} // namespace Orvo::VKZ
