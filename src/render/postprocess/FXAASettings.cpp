/*
 * Registers the settings class for reflection, with no fields of its own.
 */
#include "render/postprocess/FXAASettings.h"

namespace Orvo::Velmora {

REFLECT(FXAASettings, PostProcessSettings) {}

} // namespace Orvo::Velmora
