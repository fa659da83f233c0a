/*
 * Checks the request for a signed address against a small local server, and the rewriting of
 * addresses without any server.
 */
#include "content/secure/HttpUtils.h"
#include "content/secure/SecureUrlProviderSC.h"
#include "server/LocalServer.h"
#include "support/RuntimeTest.h"

#include <httplib.h>

namespace Orvo::Velmora {
namespace {

using SecureUrl = RuntimeTest;

TEST_F(SecureUrl, TheCallEscapesItsValuesAndNeverQuotesABrokenReply) {
    Server::LocalServer server;
    server.Routes().Get("/api", [](const httplib::Request&, httplib::Response& response) {
        // The JSON breaks off before its closing quote and brace, so parsing fails. An error
        // message that quoted its input would carry the signature into the log, which the count of
        // 0 below rules out.
        response.set_content(R"({"resolvedUrl": "http://cdn/?signature=s3cret)", "application/json");
    });
    server.Start();
    Http().Lockstep = true;

    SecureUrlProviderSC call(server.Origin() + "/api");
    ServiceCallResult result;
    call.OnServiceResponse.Add(&call, [&](const ServiceCallResult& answer) { result = answer; });
    call.GetSecureUrl("a/b&c.zip", "", "d e");
    // In the values a slash becomes %2f, an ampersand %26 and a space a plus; the empty token
    // keeps its name in the query.
    EXPECT_EQ(call.GetUrl(), server.Origin() + "/api?path=a%2fb%26c.zip&entityToken=&deviceId=d+e");
    RunFrames();
    EXPECT_TRUE(result.Error);
    EXPECT_EQ(TakeErrors("s3cret"), 0);
    EXPECT_EQ(TakeErrors("Error during deserialization: "), 1);
}

TEST_F(SecureUrl, TransformingAnAddressKeepsItsFirstPair) {
    // Whatever follows the first value is dropped: k=a=b?c gives k=a. A value that already holds
    // %2f is left alone, so that it is not escaped twice.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/p?k=a b/c", "https://h/p?k=a+b%2fc"},
        {"https://h/p?k=a=b?c", "https://h/p?k=a"},
        {"https://h/p?k=a%2f b", "https://h/p?k=a%2f b"},
        {"local/p?k=a b", "local/p?k=a b"},
        {"https://h/p", "INVALID"},
        {"https://h/p?k", "INVALID"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(HttpUtils::TransformAddressStringEncoded(address), expected);
    EXPECT_EQ(TakeErrors("Invalid split"), 2);
}

} // namespace
} // namespace Orvo::Velmora
