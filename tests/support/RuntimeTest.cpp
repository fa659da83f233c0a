/*
 * Runs one Runtime at a time for a test, feeds it files from the build folder and from memory, and
 * steps it frame by frame. Texts that a test passes in are written to the memory source under a
 * name and then loaded as shipped assets are. The log is captured from construction on: a test
 * takes out the lines it expects, and errors still there at destruction fail it.
 */
#include "support/RuntimeTest.h"

#include "platform/device/Application.h"
#include "platform/device/Preferences.h"
#include "platform/math/Random.h"
#include "platform/scene/RuntimeSettings.h"

namespace Platform {
namespace {

// Only a text that begins with a line break is changed, as a raw string opened on its own line
// does. The first line after the break sets the indentation: "\n    a:\n      b: 1" becomes "a:\n
// b: 1\n".
std::string WithoutIndentation(std::string_view text) {
    if (!text.starts_with('\n'))
        return std::string(text);
    text.remove_prefix(1);
    const size_t indentation = text.find_first_not_of(' ');
    std::string result;
    for (const auto piece : text | std::views::split('\n')) {
        const std::string_view line(piece.begin(), piece.end());
        // A line indented less than the first loses only its own spaces. For a line of nothing but
        // spaces the search gives npos, and the line's size keeps substr in range.
        result.append(line.substr(std::min({indentation, line.find_first_not_of(' '), line.size()}))) += '\n';
    }
    return result;
}

} // namespace

std::filesystem::path BuildFolder() {
    return Application::ProgramFolder();
}

RuntimeTest::RuntimeTest()
    : m_capture([this](Log::Level level, std::string_view text) { m_lines.emplace_back(level, text); }) {
    Application::Configure({});
    Begin();
}

RuntimeTest::~RuntimeTest() {
    // The Runtime ends before the log is looked at, so that errors from its shutdown fail the test
    // too.
    m_runtime.reset();
    for (const std::string& error : Logged(Log::Level::Error))
        ADD_FAILURE() << "Unexpected error in the log: " << error;
    if (HasFailure())
        for (const std::string& warning : Logged(Log::Level::Warning))
            std::cout << "Logged warning: " << warning << '\n';
}

void RuntimeTest::Begin() {
    m_runtime.emplace();
    Random::Seed(1);
    Assets().Mount(std::make_shared<FolderSource>(BuildFolder() / "data"));
    Assets().Mount(std::make_shared<FolderSource>(BuildFolder() / "generated"));
    // Mounted last, to hide shipped files of the same path. The source belongs to the fixture, not
    // to the Runtime, so what a test has written is still there after Restart().
    Assets().Mount(m_files);
    // Needs the mounts above. The constructor gets here before a test can write files, so a test's
    // own runtime settings take effect only with Restart().
    m_runtime->Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address));
}

void RuntimeTest::Restart() {
    m_runtime.reset();
    Preferences::Reload();
    Begin();
}

void RuntimeTest::WriteFile(std::string path, std::string_view text) {
    const bool isYaml = path.ends_with(".yaml");
    m_files->Write(std::move(path), isYaml ? WithoutIndentation(text) : std::string(text));
}

std::string RuntimeTest::WriteUnnamed(std::string_view yaml) {
    // A fresh number for each text keeps an earlier one from being overwritten: test1.yaml, then
    // test2.yaml.
    const std::string path = fmt::format("test{}.yaml", ++m_unnamedFiles);
    WriteFile(path, yaml);
    return path;
}

Ref<SceneObject> RuntimeTest::Spawn(std::string_view yaml) {
    return LoadText<Template>(yaml)->Instantiate();
}

void RuntimeTest::RunFrames(int count, double secondsEach) {
    for (int i = 0; i < count; ++i)
        m_runtime->RunFrame(secondsEach);
}

void RuntimeTest::RunSeconds(double seconds, double secondsEach) {
    // Rounds to whole frames, so 0.5 s at 0.02 s gives 25, and a quotient just below a whole
    // number does not lose a frame.
    RunFrames(static_cast<int>(std::lround(seconds / secondsEach)), secondsEach);
}

bool RuntimeTest::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    // The condition is tested before the first frame, so one that already holds runs none, and
    // once more after the last frame before giving up.
    for (double elapsed = 0.0; !condition(); elapsed += FrameSeconds) {
        if (elapsed >= maxSeconds)
            return false;
        RunFrames();
    }
    return true;
}

void RuntimeTest::RunStep(Step<> step, double maxSeconds) {
    StepHandle handle = StartDetachedStep(std::move(step));
    EXPECT_TRUE(RunUntil([&] { return !handle.IsRunning(); }, maxSeconds)) << "The step did not end";
    // Also reached after a time-out, because EXPECT_TRUE does not return. The overload with a
    // result passes a step that writes to its local variable, so the step must not run on after
    // this call.
    handle.Stop();
}

int RuntimeTest::Take(Log::Level level, std::string_view text) {
    // Matches a plain, case-sensitive substring. Erasing the lines is what marks them as expected,
    // as the destructor looks only at those left.
    return static_cast<int>(std::erase_if(
        m_lines, [&](const auto& line) { return line.first == level && line.second.find(text) != std::string::npos; }));
}

std::vector<std::string> RuntimeTest::Logged(Log::Level level) const {
    std::vector<std::string> lines;
    for (const auto& [lineLevel, text] : m_lines)
        if (lineLevel == level)
            lines.push_back(text);
    return lines;
}

} // namespace Platform
