// Watches, every frame, whether boxes are in a camera's view, and tells their owners of each change.
#pragma once

#include "core/foundation/Singleton.h"
#include "platform/graphics/Camera.h"

namespace Orvo::Velmora {

class CameraCuller final : public Singleton<CameraCuller> {
public:
    class Culler {
    public:
        using StateChangedDelegate = Signal<bool>;

        virtual ~Culler() = default;

        /// Works out `visible`.
        virtual void Update() = 0;
        virtual Ref<Camera> GetCamera() const { return targetCamera; }

        Ref<Camera> targetCamera;
        StateChangedDelegate onStateChanged;
        bool visible = false;
    };

    class AABoxCuller : public Culler {
    public:
        void Update() override;

        Bounds bounds;
    };

    void OnFrame() override;

    /// Adding one twice does nothing.
    void AddBoxCullingGroup(std::shared_ptr<AABoxCuller> culler);

    std::vector<std::shared_ptr<AABoxCuller>> BoxCullings;
};

} // namespace Orvo::Velmora
