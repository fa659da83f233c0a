// The player calls of the backend: sign-in (by the games service's server auth code, or by a device's custom id),
// the display name, and the combined player info.
//
//   SignInWithServerAuthCode {"TitleId", "ServerAuthCode", "CreateAccount", "InfoRequest": {flags}}
//   SignInWithCustomId       {"TitleId", "CustomId", "CreateAccount", "InfoRequest": {flags}}
//       -> {"PlayerId", "NewlyCreated", "SessionToken", "SessionExpires", "Entity": {"Id", "Type"}, "Info": {...}}
//   SignInWithIdentitySignature  -> refused: nothing here can verify such a signature
//   UpdateDisplayName {"DisplayName"}  -> {"DisplayName"}
//   GetPlayerInfo {"PlayerId", "InfoRequest": {flags}}  -> {"Info": {...}}
//
// The flags of "InfoRequest", each false when absent: AccountInfo, Profile, TitleData, Inventory, Currencies,
// Statistics, ReadOnlyData, CharacterInventories. "Info" has a member of the same name for each flag set.
#pragma once

namespace Orvo::Server {

class BackendServer;

void MountPlayerRoutes(BackendServer& backend);

} // namespace Orvo::Server
