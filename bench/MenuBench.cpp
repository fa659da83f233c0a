#include "MenuBench.h"

#include "Figures.h"
#include "FrameBench.h"
#include "app/FramePacer.h"
#include "app/Launch.h"
#include "platform/device/Application.h"
#include "platform/scene/ComponentQueries.h"
#include "platform/scene/Runtime.h"
#include "screens/shell/LegalScreens.h"
#include "support/Allocations.h"
#include "support/race/MainMenuEntries.h"
#include "support/race/RaceScript.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>

namespace Orvo::VKZ {
namespace {

/// Of the wall clock, for a screen that does not come.
constexpr double MaxWaitSeconds = 20.0;
/// Frames that a screen is left to settle before its frames are counted: its fades and first loads are over.
constexpr int SettlingFrames = 60;

template<std::derived_from<ViewController> View>
bool IsShown() {
    const Ref<View> view = FindComponent<View>();
    return view && view->State() == ViewController::ViewState::Shown;
}

std::string MainMenuState() {
    const Ref<MainMenuViewController> view = FindComponent<MainMenuViewController>();
    return view ? std::string(EnumName(view->State())) : "absent";
}

/// A view that was not in `before` is active and showing or shown.
bool NewViewDrawn(const std::vector<Ref<ViewController>>& before) {
    for (const Ref<ViewController>& view : FindComponents<ViewController>()) {
        const ViewController::ViewState state = view->State();
        if ((state == ViewController::ViewState::Showing || state == ViewController::ViewState::Shown) &&
            std::ranges::find(before, view) == before.end())
            return true;
    }
    return false;
}

/// Through the window's own event queue, as the player's keyboard does: pressed and released within one frame.
void Press(SDL_Scancode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{.key = {.type = type, .keysym = {.scancode = key}}};
        SDL_PushEvent(&event);
    }
}

/// What frames of a settled screen cost.
struct SteadyFrames {
    double CpuSeconds = 0.0;
    double WallSeconds = 0.0;
    size_t Allocations = 0; ///< Of the frame loop's thread.
    int Frames = 0;

