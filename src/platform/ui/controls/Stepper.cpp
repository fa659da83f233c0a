/*
 * Turns left and right into OnPrevious and OnNext, and keeps the focus from moving that way even
 * while it isn't interactable.
 */
#include "platform/ui/controls/Stepper.h"

namespace Platform::UI {

REFLECT(Stepper, Selectable) {
    FIELD(OnPrevious);
    FIELD(OnNext);
}

bool Stepper::OnMove(Direction direction) {
    if (direction != Direction::Left && direction != Direction::Right)
        return false;
    if (Interactable)
        (direction == Direction::Left ? OnPrevious : OnNext).Invoke();
    return true;
}

} // namespace Platform::UI
