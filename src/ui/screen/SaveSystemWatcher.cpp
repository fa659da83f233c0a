/*
 * Turns an indicator on when a save starts and off one real-time second after it ends, using a
 * single pending step that each new event stops first.
 */
#include "ui/screen/SaveSystemWatcher.h"

namespace Orvo::Velmora {
namespace {

constexpr double LingerSeconds = 1.0;

} // namespace

REFLECT(SaveSystemWatcher, Component) {
    FIELD(SaveSystemActiveImageGO);
    FIELD(SaveStartEvents);
    FIELD(SaveEndEvents);
}

void SaveSystemWatcher::OnStart() {
    GameEvent::Register(SaveStartEvents, this, &SaveSystemWatcher::OnSaveStarted);
    GameEvent::Register(SaveEndEvents, this, &SaveSystemWatcher::OnSaveEnded);
}

void SaveSystemWatcher::OnSaveStarted() {
    // Without this, the hide left over from the previous save could run in the middle of this one.
    m_pendingHide.Stop();
    SaveSystemActiveImageGO->SetActive(true);
}

void SaveSystemWatcher::OnSaveEnded() {
    m_pendingHide.Stop();
    m_pendingHide = StartStep(HideLater());
}

Step<> SaveSystemWatcher::HideLater() {
    co_await WaitRealSeconds(LingerSeconds);
    SaveSystemActiveImageGO->SetActive(false);
}

} // namespace Orvo::Velmora
