// Puts the career on the backend: its server functions ("Login", "Logout", "StartSession", "EndSession", "AddHC"),
// its starting grants for each new account, and the rivals on the leaderboards of a database that has none. The
// economy is read from data/server/career/ when the backend starts.
#pragma once

namespace Orvo::Server {

class BackendServer;

/// Once, from the backend's constructor. Throws, naming the file, when the economy data is bad.
void MountCareer(BackendServer& backend);

} // namespace Orvo::Server
