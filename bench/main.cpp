// vkz-bench NAME [--option value]... runs one measurement on the shipped content, or on that of --content FOLDER, and
// prints its figures as one line of JSON.

#include "BikeBench.h"
#include "CareerBench.h"
#include "EffectsBench.h"
#include "FrameBench.h"
#include "GarageBench.h"
#include "MenuBench.h"
#include "ProbesBench.h"
#include "RaceBench.h"
#include "TrainBench.h"
#include "TuneBench.h"
#include "app/Launch.h"
#include "platform/device/Application.h"
#include "platform/device/Log.h"
#include "platform/scene/Runtime.h"

#include <fmt/ranges.h>
#include <map>
#include <ranges>

using namespace Orvo;

int main(int argc, char** argv) try {
    const std::map<std::string_view, DataNode (*)(VKZ::BenchOptions&)> measurements = {
        {"bike", VKZ::MeasureBike},
        {"career", VKZ::MeasureCareer},
        {"effects", VKZ::MeasureEffects},
        {"frames", VKZ::MeasureFrames},
        {"garage", VKZ::MeasureGarage},
        {"menu", VKZ::MeasureMenu},
        {"probes", VKZ::MeasureProbes},
        {"race", VKZ::MeasureRace},
        {"tune", VKZ::MeasureTuning},
        {"train", VKZ::MeasureTraining},
        {"record-line", VKZ::MeasureLineRecording},
    };
    const auto chosen = argc >= 2 ? measurements.find(argv[1]) : measurements.end();
    if (chosen == measurements.end()) {
        fmt::print(stderr, "Usage: vkz-bench {} [--option value]...\n", fmt::join(std::views::keys(measurements), "|"));
        return EXIT_FAILURE;
    }
    VKZ::BenchOptions options(std::span(argv + 2, argv + argc));

    Application::Configure({});
    Runtime runtime;
    // Another build's content, such as the trial circuits' (scripts/circuit-figures).
    const std::string content = options.Text("content", "");
    content.empty() ? VKZ::OpenShippedContent() : VKZ::OpenContent(content);
    // A measurement that prints as it goes returns none.
    if (const DataNode figures = chosen->second(options); !figures.IsNull())
        fmt::print("{}\n", figures.ToJson());
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Log::Error("{}", error.what());
    return EXIT_FAILURE;
}
