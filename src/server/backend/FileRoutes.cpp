#include "server/backend/FileRoutes.h"

#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "server/backend/EntityFiles.h"

#include <fmt/format.h>
#include <httplib.h>

namespace Orvo::Server {
namespace {

/// The caller's entity, which is the only one that the call may name.
const std::string& OwnEntity(BackendServer::Call& call) {
    const Arguments entity = call.Body.Object("Entity");
    call.Player().RequireEntity(entity.Text("Id"), entity.Text("Type"));
    return call.Player().EntityId;
}

/// A PUT or a GET of bytes, in a transaction of its own. Its answer is plain text, as the address is all it has.
void Transfer(BackendServer& backend, const EntityFiles& files, bool isPut, const httplib::Request& request,
              httplib::Response& response) {
    const auto query = [&request](const char* name) { return request.get_param_value(name); };
    try {
        Transaction tx(backend.Db());
        const FileTransfer answer =
            isPut ? files.Put(tx, request.matches[1].str(), request.matches[2].str(), query, request.body)
                  : files.Get(tx, request.matches[1].str(), request.matches[2].str(), query);
        if (answer.Status == 200 && isPut)
            tx.Commit();
        response.status = answer.Status;
        response.set_content(answer.Body, answer.Status == 200 ? "application/octet-stream" : "text/plain");
    } catch (const std::exception& error) {
        backend.Log(fmt::format("The backend failed on a file's bytes: {0}", error.what()));
        response.status = 500;
        response.set_content("The server failed, and kept nothing of the transfer", "text/plain");
    }
}

/// A value that is not a text is given as its JSON text.
nlohmann::json TitleData(const BackendServer& backend, const Arguments& request) {
    const nlohmann::json data = backend.Data().Get("backend").value("TitleData", nlohmann::json::object());
    const nlohmann::json* keys = request.Find("Keys");
    if (keys && (!keys->is_array() || !std::ranges::all_of(*keys, &nlohmann::json::is_string)))
        request.Refuse("Keys", "must be a list of texts");
    nlohmann::json answer = nlohmann::json::object();
    for (const auto& [key, value] : data.items())
        if (!keys || std::ranges::any_of(*keys, [&key](const nlohmann::json& wanted) { return wanted == key; }))
            answer[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return {{"Data", std::move(answer)}};
}

} // namespace

void MountFileRoutes(BackendServer& backend) {
    EntityFiles::CreateTables(backend.Db());
    const auto files = std::make_shared<EntityFiles>(
        EntityFilesSettings{.Origin = backend.Http().Origin(), .Now = [&backend] { return backend.Now(); }});

    using Access = BackendServer::Access;
    backend.Route("ListFiles", Access::Player,
                  [files](BackendServer::Call& call) { return files->List(call.Tx, OwnEntity(call)); });
    backend.Route("StartFileUploads", Access::Player, [files](BackendServer::Call& call) {
        return files->InitiateUploads(call.Tx, OwnEntity(call), call.Body);
    });
    backend.Route("FinishFileUploads", Access::Player, [files](BackendServer::Call& call) {
        return files->FinalizeUploads(call.Tx, OwnEntity(call), call.Body);
    });
    backend.Route("AbortFileUploads", Access::Player, [files](BackendServer::Call& call) {
        return files->AbortUploads(call.Tx, OwnEntity(call), call.Body);
    });

    backend.Route("GetTitleData", Access::Player,
                  [&backend](BackendServer::Call& call) { return TitleData(backend, call.Body); });

    backend.Http().Routes().Put(EntityFiles::AddressPattern,
                                [&backend, files](const httplib::Request& request, httplib::Response& response) {
                                    Transfer(backend, *files, true, request, response);
                                });
    backend.Http().Routes().Get(EntityFiles::AddressPattern,
                                [&backend, files](const httplib::Request& request, httplib::Response& response) {
                                    Transfer(backend, *files, false, request, response);
                                });
}

} // namespace Orvo::Server
