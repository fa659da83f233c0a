/*
 * Describes for saving the two members that the base class itself stores.
 */
#include "core/playerdata/DataContainer.h"

#include "core/serialization/SavedClass.h"

namespace Orvo::Velmora {

SAVED_CLASS(DataContainer, "Orvo.Velmora.PlayerData.DataContainer") {
    SAVED(m_EpochLastsSerialization);
    SAVED(_Version);
}

} // namespace Orvo::Velmora
