// The garage's and the store's backend calls, through the game's own online system, against a real backend.
#include "career/garage/GarageAspect.h"
#include "online/system/LoginAspect.h"
#include "online/system/PlayerProfile.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

namespace Orvo::VKZ {

enum class ShopTestCodes { None = 0, GenericFailure = 30, DeviceIdMismatch = 33 };
REFLECT_ENUM(ShopTestCodes, None, GenericFailure, DeviceIdMismatch);

struct ShopTestLoginArguments : LoginArguments {
    std::string DeviceId = "phone";
};
REFLECT(ShopTestLoginArguments, LoginArguments) {
    FIELD(DeviceId);
}

/// Signs in and runs "Login", as the game's own login aspect does, without installing its answer.
class ShopTestLoginAspect final
    : public LoginAspect<ShopTestLoginArguments, LoginResponse, LogoutArguments, LogoutResponse,
                         LoginAspectOperationResult, LogoutAspectOperationResult, ShopTestCodes> {
protected:
    bool IsErrorCode(ShopTestCodes code) override { return code != ShopTestCodes::None; }
    std::optional<ServiceError> GenerateServiceError(ShopTestCodes) override {
        return ServiceError{.Code = ServiceErrorCodes::GENERIC_FAILURE};
    }
    std::optional<ServiceError> GenerateDefaultServiceError() override { return GenerateServiceError({}); }
    void InternalOnLoginSuccess(LoginAspectOperationResult&, const LoginResponse&) override {}
    void InternalOnLogoutSuccess(LogoutAspectOperationResult&, const LogoutResponse&) override {}
};

class ShopTestLoginAspectFactory final : public AspectFactory<ShopTestLoginAspect> {};
REFLECT(ShopTestLoginAspect, AspectBase) {}
REFLECT(ShopTestLoginAspectFactory, AspectFactory<ShopTestLoginAspect>) {}

namespace {

class ShopAspectsTest : public RuntimeTest {
public:
    ShopAspectsTest() {
        Host.Start();
        Http().Lockstep = true;
        Http().Reroute("https://services.vkz.invalid", Host.Origin());
        Online = Spawn<VKZOnlineSystem>(R"(
            VKZOnlineSystem:
              m_ServiceFactories:
                - {class: GooglePlayGamesServiceFactory, m_Platform: ANDROID}
                - {class: BackendServiceFactory, m_Platform: ALL, CDNBaseURL: "https://services.vkz.invalid/cdn", TitleId: 7C3E1}
              m_AspectFactories: [{class: ShopTestLoginAspectFactory}, {class: GarageAspectFactory}]
        )");
        RunStep(Online->Init());
        TakeInfos("");
    }

    /// The logged-in player's title id.
    std::string LogIn() {
        const auto result = std::make_shared<LoginAspectOperationResult>();
        RunStep(Online->GetAspect<ShopTestLoginAspect>()->Login({}, result));
        EXPECT_TRUE(result->Success) << result->ToString();
        TakeInfos("");
        PlayerId = result->PlayerProfile ? result->PlayerProfile->Id : std::string();
        return result->PlayerProfile ? result->PlayerProfile->TitleId : std::string();
    }
    /// The server's own view of the player's inventory, by catalog id.
    std::vector<std::string> Inventory(std::string_view catalogId = {}) {
        Server::Transaction tx(Backend.Db());
        std::vector<std::string> ids;
        const std::optional<Server::Caller> player = Backend.Players().FindByPlayerId(tx, PlayerId);
        if (!player)
            return ids;
        for (const Server::ItemInstance& item : Backend.Store().Inventory(tx, player->Account))
            if (catalogId.empty() || item.CatalogId == catalogId)
                ids.push_back(item.InstanceId);
        return ids;
    }

    TemporaryFolder State;
    Server::LocalServer Host;
    Server::BackendServer Backend{Host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "data/server"}};
    Ref<VKZOnlineSystem> Online;
    std::string PlayerId;
};

TEST_F(ShopAspectsTest, KitsAreAppliedThroughTheBackendAndARefusalCarriesItsMessage) {
    GarageAspect& garage = *Online->GetAspect<GarageAspect>();
    const auto offline = std::make_shared<AspectOperationResult>();
    RunStep(garage.UseInventoryItem("", {}, offline));
    EXPECT_FALSE(offline->Success);
    ASSERT_TRUE(offline->Error && offline->Error->InnerError);
    EXPECT_EQ(offline->Error->InnerError->Code, ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR);

    const std::string me = LogIn();
    const std::vector<std::string> kits = Inventory("repair_tires_common");
    ASSERT_EQ(kits.size(), 1u);
    const auto twice = std::make_shared<AspectOperationResult>();
    RunStep(garage.UseInventoryItem(me, {.ItemIds = {kits[0], kits[0]}}, twice));
    EXPECT_FALSE(twice->Success);
    ASSERT_TRUE(twice->Error);
    EXPECT_THAT(twice->Error->Error, testing::HasSubstr("twice"));
    EXPECT_FALSE(twice->Error->InnerError);
    EXPECT_EQ(Inventory("repair_tires_common"), kits);

    const auto used = std::make_shared<AspectOperationResult>();
    RunStep(garage.UseInventoryItem(me, {.ItemIds = kits}, used));
    EXPECT_TRUE(used->Success) << used->ToString();
    EXPECT_TRUE(Inventory("repair_tires_common").empty());

    const auto cheat = std::make_shared<AspectOperationResult>();
    RunStep(garage.CheatRepairBike(me, cheat));
    EXPECT_FALSE(cheat->Success) << "the shipped server has the developer aids off";
}

} // namespace
} // namespace Orvo::VKZ
