/*
 * Tests the remote tuning of the look end to end: a master sends commands through a real relay to
 * the slave inside the game, and the effect is read from the scene, the drawn colour and the log.
 * The fixture writes the bundles, starts the relay and connects three clients: the game's own
 * slave, a second slave and the master. The game serves its own client in its frames, while the
 * other two move only when RunUntilReal or a test calls Update. The last three tests do without
 * the relay and check one rule each.
 */
#include "platform/assets/delivery/Bundle.h"
#include "platform/device/Preferences.h"
#include "platform/graphics/MeshRenderer.h"
#include "render/pipeline/Fixtures.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "render/postprocess/PostProcessCameraData.h"
#include "server/relay/LookTuningRelay.h"
#include "tools/looktuning/AssetBundleRequests.h"
#include "tools/looktuning/VigilorClients.h"
#include "tools/looktuning/VigilorSystem.h"

#include <fstream>

namespace Orvo::VKZ {
namespace {

using namespace WebSockets;

/// Counts what a client receives, by type.
struct Inbox {
    // A type gets a key only when it arrives, so an empty map means that nothing came at all.
    std::map<MessageType, int> Count;
    std::vector<std::string> Settings;
};

// The hooks keep a reference to the inbox, so it must live as long as the slave may deliver.
void Listen(VigilorSlave& slave, Inbox& inbox) {
    slave.OnSubstituteShader.Subscribe(&inbox,
                                       [&](auto*) { ++inbox.Count[MessageType::COMMAND_SUBSTITUTE_SHADER_FOR]; });
    slave.OnPostFxSubstituteShader.Subscribe(&inbox,
                                             [&](auto*) { ++inbox.Count[MessageType::COMMAND_SUBSTITUE_SHADER_POST]; });
    slave.OnSetColorGradingSettings.Subscribe(&inbox, [&](const SetColorGradingSettingsRequest* request) {
        ++inbox.Count[MessageType::COMMAND_SET_COLOR_GRADING_SETTINGS];
        inbox.Settings.push_back(request->settings.value_or(""));
    });
    slave.OnSetMotionBlurSettings.Subscribe(
        &inbox, [&](auto*) { ++inbox.Count[MessageType::COMMAND_SET_MOTION_BLUR_SETTINGS]; });
}

/// The relay on this machine, a game client kept alive by the developer setting, a second client and a master.
class LookTuning : public DrawnFrameTest {
protected:
    LookTuning() {
        std::filesystem::create_directories(m_folder);
        // The green shader is the shipped one with its output line replaced. If that line is ever
        // reworded, find returns npos and replace throws, so the fixture fails at once instead of
        // testing an unchanged shader.
        const std::string unlit = Assets().ReadFile("shaders/unlit.shader");
        std::string green = unlit;
        const std::string output = "oColor = vec4(WriteEncoded(color.rgb), color.a);";
        green.replace(green.find(output), output.size(), "oColor = vec4(0.0, 1.0, 0.0, 1.0);");
        // Each bundle has a carrier, a renderer whose material names the shader to swap in. The
        // green one brings its own shader file, the red one names the shipped unlit shader.
        WriteBundle("green.bundle", {{"shaders/green.shader", green},
                                     {"looktune/green.yaml", "class: Material\nShader: shaders/green.shader\n"},
                                     {"looktune/carrier.yaml", Carrier("looktune/green")}});
        WriteBundle("red.bundle", {{"looktune/red.yaml", "class: Material\nShader: shaders/unlit.shader\n"
                                                         "Values: {_BaseColor: '#ff0000'}\n"},
                                   {"looktune/carrier.yaml", Carrier("looktune/red")}});
        std::ofstream(m_folder / "junk.bundle") << "not a bundle";
    }
    ~LookTuning() override {
        // Before the relay goes, or its close would reach the clients as an error.
        if (System && System->Slave())
            System->Slave()->Dispose();
        Other.Dispose();
        Master.Dispose();
        // Left behind, it would point the tool of a later test at a relay that is gone.
        Preferences::Remove(VigilorSystem::RelayPreference);
        std::filesystem::remove_all(m_folder);
    }

    static std::string Carrier(std::string_view material) {
        return fmt::format("MeshRenderer: {{Mesh: 'shapes/basic.shapes#Quad', Materials: [{}]}}\n", material);
    }
    void WriteBundle(const std::string& name, const std::map<std::string, std::string>& files) {
        std::ofstream(m_folder / name, std::ios::binary) << Bundle::Pack(files);
    }

