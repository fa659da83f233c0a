#include "platform/graphics/ReflectionProbe.h"

namespace Platform {

REFLECT(ReflectionProbe, Component) {
    FIELD(Size);
    FIELD(Center);
    FIELD(Resolution);
    FIELD(Hdr);
}

} // namespace Platform
