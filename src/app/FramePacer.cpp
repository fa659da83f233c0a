#include "app/FramePacer.h"

#include "core/travel/TravelSystem.h"
#include "platform/device/Application.h"
#include "platform/graphics/Graphics.h"
#include "visuals/quality/BenchmarkSystem.h"

#include <thread>

namespace Orvo::VKZ {
namespace {

constexpr auto LoadingPictureInterval = std::chrono::milliseconds(100);
/// A boot that stands still, at an error or a download, must not spin.
constexpr int MaxUndrawnFrames = 100;

/// The benchmark of the first start runs in the boot, and must measure frames as they are drawn.
bool IsLoading() {
    if (const Ref<BenchmarkSystem> benchmark = BenchmarkSystem::Instance(); benchmark && benchmark->IsRunning())
        return false;
    return !TravelSystem::Instance() || !TravelSystem::Instance()->IsTravelComplete();
}

} // namespace

bool FramePacer::ShouldDraw(Stopwatch::time_point now) const {
    return !IsLoading() || m_undrawnFrames >= MaxUndrawnFrames || now - m_lastDrawn >= LoadingPictureInterval;
}

void FramePacer::RunFrame() {
    // A frame rate that the quality level asks for holds back the frames that would come early.
    if (const int rate = Application::TargetFrameRate(); rate > 0 && !IsLoading())
        std::this_thread::sleep_until(
            m_lastFrame + std::chrono::duration_cast<Stopwatch::duration>(std::chrono::duration<double>(1.0 / rate)));
    const Stopwatch::time_point now = Stopwatch::now();
    const bool draw = ShouldDraw(now);
    Graphics::Get().SetSuspended(!draw);
    Runtime::Current().RunFrame(std::chrono::duration<double>(now - std::exchange(m_lastFrame, now)).count());

    m_undrawnFrames = draw ? 0 : m_undrawnFrames + 1;
    if (draw)
        m_lastDrawn = Stopwatch::now();
}

} // namespace Orvo::VKZ
