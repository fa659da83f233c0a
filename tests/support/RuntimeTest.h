// The fixture of every test that needs scene objects: a fresh Runtime on the shipped data, stepped by hand.
// An error in the log that the test did not expect fails it.
#pragma once

#include "platform/assets/AssetStore.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "support/Allocations.h"

#include <gmock/gmock.h>

namespace Platform {

/// The folder of the test program, which holds `data` and `generated`.
std::filesystem::path BuildFolder();

class RuntimeTest : public testing::Test {
public:
    static constexpr double FrameSeconds = 0.02;

    RuntimeTest();
    ~RuntimeTest() override;

    /// Adds a file, named with its extension, that hides a shipped one of the same path. Common indentation is removed.
    void WriteFile(std::string path, std::string_view text);
    /// An instance of the template that the text describes.
    Ref<SceneObject> Spawn(std::string_view yaml);
    /// The first T in such an instance.
    template<class T>
    Ref<T> Spawn(std::string_view yaml) {
        return Spawn(yaml)->GetComponentInChildren<T>(true);
    }
    /// The asset that the text describes.
    template<class T>
    Asset<T> LoadText(std::string_view yaml) {
        return Assets().Load<T>(WriteUnnamed(yaml));
    }

    void RunFrames(int count = 1, double secondsEach = FrameSeconds);
    void RunSeconds(double seconds, double secondsEach = FrameSeconds);
    /// False when the time ran out first.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 10.0);
    /// Runs frames until the step has ended, and fails the test if it does not.
    void RunStep(Step<> step, double maxSeconds = 10.0);
    template<class T>
    T RunStep(Step<T> step, double maxSeconds = 10.0) {
        std::optional<T> result;
        RunStep(StepOf([&]() -> Step<> { result = co_await std::move(step); }), maxSeconds);
        return std::move(result).value();
    }

    /// Takes the lines of that level that contain the text out of the log, and says how many there were.
    int TakeErrors(std::string_view text) { return Take(Log::Level::Error, text); }
    int TakeWarnings(std::string_view text) { return Take(Log::Level::Warning, text); }
    int TakeInfos(std::string_view text) { return Take(Log::Level::Info, text); }
    /// The lines that were not taken.
    std::vector<std::string> Logged(Log::Level level) const;

    /// Ends the Runtime and begins another with the same files, as a new start of the program would.
    void Restart();

private:
    void Begin();
    std::string WriteUnnamed(std::string_view yaml);
    int Take(Log::Level level, std::string_view text);

    std::vector<std::pair<Log::Level, std::string>> m_lines;
    Log::Capture m_capture;
    std::shared_ptr<MemorySource> m_files = std::make_shared<MemorySource>();
    std::optional<Runtime> m_runtime;
    int m_unnamedFiles = 0;
};

} // namespace Platform
