// Who rides the player's bike in a benchmark's race, once it has started.
#pragma once

#include "core/Namespaces.h"
#include "platform/input/InputSettings.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace Orvo::Velmora {
class AIMind;
}

namespace Orvo::VKZ {

/// Turns off the player's driving aids of a list such as "steer,brake" (steer, brake, corner, traction), in his
/// settings: the race's aids read them when they start.
void TurnAidsOff(const std::string& aids);

/// "own": the bike's own mind, which feeds the driving aids and rides slower than the slowest rival. "throttle": a
/// player who only holds the throttle, on the aids at their settings. "rider": the AI as the rival in the middle of
/// the grid by skill would ride, on the player's own bike, without the aids. "steer": a player who steers and brakes,
/// on the aids at their settings: a second brain on the bike decides as that rival would, and its throttle, brake and
/// steering reach the bike as a pad's stick and triggers, through the controls and the aids as a human's do. A skill
/// from 0 to 1 makes the rider and the steering player that rival riding at that skill.
class PlayersRider {
public:
    /// On the grid, before the lights go out.
    explicit PlayersRider(std::string player, float skill = -1.0f);
    ~PlayersRider();
    PlayersRider(const PlayersRider&) = delete;
    PlayersRider& operator=(const PlayersRider&) = delete;

    /// Until the race starts, and the player rides from there.
    void RunUntilStart();
    /// Before each frame: what the player does with the controls in it.
    void BeforeFrame();

private:
    void TakeOver();

    std::string m_player;
    float m_skill;
    Ref<SceneObject> m_brain; ///< The steering player's, on his bike.
    Ref<Velmora::AIMind> m_mind;
    Asset<InputSettings> m_controls; ///< The pad's bindings, whose shaping the steering player's hand makes up for,
    float m_steerGain = 1.0f;        ///< as it does for the sensitivity and the end of the steering's travel.
};

} // namespace Orvo::VKZ
