// What the cast remembers about one player. The scene system makes it and sets the flags; only the id survives a
// travel.
#pragma once

#include "core/foundation/ObjectId.h"
#include "core/gamemode/ITransferrable.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class PlayerState : public Component, public ITransferrable<PlayerState> {
public:
    /// "PLAYER_0", "AI_0": numbered from 0 for each kind. Race grids make the same ids, which is how the two match.
    static ObjectId MakePlayerGUID(int playerIndex, bool isAI);

    void CopyFrom(const PlayerState& other) override { GUID = other.GUID; }
    void PreTravel() override {}

    bool IsLocalHuman() const { return IsLocal && IsHuman; }

    bool IsHuman = false;
    bool IsLocal = false;
    bool IsAIControlled = false; ///< A human player whom the AI is driving for now.
    bool Initialized = false;    ///< The player's own state machine has reported ready.
    ObjectId GUID;
};

} // namespace Orvo::Velmora
