/*
 * Takes a player's files through the backend's upload calls on a running server. Starting an
 * upload gives a signed address, a PUT sends the bytes there, and finishing makes them the stored
 * copy; aborting drops them instead. Until the finish, a download still returns the old bytes, and
 * a second start for the same file is refused. The tests break this path at each step, with
 * restarts, bad names, foreign players, limits and altered addresses, and then read the file back
 * to see which copy survived.
 */
#include "server/BackendCalls.h"

#include "server/backend/BackendError.h"

#include <fmt/format.h>

namespace Orvo::Server {
namespace {

using namespace Platform;
using namespace std::chrono_literals;

class EntityFilesTest : public BackendCalls {
public:
    // The server has to run before a player can sign in.
    EntityFilesTest() {
        Start();
        Rider = SignIn("rider-device");
    }

    nlohmann::json Named(const std::string& name) const { return {{"Entity", EntityOf(Rider)}, {"FileNames", {name}}}; }
    // Returns the first address alone, which is enough because Named asks for a single file.
    std::string StartUpload(const std::string& name) {
        return Ok("StartFileUploads", Named(name), Rider)["Uploads"][0]["Address"];
    }
    // Sends no login with the bytes: the address itself carries the permission.
    int Put(const std::string& address, std::string bytes) {
        return Send({.Method = HttpMethod::Put, .Url = address, .Body = std::move(bytes)}).Status;
    }
    void Upload(const std::string& name, std::string bytes) {
        EXPECT_EQ(Put(StartUpload(name), std::move(bytes)), 200);
        Ok("FinishFileUploads", Named(name), Rider);
    }
    nlohmann::json Files() { return Ok("ListFiles", {{"Entity", EntityOf(Rider)}}, Rider)["Files"]; }
    /// The stored bytes, or the status of the download.
    std::string Stored(const std::string& name) {
        // Lists the files on each call, so the download address is freshly signed even after the
        // clock has moved or the server has restarted.
        const nlohmann::json files = Files();
        if (!files.contains(name))
            return "none";
        const HttpResponse file = Send({.Url = files[name]["Address"]});
        return file.Status == 200 ? file.Body : std::to_string(file.Status);
    }

