// Every frame from the look-tuning relay goes through this reader: none may crash it, and what it accepts must write
// back to text that reads as the same message.
#include "tools/looktuning/Protocol.h"

#include <cstdlib>

using namespace Orvo::VKZ::WebSockets;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<BaseProtoMessage> message;
    if (!Protocol::Deserialize({reinterpret_cast<const char*>(data), size}, message))
        return 0;
    const std::string written = Protocol::Serialize(message.get()).value();
    std::shared_ptr<BaseProtoMessage> again;
    if (!Protocol::Deserialize(written, again) || Protocol::Serialize(again.get()) != written)
        std::abort();
    return 0;
}
