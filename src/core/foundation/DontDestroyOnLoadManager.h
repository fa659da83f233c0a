// Keeps the listed objects alive across scene changes.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Utils {

class DontDestroyOnLoadManager final : public Component {
public:
    void OnWake() override;

    std::vector<Ref<SceneObject>> m_DontDestroyThese;
};

} // namespace Orvo::Utils