    double PerFrame(double total) const { return total / Frames; }
};

SteadyFrames MeasureSteady(int frames) {
    RaceScript::RunFrames(SettlingFrames);
    SteadyFrames steady;
    const size_t allocations = Platform::AllocationCount();
    const double cpu = ProcessCpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    RaceScript::RunFrames(frames);
    steady.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    steady.CpuSeconds = ProcessCpuSeconds() - cpu;
    steady.Allocations = Platform::AllocationCount() - allocations;
    steady.Frames = frames;
    return steady;
}

/// The frames from the press until the condition holds, that frame included; none when it never did.
std::optional<int> FramesUntil(const std::function<bool()>& condition) {
    int frames = 0;
    if (!RaceScript::RunUntil([&] { return condition() || (++frames, false); }, MaxWaitSeconds))
        return std::nullopt;
    return frames;
}

/// "QuickRace" becomes "quick_race".
std::string SnakeCase(std::string_view name) {
    std::string snake;
    for (const char c : name) {
        if (std::isupper(static_cast<unsigned char>(c)) && !snake.empty())
            snake += '_';
        snake += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return snake;
}

} // namespace

DataNode MeasureMenu(BenchOptions& options) {
    const std::string quality = options.Text("quality", "low");
    const int frames = options.Integer("frames", 120);
    options.ExpectAllRead();
    if (frames < 1)
        throw std::runtime_error("a measurement needs a frame at least");

    OpenDevices({.Title = "VKZ", .Size = {1280, 720}});
    FramePacer pacer;
    RaceScript::SetFrameRunner([&] { pacer.RunFrame(); });
    // The device's own measurement is the first start's, and "vkz-bench frames --quality auto" reports it.
    RaceScript::CountDeviceAsMeasured();
    OpenBootScene();
    // A new player meets the consent first; it is part of the menu, and the first screen that takes input.
    const auto arrived = [] { return IsShown<GdprPermissionsViewController>() || IsShown<MainMenuViewController>(); };
    if (!RaceScript::RunUntil(arrived, 60.0))
        throw std::runtime_error("the menu did not appear");
    const double launchSeconds = SecondsSinceProgramStart();
    ChooseQuality(quality);
    if (IsShown<GdprPermissionsViewController>()) {
        Press(SDL_SCANCODE_RETURN);
        if (!FramesUntil(IsShown<MainMenuViewController>))
            throw std::runtime_error("the consent did not lead to the main menu");
    }

    const SteadyFrames mainMenu = MeasureSteady(frames);
    DataNode screens = DataNode::Map();
    std::string slowest;
    int slowestFrames = -1;
    size_t mostAllocations = mainMenu.Allocations;
    DataNode notShown = DataNode::List();
    for (bool first = true; const MainMenuEntry& entry : MainMenuEntries()) {
        const std::string name = SnakeCase(entry.Name);
        // The menu opens again on the entry that was chosen, and the next is one Down from it.
        if (!std::exchange(first, false)) {
            Press(SDL_SCANCODE_DOWN);
            RaceScript::RunFrames(2);
        }
        const std::vector<Ref<ViewController>> before = FindComponents<ViewController>();
        Press(SDL_SCANCODE_RETURN);
        // The first view that the press brought, drawn, is what the player sees at once: the screen itself, or the page
        // that stands for it while the screen's data is on its way from the services.
        std::optional<int> firstViewAfter;
        int framesRun = 0;
        const std::optional<int> shownAfter = FramesUntil([&] {
            if (!firstViewAfter && NewViewDrawn(before))
                firstViewAfter = framesRun;
            ++framesRun;
            return entry.IsShown();
        });
        if (!shownAfter) {
            // The figures of the others still count; where this one stands goes with them.
            notShown.Append(fmt::format("{} ({})", name, entry.StateOfScreen()));
            Press(SDL_SCANCODE_ESCAPE);
            if (!FramesUntil(IsShown<MainMenuViewController>))
                break;
            continue;
        }
        const SteadyFrames steady = MeasureSteady(frames);
        Press(SDL_SCANCODE_ESCAPE);
        const std::optional<int> backAfter = FramesUntil(IsShown<MainMenuViewController>);
        if (!backAfter)
            throw std::runtime_error(
                fmt::format("Back from {} did not lead to the main menu ({})", name, MainMenuState()));
        RaceScript::RunFrames(SettlingFrames);
        screens.Set(name, DataNode::Map(
                              {{"frames_to_shown", *shownAfter},
                               {"frames_to_first_view", firstViewAfter.value_or(*shownAfter)},
                               {"frames_back", *backAfter},
                               {"allocations_per_frame", Rounded(steady.PerFrame(steady.Allocations))},
                               {"cpu_seconds_per_frame", std::round(steady.PerFrame(steady.CpuSeconds) * 1e4) / 1e4}}));
        mostAllocations = std::max(mostAllocations, steady.Allocations);
        if (*shownAfter > slowestFrames) {
            slowestFrames = *shownAfter;
            slowest = name;
        }
    }

    DataNode figures = DataNode::Map();
    figures.Set("launch_seconds", Rounded(launchSeconds));
    figures.Set("cpu_seconds_per_frame", std::round(mainMenu.PerFrame(mainMenu.CpuSeconds) * 1e4) / 1e4);
    figures.Set("fps", Rounded(mainMenu.Frames / mainMenu.WallSeconds));
    figures.Set("allocations_per_frame", Rounded(static_cast<double>(mainMenu.Allocations) / mainMenu.Frames));
    figures.Set("most_allocations_per_frame", Rounded(static_cast<double>(mostAllocations) / frames));
    figures.Set("slowest_screen", slowest);
    figures.Set("slowest_screen_frames", slowestFrames);
    figures.Set("quality", quality);
    figures.Set("peak_rss_mib", Rounded(PeakResidentMib()));
    figures.Set("screens", std::move(screens));
    figures.Set("screens_not_shown", std::move(notShown));
    return figures;
}

} // namespace Orvo::VKZ
