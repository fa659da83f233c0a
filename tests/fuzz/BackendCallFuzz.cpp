// Any bytes as the body of a backend call or of an advert's: they are refused with the backend's error, or read field
// by field as the calls read them, each field accepted or refused. The same bytes as a record that a player stored
// are read or refused whole, and what is read is copied, which recurses as deep as the text nests.
#include "server/backend/Arguments.h"
#include "server/backend/BackendError.h"
#include "server/backend/JsonText.h"

using namespace Orvo::Server;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Starts again from a sound call now and then, so that no corpus has to be kept.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const std::string sample =
        R"({"Entity": {"Id": "A1", "Type": "title_player_account"}, "FunctionName": "Login",)"
        R"( "FunctionParameter": {"DeviceId": "d", "Force": false}, "Count": 3, "CreateAccount": true})";
    if (seed % 16 == 0 && sample.size() <= maxSize) {
        std::ranges::copy(sample, data);
        size = sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const nlohmann::json record = ParseJson(text); !record.is_discarded()) {
        const nlohmann::json copy = record;
        (void)copy;
    }
    const auto each = [](auto&& read) {
        try {
            read();
        } catch (const BackendError&) {
        }
    };
    try {
        const nlohmann::json body = Arguments::Parse(text);
        const Arguments call(body);
        each([&] { call.Object("Entity").Text("Id"); });
        each([&] { call.OptionalObject("FunctionParameter"); });
        each([&] { call.Text("FunctionName"); });
        each([&] { call.OptionalInt("Count"); });
        each([&] { call.Flag("CreateAccount", false); });
        each([&] { call.OptionalObject("serverParameters"); });
        each([&] { call.Text("appKey"); });
        // An answer is written back whatever the text held.
        body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const BackendError&) {
    }
    return 0;
}