    /// A scene of one red board before a camera that grades and blurs, and the look-tuning system of the game.
    void StartGame() {
        Board = Spawn<MeshRenderer>("{name: Board, position: [0, 0, 10], scale: [4, 4, 1], MeshRenderer: {Mesh: "
                                    "'shapes/basic.shapes#Quad', Materials: [{Shader: shaders/unlit.shader, Values: "
                                    "{_BaseColor: '#ff0000'}}]}}");
        Camera = Spawn<PostProcessCameraData>(
            "{Camera: {Clear: SolidColor, Background: '#000000', PostProcessing: true}, PostProcessCameraData: "
            "{EnabledPasses: [ColorGrading, MotionBlur], Settings: {ColorGradingSettings: postprocess/grading#Low, "
            "MotionBlurSettings: postprocess/motion-blur}}}");
        // Set before the system is spawned, since without it the component removes itself.
        Preferences::SetString(VigilorSystem::RelayPreference, Relay.Address());
        System = Spawn<VigilorSystem>("{base: systems/looktuning}");
        RunFrames(); // it starts
        ASSERT_TRUE(System && System->Slave());
        Other.StartSession(Relay.Address(), "Slave_other");
        Master.StartSession(Relay.Address(), "Master_test");
        // The sessions open over real sockets, so this waits on the wall clock. The message prints
        // the three states when one is not ready.
        ASSERT_TRUE(RunUntilReal([&] {
            return System->Slave()->IsSessionReady() && Other.IsSessionReady() && Master.IsSessionReady();
        })) << static_cast<int>(System->Slave()->SessionState())
            << static_cast<int>(Other.SessionState()) << static_cast<int>(Master.SessionState());
        Listen(Other, OtherInbox);
    }

