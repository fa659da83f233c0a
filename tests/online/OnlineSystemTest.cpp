#include "core/game/VKZPlayerDataSystem.h"
#include "online/storage/OnlineDataStorage.h"
#include "online/storage/StorageAspect.h"
#include "platform/device/Gzip.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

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

class MemoryCloud final : public StorageAspect {
public:
    void Download(std::string fileName, std::shared_ptr<DownloadAspectOperationResult> result,
                  Callback<DownloadAspectOperationResult> callback) override {
        result->Data = Files.at(fileName);
        callback(*result);
    }
    void Upload(std::string fileName, Bytes data, std::shared_ptr<AspectOperationResult> result,
                Callback<AspectOperationResult> callback) override {
        Files[fileName] = std::move(data);
        callback(*result);
    }
    void Exist(std::string fileName, std::shared_ptr<FileExistAspectOperationResult> result,
               Callback<FileExistAspectOperationResult> callback) override {
        result->Success = Reachable;
        result->Exist = Reachable && Files.contains(fileName);
        if (!Reachable)
            result->Error = {.InnerError = ServiceError{ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED, "Offline"}};
        callback(*result);
    }

    std::map<std::string, Bytes> Files;
    bool Reachable = true;
};
class MemoryCloudFactory final : public AspectFactory<MemoryCloud> {};
REFLECT(MemoryCloudFactory, AspectFactory<MemoryCloud>) {}

using OnlineSystemTest = RuntimeTest;

TEST_F(OnlineSystemTest, BuildsTheServicesOfThisPlatformAndKeepsOneThatFails) {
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

TEST_F(OnlineSystemTest, ACloudThatCannotBeReachedIsNotTakenForAnEmptyOne) {
    const auto online = Spawn<OnlineSystem>("VKZOnlineSystem: {m_AspectFactories: [{class: MemoryCloudFactory}]}");
    RunStep(online->Init());
    const Ref<MemoryCloud> cloud = online->GetAspect<MemoryCloud>();
    const auto data = Spawn<VKZPlayerDataSystem>(R"(
        VKZPlayerDataSystem:
          OperationStartEvent: events/player_data#OperationStart
          OperationEndEvent: events/player_data#OperationEnd
          SettingsDataController: .
          QualitySettingVariable: {_Id: Quality}
        SettingsDataController:
          FileName: settings
          Storage: .
          settings: .
          LoadSucceededEvent: {}
          LoadFailedEvent: {}
          SaveSucceededEvent: {}
          SaveFailedEvent: {}
        Settings: {}
        OnlineDataStorage: {}
    )");

    cloud->Reachable = false;
    RunStep(data->Init());
    ASSERT_FALSE(data->Inited());
    EXPECT_EQ(data->LastInitFailure()->Error.Code, Error::Codes::InvalidRequest);
    EXPECT_EQ(data->LastInitFailure()->Error.Description,
              " Error: ,  InnerError: \nCode: STORAGE_DOWNLOAD_FAILED, Reason: Offline");
    EXPECT_TRUE(cloud->Files.empty());

    cloud->Reachable = true;
    RunStep(data->Init());
    ASSERT_TRUE(data->Inited());
    // One layer of gzip, and none of the device's.
    EXPECT_TRUE(BinarySerializer<SettingsData>().Deserialize(Gzip::Decompress(cloud->Files.at("settings"))));
    EXPECT_TRUE(RunStep(data->LoadDataControllerData(data->SettingsDataController)).Success);
}

} // namespace
} // namespace Orvo::VKZ
