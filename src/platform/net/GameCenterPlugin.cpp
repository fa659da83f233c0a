#include "platform/net/GameCenterPlugin.h"

namespace Platform {
namespace {

[[noreturn]] void Missing(const char* entryPoint) {
    throw NotImplemented(std::string(entryPoint) + " is not implemented: this build has no Apple games plugin");
}

} // namespace

void GameCenterNative::gkp_init() {
    Missing("gkp_init");
}
void GameCenterNative::gkp_authenticate() {
    Missing("gkp_authenticate");
}
void GameCenterNative::gkp_setAuthenticateCallback(const std::string&, const std::string&) {
    Missing("gkp_setAuthenticateCallback");
}
void GameCenterNative::gkp_setLoadPlayersDataCallback(const std::string&, const std::string&) {
    Missing("gkp_setLoadPlayersDataCallback");
}
std::string GameCenterNative::gkp_playerAlias() {
    Missing("gkp_playerAlias");
}
bool GameCenterNative::gkp_isPlayerAuthenticated() {
    Missing("gkp_isPlayerAuthenticated");
}
void GameCenterNative::gkp_loadPlayersData(const std::vector<std::string>&, int, bool, bool) {
    Missing("gkp_loadPlayersData");
}
std::string GameCenterNative::gkp_playerIdentifier() {
    Missing("gkp_playerIdentifier");
}

} // namespace Platform
