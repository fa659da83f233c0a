/*
 * Connects the shop's functions to the backend. It loads the economy once, registers each function
 * under the name that clients call, and hooks up the advert reward. Each call gets its own
 * PlayerCareerStore, bound to that call's transaction and player.
 */
#include "server/career/ShopServer.h"

#include "server/career/PlayerCareerStore.h"
#include "server/career/ShopFunctions.h"

#include <memory>

namespace Orvo::Server {
namespace {

using Career::Economy;
using Career::ShopStore;
using nlohmann::json;

} // namespace

void MountShop(BackendServer& backend) {
    // The handlers copy this shared pointer, which keeps the economy alive after MountShop
    // returns. An empty built folder is passed on as an empty path, since appending to it would
    // give a relative "career" folder.
    const auto economy = std::make_shared<const Economy>(Economy::Load(
        backend.Data().Folder() / "career",
        backend.Data().BuiltFolder().empty() ? std::filesystem::path() : backend.Data().BuiltFolder() / "career"));
    // Captured by reference below, so the catalog must outlive the registered functions.
    const Catalog& catalog = backend.StoreCatalog();
    using Function = std::function<json(ShopStore&, const json&)>;
    const std::pair<const char*, Function> functions[] = {
        {"UseItem", [=, &catalog](ShopStore& s, const json& a) { return Career::UseItem(s, *economy, catalog, a); }},
        {"CheatRepairBike", [=](ShopStore& s, const json& a) { return Career::CheatRepairBike(s, *economy, a); }},
        {"InitCustomBundlePurchase",
         [&catalog](ShopStore& s, const json& a) { return Career::InitCustomBundlePurchase(s, catalog, a); }},
        {"ResolveCustomBundlePurchase",
         [&catalog](ShopStore& s, const json& a) { return Career::ResolveCustomBundlePurchase(s, catalog, a); }},
        {"ConsumeUserOneTimeOffer",
         [&catalog](ShopStore& s, const json& a) { return Career::ConsumeUserOneTimeOffer(s, catalog, a); }},
        {"DownloadContentPurchase",
         [=](ShopStore& s, const json& a) { return Career::DownloadContentPurchase(s, *economy, a); }},
        {"ManufacturerUnlockPurchase",
         [=](ShopStore& s, const json& a) { return Career::ManufacturerUnlockPurchase(s, *economy, a); }},
    };
    for (const auto& [name, function] : functions) {
        // The function is captured by copy, because the array it comes from ends with MountShop.
        backend.Functions().Register(name, [&backend, function](FunctionCall& call) {
            PlayerCareerStore store(backend, call.Tx, call.Player);
            return function(store, call.Arguments);
        });
    }

    backend.OnAdvertWatched([&backend, economy](Transaction& tx, const Caller& player,
                                                const AdvertReward& reward) -> std::optional<std::string> {
        nlohmann::json args = nlohmann::json::object();
        for (const auto& [name, value] : reward.ServerParameters)
            args[name] = value;
        PlayerCareerStore store(backend, tx, player);
        const nlohmann::json answer = Career::GrantAdvertReward(store, *economy, backend.StoreCatalog(), args);
        // A returned text is the reason for a refusal; nullopt means success, which includes an
        // advert that has paid already.
        if (!answer.value("success", false))
            return answer.value("message", std::string("The reward was refused"));
        return std::nullopt;
    });
}

} // namespace Orvo::Server
