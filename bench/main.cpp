// vkz-bench NAME runs one measurement on the shipped content, and prints its figures as one line of JSON.

#include "BikeBench.h"
#include "app/Launch.h"
#include "platform/device/Application.h"
#include "platform/device/Log.h"
#include "platform/scene/Runtime.h"

#include <fmt/ranges.h>
#include <map>
#include <ranges>

using namespace Orvo;

int main(int argc, char** argv) try {
    const std::map<std::string_view, DataNode (*)()> measurements = {
        {"bike", VKZ::MeasureBike},
    };
    const auto chosen = argc == 2 ? measurements.find(argv[1]) : measurements.end();
    if (chosen == measurements.end()) {
        fmt::print(stderr, "Usage: vkz-bench {}\n", fmt::join(std::views::keys(measurements), "|"));
        return EXIT_FAILURE;
    }

    Application::Configure({});
    Runtime runtime;
    VKZ::OpenShippedContent();
    fmt::print("{}\n", chosen->second().ToJson());
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
}
