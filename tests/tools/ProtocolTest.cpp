/*
 * Checks the protocol that carries look-tuning messages as JSON, in both directions. Texts are
 * read into a base pointer and cast to the class expected for their number, so a wrong class shows
 * up as a null cast. Other texts must be refused, and one request is written out, compared letter
 * by letter and read back. The last test ties the numbers 0 to 7 to the map of factories that
 * build the messages.
 */
#include "tools/looktuning/Protocol.h"

#include <gmock/gmock.h>

namespace Orvo::VKZ::WebSockets {
namespace {

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed read the
// test goes on, so callers assert the cast pointer before they use it.
std::shared_ptr<BaseProtoMessage> Read(std::string_view json) {
    std::shared_ptr<BaseProtoMessage> message;
    EXPECT_TRUE(Protocol::Deserialize(json, message)) << json;
    return message;
}

TEST(LookTuningProtocol, ReadsEachTypeAsItsClass) {
    const auto grading = std::dynamic_pointer_cast<SetColorGradingSettingsRequest>(
        Read(R"({"messageType": 5, "settings": "{\"LUTSize\": 16}", "DestPeerIdentifier": "Slave_1"})"));
    ASSERT_TRUE(grading);
    // The settings are JSON inside a JSON string: reading removes one layer of escaping and leaves
    // the inner text unparsed, its space included.
    EXPECT_EQ(grading->settings, R"({"LUTSize": 16})");
    EXPECT_EQ(grading->DestPeerIdentifier, "Slave_1");

    // A 7 coming in is always the relay's answer, never the master's request.
    const auto list = std::dynamic_pointer_cast<ConnectedClientsListResponse>(
        Read(R"({"messageType": 7, "Success": true, "clientIds": ["Slave_1", "Slave_2"]})"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->Success);
    EXPECT_THAT(*list->clientIds, testing::ElementsAre("Slave_1", "Slave_2"));

    // No type reads as 0, with the fields left as constructed; unknown keys are passed over.
    const auto publish = std::dynamic_pointer_cast<PublishClientMessage>(Read(R"({"colour": "blue"})"));
    ASSERT_TRUE(publish);
    EXPECT_FALSE(publish->PeerId);
    EXPECT_FALSE(publish->IsMaster);
}

TEST(LookTuningProtocol, RefusesWhatIsNotAKnownMessage) {
    // The numbers probe the edges of the type: 9 and -1 lie outside 0 to 7, 5.5 is no integer, and
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit integer. The
    // later texts have a known type but a field of the wrong kind.
    for (const std::string_view text : {
             "",
             "not json",
             "[1, 2]",
             "5",
             R"({"messageType": 9})",
             R"({"messageType": -1})",
             R"({"messageType": "5"})",
             R"({"messageType": 5.5})",
             R"({"messageType": 1e300})",
             R"({"messageType": 18446744073709551615})",
             R"({"messageType": 0, "IsMaster": "yes"})",
             R"({"messageType": 7, "clientIds": "Slave_1"})",
             R"({"messageType": 3, "target": 12})",
             R"({"messageType)",
         }) {
        // Starts out non-null, so the second check proves that a refusal clears the pointer
        // instead of leaving the old message in it.
        std::shared_ptr<BaseProtoMessage> message = std::make_shared<SessionReadyMessage>();
        EXPECT_FALSE(Protocol::Deserialize(text, message)) << text;
        EXPECT_FALSE(message) << text;
    }
}

TEST(LookTuningProtocol, WritesEveryFieldAndKeepsNoneApartFromEmpty) {
    SubstituteShaderRequest request;
    request.DestPeerIdentifier = "Slave_7";
    request.newShaderName = "";
    request.additionalKeywords = std::vector<std::string>{"WET"};
    const std::string text = Protocol::Serialize(&request).value();
    // The whole text is compared, so the order of the keys counts: they are sorted by name, with
    // messageType in among the fields. A field that was never set is written as null, while the
    // name set to "" stays "".
    EXPECT_EQ(text, R"({"DestPeerIdentifier":"Slave_7","PeerIdentifier":null,"additionalKeywords":["WET"],)"
                    R"("assetBundleUrl":null,"messageType":4,"newShaderName":"","postFxComponentName":null})");

    const auto back = std::dynamic_pointer_cast<SubstituteShaderRequest>(Read(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->newShaderName, "");
    EXPECT_FALSE(back->assetBundleUrl);
    EXPECT_THAT(*back->additionalKeywords, testing::ElementsAre("WET"));
    EXPECT_FALSE(Protocol::Serialize(nullptr));
}

TEST(LookTuningProtocol, EachClassCarriesItsType) {
    const auto& map = Protocol::MessageTypeMap();
    // Asserted because the loop below indexes the map up to 7. An entry's place, its stored type
    // and the type of the object its factory builds must all agree.
    ASSERT_EQ(map.size(), 8u);
    for (int type = 0; type < 8; ++type) {
        EXPECT_EQ(static_cast<int>(map[type].first), type);
        EXPECT_EQ(static_cast<int>(map[type].second()->messageType), type) << MessageTypeName(map[type].first);
    }
    EXPECT_EQ(SlavesListServerRequest().messageType, MessageType::COMMAND_GET_CLIENT_LIST);
    EXPECT_EQ(RequestMessage().messageType, MessageType::PUBLISH_CLIENT);
}

} // namespace
} // namespace Orvo::VKZ::WebSockets
