// The content systems against a real server, which publishes one bundle for each label and can be made to misbehave.
#pragma once

#include "content/labels/AddressablesSystem.h"
#include "platform/assets/delivery/ContentCatalog.h"
#include "platform/device/TemporaryFolder.h"
#include "server/LocalServer.h"
#include "server/content/ContentService.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {

class ContentTest : public RuntimeTest {
public:
    /// What the server does to the files that it serves. The secure-address service stays sound.
    enum class Fault { None, Drop, Status, Stall, Corrupt };

    static constexpr const char* Token = "s3cret token";
    static inline const std::vector<std::string> Labels{"a", "b", "c", "d", "e"};

    ContentTest();
    ~ContentTest() override;

    /// Boots as the game does, knowing only an empty catalog of downloads. Key A needs label a, AB needs a and b.
    void Boot(bool requireUpdate = false);
    /// Starts a machine whose state Start has these actions and transitions, beside the end states Yes and No.
    Ref<SceneObject> RunActions(std::string_view actions, std::string_view transitions = "Finished: Yes");
    static std::string StateOf(Ref<SceneObject> machine);

    /// Runs frames in real time, for as long as the network needs. False after ten seconds.
    [[nodiscard]] bool Await(const std::function<bool()>& condition);
    void Publish(const std::string& path, std::string_view bytes) const;
    void PublishCatalog() const;
    std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) const;

    TemporaryFolder Device;
    TemporaryFolder Published;
    ContentCatalog Catalog;
    std::atomic<Fault> ServerFault = Fault::None;
    std::optional<Server::LocalServer> Host;
    std::optional<Server::ContentService> Service;

    Ref<AddressablesSystem> System;
    Object Listener;
    int BatchesSucceeded = 0;
    int BatchesFailed = 0;
    int LabelsFailed = 0;

private:
    void StartServer();
};

} // namespace Orvo::VKZ
