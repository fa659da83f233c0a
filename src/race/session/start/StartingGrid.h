// The places where a track's competitors spawn. A scene may have several; the mode's configuration names one.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class StartingGrid : public Component {
public:
    int Count() const { return static_cast<int>(Points.size()); }
    Ref<Transform>& operator[](int slot) { return Points.at(static_cast<size_t>(slot)); }

    ObjectId StartingGridId;
    std::vector<Ref<Transform>> Points; ///< Pole position first.
    bool ForceLocalPlayerFirst = false;
};

} // namespace Orvo::Velmora
