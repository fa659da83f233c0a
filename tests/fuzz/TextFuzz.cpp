// Patterns come from translations, and dates and Base64 from servers: none may crash its reader.
#include "platform/device/Bytes.h"
#include "platform/math/Format.h"

#include <cstdlib>

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = AsText({data, size});
    Format(text, -7, 0.9995f, -1e300, "text", TimeSpan::MinValue, DateTime());

    if (const auto span = TimeSpan::Parse(text); span && TimeSpan::Parse(span->ToString()) != span)
        std::abort();
    if (const auto date = DateTime::Parse(text); date && DateTime::Parse(date->ToString("o")) != date)
        std::abort();
    if (const auto bytes = Base64::Decode(text); bytes && Base64::Decode(Base64::Encode(*bytes)) != bytes)
        std::abort();
    return 0;
}