    /// Frames of the game, with the other clients drained as theirs would be, until the condition holds.
    bool RunUntilReal(const std::function<bool()>& condition, double seconds = 5.0) {
        // A steady clock and not game time, since the relay answers in real time. The condition is
        // tested once per turn, before the deadline, so it may consume log lines as TakeErrors
        // does.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            RunFrames();
            Other.Update();
            Master.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Color BoardColour() { return Draw().At(80, 60); }
    // Asked of the live session, since the tests know only the id's prefix.
    std::string SystemPeer() const { return System->Slave()->Session->PeerId; }

    SubstituteShaderForAssetRequest Substitution(std::string bundle, std::string from, std::string to) {
        SubstituteShaderForAssetRequest command;
        command.assetBundleUrl = Relay.BundleAddress(bundle);
        command.oldShaderName = std::move(from);
        command.newShaderName = std::move(to);
        command.target = "";
        return command;
    }
    std::string ShaderOfBoard() const { return Board->SharedMaterial()->Shader->AssetName(); }

    // The process id keeps runs side by side out of each other's folders. Declared before the
    // relay, whose initialiser reads it.
    std::filesystem::path m_folder = std::filesystem::temp_directory_path() / fmt::format("looktune-{}", getpid());
    Server::LookTuningRelay Relay{{.BundleFolder = m_folder, .Log = [](const std::string&) {}}};
    Ref<MeshRenderer> Board;
    Ref<PostProcessCameraData> Camera;
    Ref<VigilorSystem> System;
    VigilorSlave Other;
    Inbox OtherInbox;
    VigilorMaster Master;
};

TEST_F(LookTuning, TheMasterListsTheClientsAndEachCarriesOutItsOwnCommands) {
    StartGame();
    bool listed = false;
    Master.OnSlavesListReceived.Subscribe(&listed, [&] { listed = true; });
    Master.SendGetSlavesList();
    ASSERT_TRUE(RunUntilReal([&] { return listed; }));
    EXPECT_THAT(Master.Slaves(), testing::UnorderedElementsAre(SystemPeer(), "Slave_other"));
    EXPECT_THAT(SystemPeer(), testing::StartsWith("Slave_"));

    // The board's shader is swapped for the bundle's, and then back.
    const Color red = BoardColour();
    // Makes sure that the board starts out red, or the swap to green would prove little.
    EXPECT_GT(red.R, 0.9f);
    SubstituteShaderForAssetRequest toGreen = Substitution("green.bundle", "unlit", "green");
    Master.Send(toGreen, SystemPeer());
    ASSERT_TRUE(RunUntilReal([&] { return ShaderOfBoard() == "green"; }));
    EXPECT_THAT(BoardColour(), IsNear(Color(0, 1, 0), 0.1f)) << "the shipped grading shades it a little";
    SubstituteShaderForAssetRequest back = Substitution("red.bundle", "green", "unlit");
    Master.Send(back, SystemPeer());
    ASSERT_TRUE(RunUntilReal([&] { return ShaderOfBoard() == "unlit"; }));
    // Measured against the first frame and not pure red, since the grading shades both alike.
    EXPECT_THAT(BoardColour(), IsNear(red, 0.02f));

    // The post-effect command only checks its bundle's shader.
    SubstituteShaderRequest post;
    post.assetBundleUrl = Relay.BundleAddress("green.bundle");
    post.newShaderName = "green";
    Master.Send(post, SystemPeer());
    // The log line shows that the command was carried out, as the scene stays the same.
    ASSERT_TRUE(RunUntilReal([&] { return TakeInfos("Shader Name: green") > 0; }));
    EXPECT_EQ(ShaderOfBoard(), "unlit");

    // Grading without colour turns the red board grey.
    const Asset<ColorGradingSettings> shipped = Camera->ColorGradingSettings();
    SetColorGradingSettingsRequest grey;
    grey.settings = R"({"ColorAdjustments": {"Saturation": -100}})";
    Master.Send(grey, SystemPeer());
    // The command puts a new settings asset in place of the old, so a changed reference shows that
    // it has landed.
    ASSERT_TRUE(RunUntilReal([&] { return Camera->ColorGradingSettings() != shipped; }));
    const Color graded = BoardColour();
    // Grey means equal channels, here within 0.03 of each other; the bound below rules out a black
    // board, which would pass as well.
    EXPECT_LT(std::max({graded.R, graded.G, graded.B}) - std::min({graded.R, graded.G, graded.B}), 0.03f);
    EXPECT_GT(graded.R, 0.05f);
    // What the text does not name is carried over from the shipped settings, or the grading would
    // lose its shader.
    EXPECT_EQ(Camera->ColorGradingSettings()->LUTHDRBakeShader, shipped->LUTHDRBakeShader);

    // The same for motion blur: the named value is taken, and both shaders, which the text leaves
    // out, stay.
    const Asset<MotionBlurSettings> blur = Camera->MotionBlurSettings();
    SetMotionBlurSettingsRequest still;
    still.settings = R"({"MaxPixelVelocity": 3, "DepthScale": false})";
    Master.Send(still, SystemPeer());
    ASSERT_TRUE(RunUntilReal([&] { return Camera->MotionBlurSettings() != blur; }));
    EXPECT_EQ(Camera->MotionBlurSettings()->MaxPixelVelocity.Value(), 3.0f);
    EXPECT_EQ(Camera->MotionBlurSettings()->Shader, blur->Shader);
    EXPECT_EQ(Camera->MotionBlurSettings()->MaskShader, blur->MaskShader);
    EXPECT_TRUE(OtherInbox.Count.empty()) << "the other client was never named";

    // The other client gets what names it, and the game's camera is left alone.
    SetColorGradingSettingsRequest warm;
    warm.settings = R"({"WhiteBalance": {"Temperature": 60}})";
    const Asset<ColorGradingSettings> current = Camera->ColorGradingSettings();
    Master.Send(warm, "Slave_other");
    // Waiting for the second client also gives a misdirected command time to reach the game before
    // the camera is checked.
    ASSERT_TRUE(RunUntilReal([&] { return !OtherInbox.Settings.empty(); }));
    EXPECT_EQ(OtherInbox.Settings, std::vector<std::string>{*warm.settings});
    EXPECT_EQ(Camera->ColorGradingSettings(), current);
}

TEST_F(LookTuning, ACommandThatCannotBeCarriedOutChangesNothingAndTheClientGoesOn) {
    StartGame();
    const Asset<ColorGradingSettings> shipped = Camera->ColorGradingSettings();
    SetColorGradingSettingsRequest broken;
    broken.settings = R"({"ColorAdjustments": )";
    Master.Send(broken, SystemPeer());
    // Waits for the error and not just for unchanged settings, which would hold before the command
    // had even arrived.
    ASSERT_TRUE(RunUntilReal([&] { return TakeErrors("Colour grading: the settings are not valid") == 1; }));
    EXPECT_EQ(Camera->ColorGradingSettings(), shipped);

    const std::string offHost = "https://elsewhere.vkz.invalid/bundles/green.bundle";
    const std::string plainOffHost = "http://elsewhere.vkz.invalid/bundles/green.bundle";
    // Five ways to fail with one error: a file that is no bundle, one that is not there, another
    // host over https and over http, and a scheme other than http on this machine.
    for (const std::string& address : {Relay.BundleAddress("junk.bundle"), Relay.BundleAddress("missing.bundle"),
                                       offHost, plainOffHost, std::string("ftp://127.0.0.1/green.bundle")}) {
        SCOPED_TRACE(address);
        SubstituteShaderForAssetRequest command = Substitution("", "unlit", "green");
        command.assetBundleUrl = address;
        Master.Send(command, SystemPeer());
        ASSERT_TRUE(RunUntilReal([&] { return TakeErrors("AssetBundle Download failed") == 1; }));
        TakeWarnings("DownloadAssetBundle");
        EXPECT_EQ(ShaderOfBoard(), "unlit");
    }

    // The bundle itself is good here, but its shader is green and not the blue that was asked for.
    SubstituteShaderForAssetRequest mismatch = Substitution("green.bundle", "unlit", "blue");
    Master.Send(mismatch, SystemPeer());
    ASSERT_TRUE(RunUntilReal([&] { return TakeErrors("ShaderName does not match: expected blue green") == 1; }));
    SubstituteShaderForAssetRequest targeted = Substitution("green.bundle", "unlit", "green");
    targeted.target = "Nobody";
    Master.Send(targeted, SystemPeer());
    ASSERT_TRUE(
        RunUntilReal([&] { return TakeErrors("Targeted substitution failed, no matching GO by name : Nobody") == 1; }));
    EXPECT_EQ(ShaderOfBoard(), "unlit");

    // After all that the client still carries out a good command.
    SubstituteShaderForAssetRequest good = Substitution("green.bundle", "unlit", "green");
    good.target = "Board";
    Master.Send(good, SystemPeer());
    EXPECT_TRUE(RunUntilReal([&] { return ShaderOfBoard() == "green"; }));
}

// The occlusion switches off the renderers that the camera's cell cannot see; they come back into view swapped.
TEST_F(LookTuning, ASwapWithoutATargetAlsoTakesTheRenderersThatAreSwitchedOffButNotThoseOfAnInactiveObject) {
    StartGame();
    // Two materials, of which only the first has the shader to swap, so the lists below also show
    // that the second is left alone.
    const std::string board = "MeshRenderer: {Mesh: 'shapes/basic.shapes#Quad', Materials: [{Shader: "
                              "shaders/unlit.shader}, {Shader: shaders/lit.shader}]}";
    const Ref<MeshRenderer> hidden = Spawn<MeshRenderer>("{name: Hidden, " + board + "}");
    const Ref<MeshRenderer> away = Spawn<MeshRenderer>("{name: Away, " + board + "}");
    // The difference under test: one has its component switched off on an active object, the other
    // its whole object inactive.
    hidden->SetEnabled(false);
    away->Owner().SetActive(false);
    SubstituteShaderForAssetRequest toGreen = Substitution("green.bundle", "unlit", "green");
    Master.Send(toGreen, SystemPeer());
    // The board is swapped by the same command, so once it is green the other two can be judged.
    ASSERT_TRUE(RunUntilReal([&] { return ShaderOfBoard() == "green"; }));
    const auto shaders = [](const MeshRenderer& renderer) {
        std::vector<std::string> names;
        for (const Asset<Material>& material : renderer.Materials)
            names.push_back(material->Shader->AssetName());
        return names;
    };
    EXPECT_THAT(shaders(*hidden), testing::ElementsAre("green", "lit"));
    EXPECT_THAT(shaders(*away), testing::ElementsAre("unlit", "lit"));
}

TEST_F(LookTuning, AClientMayEndItsSessionFromAHookWhileTheQueueDrains) {
    StartGame();
    int handled = 0;
    // A second subscriber beside the inbox; it ends the session from inside the delivery, while a
    // message is still queued.
    Other.OnSetColorGradingSettings.Subscribe(&handled, [&](auto*) {
        ++handled;
        Other.EndSession();
    });
    SetColorGradingSettingsRequest first, second;
    first.settings = "{}";
    second.settings = "{}";
    Master.Send(first, "Slave_other");
    Master.Send(second, "Slave_other");
    // Both are queued before the client drains: the first ends the session, and the second goes with it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // One Update would drain both messages, so handled would be 2 if the queue outlived the
    // session.
    Other.Update();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(Other.HasSession());
    EXPECT_EQ(Other.SessionState(), VigilorSession::EState::None);

    // A new session is a new connection, with nothing left of the old queue. The relay refuses a peer id while it
    // still holds the old connection, whose close it may not have read yet: the client then asks again.
    bool ready = false;
    // Each try ends on ready, on an error or after five seconds. EndSession comes first to clear
    // what a refused try left.
    for (int attempt = 0; attempt < 20 && !ready; ++attempt) {
        Other.EndSession();
        Other.StartSession(Relay.Address(), "Slave_other");
        RunUntilReal([&] { return Other.IsSessionReady() || Other.SessionState() == VigilorSession::EState::Error; });
        ready = Other.IsSessionReady();
    }
    ASSERT_TRUE(ready) << static_cast<int>(Other.SessionState());
    // The hook is still subscribed, so a message left from the old queue would have raised the
    // count.
    EXPECT_EQ(handled, 1);
}

TEST_F(LookTuning, TheToolRemovesItselfWithoutTheDeveloperSetting) {
    Preferences::Remove(VigilorSystem::RelayPreference);
    const Ref<SceneObject> system = Spawn("{base: systems/looktuning}");
    RunFrames(2);
    // Only the component goes; the object that carried it is still there to ask.
    EXPECT_FALSE(system->GetComponent<VigilorSystem>());
    EXPECT_FALSE(VigilorSystem::Instance());
}

/// A slave whose relay misdelivers: the test hands it messages as its session would.
class MisdeliveredSlave final : public VigilorSlave {
public:
    // Only the peer id matters here: no test starts this session, and messages come through
    // Receive.
    MisdeliveredSlave() { Session = std::make_shared<VigilorSession>("ws://127.0.0.1:1/ws", "Slave_me", false); }
    void Receive(std::shared_ptr<BaseProtoMessage> message) { OnSessionMessageReceived(message); }
};

TEST_F(RuntimeTest, ASlaveCarriesOutOnlyTheCommandsThatNameIt) {
    MisdeliveredSlave slave;
    Inbox inbox;
    Listen(slave, inbox);
    // Another slave, no name, and a master with the same ending: the whole id has to match.
    for (const char* peer : {"Slave_you", "", "Master_me"}) {
        auto command = std::make_shared<SetColorGradingSettingsRequest>();
        command->DestPeerIdentifier = peer;
        slave.Receive(command);
    }
    slave.Receive(std::make_shared<SetMotionBlurSettingsRequest>()); // names nobody
    EXPECT_EQ(TakeWarnings("Vigilor: dropped a"), 4);
    auto mine = std::make_shared<SetColorGradingSettingsRequest>();
    mine->DestPeerIdentifier = "Slave_me";
    slave.Receive(mine);
    // Comparing the whole map also shows that none of the dropped commands reached a hook.
    EXPECT_EQ(inbox.Count, (std::map<MessageType, int>{{MessageType::COMMAND_SET_COLOR_GRADING_SETTINGS, 1}}));
}

TEST(LookTuningBundleAddress, IsTakenOnlyFromTheRelaysHost) {
    DownloadAssetBundle downloader;
    downloader.AllowedHost = "127.0.0.1";
    // The port and path are free, and the scheme may be in capitals.
    for (const char* url : {"http://127.0.0.1:8000/bundles/a.bundle", "https://127.0.0.1/a", "HTTP://127.0.0.1/a"})
        EXPECT_TRUE(downloader.IsAllowed(url)) << url;
    // The host has to be equal and the scheme present and http or https; a user name before the
    // right host is refused too.
    for (const char* url : {"http://127.0.0.2/a", "https://evil.vkz.invalid/a", "http://user@127.0.0.1/a",
                            "file:///etc/passwd", "127.0.0.1/a", "", "ftp://127.0.0.1/a"})
        EXPECT_FALSE(downloader.IsAllowed(url)) << url;
    downloader.AllowedHost = "relay.vkz.invalid";
    EXPECT_TRUE(downloader.IsAllowed("https://relay.vkz.invalid/bundles/a"));
    EXPECT_FALSE(downloader.IsAllowed("http://relay.vkz.invalid/bundles/a")) << "plain http only on this machine";
}

TEST(LookTuningBundleAddress, ReadsAContentLengthOnlyAsAnUnsignedNumber) {
    // Zero is a length like any other and not the absence of one.
    EXPECT_EQ(ParseContentLength("0"), 0u);
    // The largest 64-bit value still fits; the last text below is one more and is refused instead
    // of wrapping round.
    EXPECT_EQ(ParseContentLength("18446744073709551615"), UINT64_MAX);
    for (const char* text : {"", "-1", "+1", "1.5", " 12", "12 ", "twelve", "18446744073709551616"})
        EXPECT_FALSE(ParseContentLength(text)) << text;
}

} // namespace
} // namespace Orvo::VKZ
