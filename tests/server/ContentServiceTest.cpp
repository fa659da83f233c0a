/*
 * Runs a content service over a temporary folder on a local HTTP server and calls it through the
 * runtime's own client. A test asks the API route for an address with a token, or has the service
 * sign one directly, and then fetches the file from that address. The address carries an expiry
 * and a signature, checked against a clock that the tests move by hand. Two further routes on the
 * same server, an echo and a redirect, test the client itself.
 */
#include "server/content/ContentService.h"

#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "support/RuntimeTest.h"

#include <httplib.h>

namespace Orvo::Server {
namespace {

using namespace Platform;
using namespace std::chrono_literals;

class ContentServer : public RuntimeTest {
public:
    ContentServer() {
        EXPECT_TRUE(Files::Replace(Folder.Path() / "cdn/a.zip", AsBytes("bundle")));
        EXPECT_TRUE(Files::Replace(Folder.Path() / "private.json", AsBytes("private")));
        // The target is relative to the link's own folder, so a link inside the served folder
        // leads to the private file outside it.
        std::filesystem::create_symlink("../private.json", Folder.Path() / "cdn/link.json");
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + request.get_header_value("X-Note") + request.body, "text/plain");
        };
        Host.Routes().Put("/echo", echo).Post("/echo", echo).Get("/away", [](const auto&, httplib::Response& response) {
            response.set_redirect("file:///etc/passwd");
        });
        Host.Start();
        Http().Lockstep = true;
    }

    // In lockstep a call completes only while frames run, so it must still be open right after it
    // is sent.
    HttpResponse Send(HttpRequest request) {
        const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
        EXPECT_FALSE(call->IsDone());
        RunFrames();
        return call->Response();
    }
    HttpResponse Resolve(const std::string& path, const std::string& token = "good") {
        return Send({.Url = Host.Origin() + "/api/CDNSecureUrl?path=" + EscapeUrl(path) + "&entityToken=" + token});
    }

    // The order matters: Service is built from Folder, Now and Host, so it comes last and is
    // destroyed first.
    TemporaryFolder Folder;
    // Atomic because the service may read the time on a server thread.
    std::atomic<std::chrono::system_clock::time_point> Now;
    LocalServer Host;
    ContentService Service{Host,
                           {.Folder = Folder.Path() / "cdn",
                            .CheckToken = [](const std::string& token, const std::string&) { return token == "good"; },
                            .AddressLifetime = 60s,
                            .Now = [this] { return Now.load(); }}};
};

TEST_F(ContentServer, ASignedAddressServesTheFileUntilItExpires) {
    const std::string url = DataNode::ParseJson(Resolve("a.zip").Body).At("resolvedUrl").AsText();
    const HttpResponse file = Send({.Url = url});
    EXPECT_EQ(file.Body, "bundle");
    EXPECT_EQ(Send({.Method = HttpMethod::Head, .Url = url}).Header("content-length"), "6");
    EXPECT_EQ(Send({.Url = url, .Headers = {{"If-None-Match", file.Header("ETag").value()}}}).Status, 304);
    // The file has 6 bytes, one more than this request allows.
    EXPECT_TRUE(Send({.Url = url, .MaxReplyBytes = 5}).IsNetworkError());

    // The lifetime is 60 seconds, and at exactly 60 the address is already dead.
    Now = Now.load() + 60s;
    EXPECT_EQ(Send({.Url = url}).Status, 403);
}

TEST_F(ContentServer, ForgeriesBadTokensAndPathsOutsideTheFolderAreRefused) {
    const auto tampered = [this](std::string_view from, std::string_view to) {
        // Signs a new address for each attempt and changes one part of it. The text to replace
        // must occur in the address, or replace() throws.
        std::string url = Service.SignedAddress("a.zip");
        return Send({.Url = url.replace(url.find(from), from.size(), to)}).Status;
    };
    EXPECT_EQ(tampered("a.zip", "b.zip"), 403);
    EXPECT_EQ(tampered("expires=", "expires=9"), 403);
    // Leaves the signature empty and moves the real one to another parameter.
    EXPECT_EQ(tampered("signature=", "signature=&x="), 403);

    LocalServer other;
    // Signed by another service for the same path and time, then pointed at this host, so the
    // signature is what must fail.
    const std::string foreign = ContentService(other, {.Now = [this] { return Now.load(); }}).SignedAddress("a.zip");
    EXPECT_EQ(Send({.Url = Host.Origin() + foreign.substr(other.Origin().size())}).Status, 403);

    EXPECT_EQ(Resolve("a.zip", "bad").Status, 403);
    // This one file gets an address without a good token.
    EXPECT_EQ(Resolve("downloads.hash", "").Status, 200);
    for (const char* path : {"../private.json", "/etc/passwd", "a/../../private.json", ""})
        EXPECT_EQ(Resolve(path).Status, 400) << path;
    // The name itself looks harmless, so the link has to be caught when the file is served.
    EXPECT_EQ(Send({.Url = Service.SignedAddress("link.json")}).Status, 404);
}

TEST_F(ContentServer, TheClientSendsBodiesAndSpeaksNothingButHttp) {
    const std::string echo = Host.Origin() + "/echo";
    // The lengths are given because a plain literal would end at the zero byte.
    EXPECT_EQ(Send({HttpMethod::Put, echo, {{"X-Note", "!"}}, std::string("a\0b", 3)}).Body,
              std::string("PUT!a\0b", 7));
    WebForm form;
    form.AddField("k", "a&b");
    EXPECT_EQ(Send(form.PostTo(echo)).Body, "POSTk=a%26b");

    EXPECT_TRUE(Send({.Url = Host.Origin() + "/none"}).IsHttpError());
    EXPECT_TRUE(Send({.Url = "file:///etc/passwd"}).IsNetworkError());
    // The client must not follow a redirect away from HTTP.
    EXPECT_TRUE(Send({.Url = Host.Origin() + "/away"}).IsNetworkError());
}

} // namespace
} // namespace Orvo::Server