    Player Rider;
};

TEST_F(EntityFilesTest, NewBytesReplaceTheStoredOnesOnlyWhenTheUploadFinishes) {
    EXPECT_TRUE(Files().empty());
    // The length is given because of the zero byte: 3 + 1 + 4 makes the 8 checked below.
    const std::string bytes("old\0copy", 8);
    Upload("profile.sav", bytes);
    const nlohmann::json file = Files()["profile.sav"];
    EXPECT_EQ(file["Name"], "profile.sav");
    EXPECT_EQ(file["Size"], 8);
    EXPECT_EQ(Stored("profile.sav"), bytes);

    const std::string address = StartUpload("profile.sav");
    EXPECT_EQ(Put(address, "new"), 200);
    // The new bytes have arrived, but they are not the stored copy before the finish.
    EXPECT_EQ(Stored("profile.sav"), bytes);
    EXPECT_EQ(Ok("FinishFileUploads", Named("profile.sav"), Rider)["Files"]["profile.sav"]["Size"], 3);
    EXPECT_EQ(Stored("profile.sav"), "new");
    EXPECT_NE(Files()["profile.sav"]["Checksum"], file["Checksum"]);
    // That upload is over, and its address with it.
    EXPECT_EQ(Put(address, "later"), 409);
}

TEST_F(EntityFilesTest, APendingUploadRefusesAnotherUntilItIsAborted) {
    Upload("profile.sav", "kept");
    const std::string address = StartUpload("profile.sav");
    std::string message;
    EXPECT_EQ(Refused("StartFileUploads", Named("profile.sav"), Rider, &message), 1350);
    EXPECT_THAT(message, testing::HasSubstr("profile.sav"));
    // Another file is not held up.
    Upload("settings.sav", "other");

    // An abort ends the upload for good: its address answers 409, and neither a finish nor a
    // second abort finds anything pending.
    Ok("AbortFileUploads", Named("profile.sav"), Rider);
    EXPECT_EQ(Put(address, "late"), 409);
    EXPECT_EQ(Refused("FinishFileUploads", Named("profile.sav"), Rider), 1000);
    EXPECT_EQ(Refused("AbortFileUploads", Named("profile.sav"), Rider), 1000);
    EXPECT_EQ(Stored("profile.sav"), "kept");

    // Started but with no bytes sent, so a finish has nothing to store and must say so.
    StartUpload("profile.sav");
    EXPECT_EQ(Refused("FinishFileUploads", Named("profile.sav"), Rider, &message), 1000);
    EXPECT_THAT(message, testing::HasSubstr("have not been uploaded"));
}

TEST_F(EntityFilesTest, AServerStoppedAtAnyStepKeepsTheOldCopyOrTheNew) {
    Upload("profile.sav", "old");
    // Signs in again after the restart with the same device, which leads back to the same player,
    // and returns the copy a download then gives.
    const auto afterRestart = [this] {
        Restart();
        Rider = SignIn("rider-device");
        return Stored("profile.sav");
    };

    const std::string address = StartUpload("profile.sav");
    EXPECT_EQ(afterRestart(), "old");
    // The signing key went with the server: the address of the upload is dead, and the upload still pending.
    EXPECT_EQ(Put(Host->Origin() + address.substr(address.find("/files/")), "new"), 403);
    EXPECT_EQ(Refused("StartFileUploads", Named("profile.sav"), Rider), 1350);
    Ok("AbortFileUploads", Named("profile.sav"), Rider);

    // Here the bytes arrived before the restart. They stay pending through it, and the finish
    // afterwards still turns them into the stored copy.
    EXPECT_EQ(Put(StartUpload("profile.sav"), "new"), 200);
    EXPECT_EQ(afterRestart(), "old");
    Ok("FinishFileUploads", Named("profile.sav"), Rider);
    EXPECT_EQ(afterRestart(), "new");
}

TEST_F(EntityFilesTest, BadNamesForeignEntitiesAndHugeUploadsAreRefusedAndChangeNothing) {
    Upload("profile.sav", "kept");
    // Covers a path, a leading dot, an empty name, one of 65 characters, a space, the same name
    // twice, a number, an empty list and a value that is no list. One bad entry is enough to
    // refuse the call.
    for (const nlohmann::json& names :
         {nlohmann::json::array({"saves/profile.sav"}), nlohmann::json::array({"..sav"}), nlohmann::json::array({""}),
          nlohmann::json::array({std::string(65, 'a')}), nlohmann::json::array({"a b"}),
          nlohmann::json::array({"x.sav", "x.sav"}), nlohmann::json::array({7}), nlohmann::json::array(),
          nlohmann::json("profile.sav")}) {
        std::string message;
        EXPECT_EQ(Refused("StartFileUploads", {{"Entity", EntityOf(Rider)}, {"FileNames", names}}, Rider, &message),
                  1000)
            << names;
        EXPECT_THAT(message, testing::StartsWith("FileNames:")) << names;
    }

    const Player other = SignIn("other-device");
    EXPECT_EQ(Refused("ListFiles", {{"Entity", EntityOf(other)}}, Rider), 1002);
    // Named carries the rider's entity, so this is the other player reaching for the rider's file,
    // the reverse of the call above.
    EXPECT_EQ(Refused("StartFileUploads", Named("profile.sav"), other), 1002);
    EXPECT_TRUE(Ok("ListFiles", {{"Entity", EntityOf(other)}}, other)["Files"].empty());

    const std::string address = StartUpload("profile.sav");
    // One byte over 4 MiB. The refused bytes do not count as uploaded, so the finish fails as
    // well.
    EXPECT_EQ(Put(address, std::string((4u << 20) + 1, 'x')), 413);
    EXPECT_EQ(Refused("FinishFileUploads", Named("profile.sav"), Rider), 1000);
    EXPECT_EQ(Stored("profile.sav"), "kept");
}

TEST_F(EntityFilesTest, APlayerKeepsAFewFilesOfAFewMiBAndAnUploadPastThemKeepsTheOldCopy) {
    for (int i = 0; i < 16; ++i)
        Upload(fmt::format("part{0}.sav", i), "small");
    std::string message;
    // Overwriting one of the 16 would be allowed; a new name would make 17.
    EXPECT_EQ(Refused("StartFileUploads", Named("more.sav"), Rider, &message), 1014);
    EXPECT_EQ(message, "FileNames: a player keeps at most 16 files, and 16 are kept or pending");
    EXPECT_FALSE(Files().contains("more.sav"));

    // A kept file takes new bytes, until they pass what the player may keep in all.
    const std::string full(4u << 20, 'x');
    for (int i = 0; i < 3; ++i)
        Upload(fmt::format("part{0}.sav", i), full);
    // Three parts hold 12 MiB and the twelve other small ones 60 bytes. Another full 4 MiB would
    // pass 16 MiB by those 60 bytes, though the file alone is within its own limit. With 100 bytes
    // fewer, as below, it fits.
    const std::string address = StartUpload("part3.sav");
    EXPECT_EQ(Put(address, full), 413);
    EXPECT_EQ(Refused("FinishFileUploads", Named("part3.sav"), Rider), 1000);
    // The refused upload is still pending and would block the next start for this file.
    Ok("AbortFileUploads", Named("part3.sav"), Rider);
    EXPECT_EQ(Stored("part3.sav"), "small");
    EXPECT_EQ(Stored("part0.sav").size(), full.size());
    EXPECT_EQ(Put(StartUpload("part3.sav"), std::string((4u << 20) - 100, 'y')), 200);
    EXPECT_EQ(Ok("FinishFileUploads", Named("part3.sav"), Rider)["Files"]["part3.sav"]["Size"], (4 << 20) - 100);
}

TEST_F(EntityFilesTest, AnAddressGrantsOneThingForAFewMinutes) {
    Upload("profile.sav", "kept");
    const std::string download = Files()["profile.sav"]["Address"];
    const std::string upload = StartUpload("profile.sav");
    // Takes the address by value, so each attempt starts from the genuine one.
    const auto tampered = [](std::string address, std::string_view from, std::string_view to) {
        return address.replace(address.find(from), from.size(), to);
    };

    // An address signed for a download does not accept bytes.
    EXPECT_EQ(Put(download, "new"), 403);
    EXPECT_EQ(Send({.Url = tampered(download, "profile.sav", "settings.sav")}).Status, 403);
    EXPECT_EQ(Send({.Url = tampered(download, "signature=", "signature=0")}).Status, 403);
    EXPECT_EQ(Send({.Url = tampered(download, "expires=", "expires=9")}).Status, 403);
    EXPECT_EQ(Put(tampered(upload, "upload=", "upload=0"), "new"), 403);
    // Points the rider's signed download at another player who does exist, so the refusal comes
    // from the signature.
    EXPECT_EQ(Send({.Url = tampered(download, Rider.Ids.EntityId, SignIn("other").Ids.EntityId)}).Status, 403);

    // Both addresses have run out by now, while the stored copy stays reachable through a new one.
    Now = Now.load() + 10min;
    EXPECT_EQ(Send({.Url = download}).Status, 403);
    EXPECT_EQ(Put(upload, "new"), 403);
    EXPECT_EQ(Stored("profile.sav"), "kept");
}

} // namespace
} // namespace Orvo::Server
