#include "server/backend/PlayerRoutes.h"

#include "server/backend/BackendError.h"
#include "server/backend/BackendServer.h"
#include "server/games/GamesService.h"

namespace Orvo::Server {
namespace {

constexpr std::size_t MaxCustomIdCharacters = 100;

using Json = nlohmann::json;

Json InventoryJson(const std::vector<ItemInstance>& items) {
    Json list = Json::array();
    for (const ItemInstance& item : items) {
        Json entry = {{"InstanceId", item.InstanceId}, {"CatalogId", item.CatalogId}, {"CustomData", item.CustomData}};
        if (item.PurchaseDate)
            entry["PurchaseDate"] = *item.PurchaseDate;
        list.push_back(std::move(entry));
    }
    return list;
}

Json PlayerInfo(BackendServer& backend, Transaction& tx, const Caller& player, const Arguments* request) {
    const auto wants = [&](std::string_view flag) { return request && request->Flag(flag, false); };
    PlayerStore& store = backend.Store();
    Json info = Json::object();
    const std::string displayName = backend.Players().DisplayName(tx, player.Account);
    if (wants("AccountInfo")) {
        Json titleInfo = {{"TitlePlayerAccountId", player.TitleId},
                          {"Created", IsoTime(backend.Players().CreatedAt(tx, player.Account))}};
        if (!displayName.empty())
            titleInfo["DisplayName"] = displayName;
        info["AccountInfo"] = {{"PlayerId", player.PlayerId}, {"TitleInfo", std::move(titleInfo)}};
    }
    if (wants("Profile"))
        info["Profile"] = {{"PlayerId", player.PlayerId}, {"DisplayName", displayName}};
    if (wants("TitleData"))
        info["TitleData"] = backend.Data().Get("backend").value("TitleData", Json::object());
    if (wants("Inventory"))
        info["Inventory"] = InventoryJson(store.Inventory(tx, player.Account));
    if (wants("Currencies"))
        info["Currencies"] = store.Balances(tx, player.Account);
    if (wants("Statistics")) {
        Json statistics = Json::array();
        for (const StatisticValue& value : store.Statistics(tx, player.Account))
            statistics.push_back({{"Name", value.Name}, {"Value", value.Value}, {"Version", value.Version}});
        info["Statistics"] = std::move(statistics);
    }
    if (wants("ReadOnlyData")) {
        Json data = Json::object();
        for (const auto& [key, value] : store.ReadOnlyData(tx, player.Account))
            data[key] = {{"Value", store.Viewed(key, value.Value)}, {"LastUpdated", IsoTime(value.LastUpdated)}};
        info["ReadOnlyData"] = std::move(data);
    }
    if (wants("CharacterInventories"))
        info["CharacterInventories"] = Json::array(); // Players here have no characters.
    return info;
}

void RequireTitle(BackendServer& backend, const Arguments& body) {
    if (body.Text("TitleId") != backend.Data().Get("backend").at("TitleId").get<std::string>())
        body.Refuse("TitleId", "not this server's title");
}

Json SignedIn(BackendServer& backend, BackendServer::Call& call, const SignInOutcome& outcome) {
    const std::optional<Arguments> request = call.Body.OptionalObject("InfoRequest");
    return {{"PlayerId", outcome.Player.PlayerId},
            {"NewlyCreated", outcome.NewlyCreated},
            {"SessionToken", outcome.SessionToken},
            {"SessionExpires", IsoTime(outcome.TokenExpires)},
            {"Entity", {{"Id", outcome.Player.EntityId}, {"Type", outcome.Player.EntityType}}},
            {"Info", PlayerInfo(backend, call.Tx, outcome.Player, request ? &*request : nullptr)}};
}

} // namespace

void MountPlayerRoutes(BackendServer& backend) {
    using Access = BackendServer::Access;
    using Call = BackendServer::Call;

    backend.Route("SignInWithServerAuthCode", Access::Anyone, [&backend](Call& call) {
        RequireTitle(backend, call.Body);
        const std::string platformId = backend.Games().Redeem(call.Tx, call.Body.Text("ServerAuthCode"));
        return SignedIn(backend, call,
                        backend.Players().SignIn(call.Tx, SignInKind::GamesService, platformId,
                                                 call.Body.Flag("CreateAccount", false)));
    });

    backend.Route("SignInWithCustomId", Access::Anyone, [&backend](Call& call) {
        RequireTitle(backend, call.Body);
        const std::string customId = call.Body.Text("CustomId");
        const std::size_t characters = CharacterCount(customId);
        if (characters == 0 || characters > MaxCustomIdCharacters)
            call.Body.Refuse("CustomId", fmt::format("must have 1 to {0} characters", MaxCustomIdCharacters));
        return SignedIn(
            backend, call,
            backend.Players().SignIn(call.Tx, SignInKind::CustomId, customId, call.Body.Flag("CreateAccount", false)));
    });

    backend.Route("SignInWithIdentitySignature", Access::Anyone, [](Call&) -> Json {
        throw BackendError(BackendCode::SignInNotSupported,
                           "Sign-in by identity signature is not offered: this server cannot verify one");
    });

    backend.Route("UpdateDisplayName", Access::Player, [&backend](Call& call) {
        return Json{
            {"DisplayName", backend.Players().SetDisplayName(call.Tx, call.Player(), call.Body.Text("DisplayName"))}};
    });

    backend.Route("GetPlayerInfo", Access::Player, [&backend](Call& call) {
        call.Player().RequirePlayerId(call.Body.Text("PlayerId"));
        const std::optional<Arguments> request = call.Body.OptionalObject("InfoRequest");
        return Json{{"Info", PlayerInfo(backend, call.Tx, call.Player(), request ? &*request : nullptr)}};
    });
}

} // namespace Orvo::Server
