#include "render/pipeline/CameraCuller.h"

namespace Orvo::Velmora {

REFLECT(CameraCuller, Singleton<CameraCuller>) {}

void CameraCuller::AABoxCuller::Update() {
    const Ref<Camera> camera = GetCamera();
    visible = camera && camera->ViewFrustum().Intersects(bounds);
}

void CameraCuller::OnFrame() {
    // From the back and by a handle of our own, so that a handler may take its culler out of the list.
    for (size_t i = BoxCullings.size(); i-- > 0;) {
        const std::shared_ptr<AABoxCuller> culler = BoxCullings.at(i);
        const bool wasVisible = culler->visible;
        culler->Update();
        if (culler->visible != wasVisible)
            culler->onStateChanged.Raise(culler->visible);
    }
}

void CameraCuller::AddBoxCullingGroup(std::shared_ptr<AABoxCuller> culler) {
    if (culler && std::ranges::count(BoxCullings, culler) == 0)
        BoxCullings.push_back(std::move(culler));
}

} // namespace Orvo::Velmora
