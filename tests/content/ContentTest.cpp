/*
 * Builds the surroundings the content tests run in: a packed bundle for each label, a catalogue
 * that lists them, a local HTTP server that hands them out and the settings of the addressables
 * system. The constructor publishes all this and starts the server; a test may then change Catalog
 * and publish it again before it calls Boot, which initializes the system against that server.
 * ServerFault is set by the test and read on the server's threads, where it decides how a content
 * request is spoiled. Tests drive the actions through RunActions and wait with Await.
 */
#include "content/ContentTest.h"

#include "content/secure/SecureProviders.h"
#include "platform/assets/delivery/Bundle.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/fsm/StateMachine.h"
#include "platform/net/HttpClient.h"

#include <httplib.h>

namespace Orvo::VKZ {

using namespace std::chrono_literals;

ContentTest::ContentTest() {
    Application::Configure({.DataFolder = Device.Path()});
    Catalog = {
        .Name = "downloads",
        .Updates = {{"cdn77://downloads.json", "cdn77://downloads.hash", std::string(SecureEdgeHashProvider::Id)}}};
    for (const std::string& label : Labels) {
        const std::string prop = "downloads/" + label + "/prop.yaml";
        const std::string scene = "downloads/" + label + "/scene.yaml";
        const std::string bytes = Bundle::Pack({{prop, "name: Prop " + label}, {scene, "objects: {Tree: {}}"}});
        Publish(label + ".zip", bytes);
        // The description is made from the very bytes that were published, so what the catalogue
        // says of a bundle agrees with the file served.
        Catalog.Bundles.push_back({DescribeBundle(label, bytes),
                                   "cdn77://" + label + ".zip",
                                   std::string(SecureEdgeAssetBundleProvider::Id),
                                   {label},
                                   {prop, scene}});
    }
    // This comes after the loop because the catalogue and its hash have to cover every bundle
    // added there.
    PublishCatalog();
    StartServer();

    WriteFile("settings/addressables.yaml", R"(
        class: AddressablesSystemSettings
        ResourceProviderManagers:
          - {class: SecureEdgeAssetBundleProviderManager}
          - {class: SecureEdgeHashProviderManager}
          - {class: SecureEdgeJsonAssetProviderManager}
        Labels: [a, b, c, d, e]
        DependenciesPerKeys: [{Key: A, DependenciesLabels: [a]}, {Key: AB, DependenciesLabels: [a, b]}])");
}

ContentTest::~ContentTest() {
    // A stalled reply loops until the fault changes, so it has to be cleared before the server is
    // destroyed, or that reply would never end.
    ServerFault = Fault::None;
    for (const Log::Level level : {Log::Level::Info, Log::Level::Warning, Log::Level::Error}) {
        // Checked here so that each test built on this class also proves that these texts stay out
        // of its log.
        for (const std::string& line : Logged(level))
            EXPECT_THAT(line, testing::Not(testing::ContainsRegex("s3cret|signature=")));
    }
}

void ContentTest::StartServer() {
    Service.emplace(Host.emplace(), Server::ContentServiceSettings{
                                        .Folder = Published.Path(),
                                        .CheckToken = [](const std::string& token, const std::string& device) {
                                            return token == Token && device == "device";
                                        }});
    Host->Routes().set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // The fault is copied once, so that status, length and body follow the same one even if
        // the test changes it during the reply.
        const Fault fault = ServerFault;
        if (fault == Fault::None || !request.path.starts_with("/content/"))
            return httplib::Server::HandlerResponse::Unhandled;
        // The first bundle's size is announced whichever path is asked for. A corrupt reply
        // therefore has the right length for that bundle and only its content is wrong.
        const size_t size = Catalog.Bundles[0].Request.Size;
        response.status = fault == Fault::Status ? 503 : 200;
        response.set_content_provider(size, "application/zip", [=, this](size_t, size_t, httplib::DataSink& sink) {
            // Status and Corrupt send the full length; the other faults send half, 500 bytes of
            // 1000 for example, and then return false, which ends the transfer early. Stall holds
            // the connection open after that half until the fault changes, so the loop reads
            // ServerFault itself and not the copy.
            const bool isWhole = fault == Fault::Status || fault == Fault::Corrupt;
            sink.write(std::string(size, 'x').data(), isWhole ? size : size / 2);
            while (ServerFault == Fault::Stall)
                std::this_thread::sleep_for(1ms);
            return isWhole;
        });
        return httplib::Server::HandlerResponse::Handled;
    });
    Host->Start();
}

void ContentTest::Boot(bool requireUpdate) {
    if (Host)
        Http().Reroute("https://services.vkz.invalid", Host->Origin());
    // Only the name and the update addresses are handed over; the bundles have to come from the
    // published catalogue.
    Catalogs().Add({.Name = Catalog.Name, .Updates = Catalog.Updates});
    System = Assets().Load<Template>("systems/addressables")->Instantiate()->GetComponent<AddressablesSystem>();
    System->m_RequireCatalogUpdate = requireUpdate;
    // The counters are registered before the initialization runs, so they also see batches
    // resolved during it.
    System->DependenciesGlobalResolutionSuccess->Register(&Listener, [this] { ++BatchesSucceeded; });
    System->DependenciesGlobalResolutionFail->Register(&Listener, [this] { ++BatchesFailed; });
    System->DependenciesResolutionFail->Register(&Listener, [this] { ++LabelsFailed; });

    const Ref<SceneObject> boot =
        RunActions("PreinitializeAddressablesFsmAction: {AddressablesSettings: settings/addressables}, "
                   "InitAddressablesFSMAction: {OnSucceeded: Good, OnFailed: Bad}",
                   "Good: Yes, Bad: No");
    ASSERT_TRUE(Await([&] { return StateOf(boot) != "Start"; }));
    EXPECT_EQ(StateOf(boot) == "Yes", System->InitResult().IsSuccess());
    // The token is set after the initialization, which therefore has to manage without it.
    System->SetBackendParams(Token, "device");
}

Ref<SceneObject> ContentTest::RunActions(std::string_view actions, std::string_view transitions) {
    // Doubled braces are fmt's escape for single ones. Yes and No have no actions or transitions,
    // so a machine that reaches either stays there, and one whose actions send no matching event
    // stays in Start.
    const Ref<SceneObject> machine = Spawn(fmt::format("StateMachine: {{Graph: {{start: Start, states: {{Start: "
                                                       "{{actions: [{}], on: {{{}}}}}, Yes: {{}}, No: {{}}}}}}}}",
                                                       actions, transitions));
    RunFrames();
    return machine;
}

std::string ContentTest::StateOf(Ref<SceneObject> machine) {
    return std::string(machine->GetComponent<StateMachine>()->ActiveState());
}

// Frames are run between the checks because the work waited for moves on with them, and the short
// sleep leaves time to the server's threads. After ten seconds it gives up; the condition is asked
// once more at the end, so one met in the last frame still counts.
bool ContentTest::Await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        RunFrames();
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

void ContentTest::Publish(const std::string& path, std::string_view bytes) const {
    ASSERT_TRUE(Files::Replace(Published.Path() / path, AsBytes(bytes)));
}

// Both files are written from the same Catalog, since a hash left over from an earlier state would
// not belong to the new list.
void ContentTest::PublishCatalog() const {
    Publish("downloads.json", Catalog.ToJson());
    Publish("downloads.hash", Catalog.Hash());
}

std::vector<std::filesystem::path> ContentTest::FilesIn(const std::filesystem::path& folder) const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed, a folder that does not exist gives an empty list and no
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Device.Path() / folder, error)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    return files;
}

} // namespace Orvo::VKZ
