/*
 * Updates the sources once a frame, in the Audio phase.
 */
#include "platform/audio/AudioOutput.h"

namespace Platform {

void AudioOutput::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Audio)
        return;
    const Transform* ears = nullptr;
    // The last listener visited wins; without one, ears stays null.
    m_listeners.ForEach([&](const AudioListener& listener) { ears = &listener.GetTransform(); });
    m_sources.ForEach([&](AudioSource& source) { source.Update(*m_device, ears, Time::UnscaledDelta()); });
}

} // namespace Platform
