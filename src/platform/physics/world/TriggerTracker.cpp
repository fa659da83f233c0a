#include "platform/physics/world/TriggerTracker.h"

#include "platform/physics/world/Listeners.h"

namespace Platform {

namespace {

constexpr size_t UsualVisitLimit = 256;

Vec3 WayBack(const Solid& moving) {
    return moving.StepStart - moving.Place.Position;
}

} // namespace

TriggerTracker::TriggerTracker() {
    m_current.reserve(UsualVisitLimit);
    m_previous.reserve(UsualVisitLimit);
}

void TriggerTracker::Record(const SolidIndex& index, const LayerMatrix& layers) {
    std::swap(m_current, m_previous);
    m_current.clear();

    for (Solid* moving : index.Moving()) {
        if (!moving->IsTrigger) {
            moving->Near->ForEachIn(index, moving->Box.Swept(WayBack(*moving)), [&](const Neighbourhood::Piece& piece) {
                if (!piece.Face && piece.Owner->IsTrigger && layers.Meet(piece.Owner->Layer, moving->Layer))
                    Test(*piece.Owner, *moving);
            });
            continue;
        }
        for (const Solid* visitor : index.Moving())
            if (!visitor->IsTrigger && visitor->Body != moving->Body && layers.Meet(moving->Layer, visitor->Layer) &&
                visitor->Box.Swept(WayBack(*visitor)).Overlaps(moving->Box))
                Test(*moving, *visitor);
    }
}

void TriggerTracker::Test(const Solid& trigger, const Solid& visitor) {
    // The whole way counts for entering, so that nothing jumps over a thin trigger; only its end counts for staying.
    // Most of the boxes that meet a trigger's lie beside a slanted side of it, which a plane rules out far more
    // cheaply than the exact test; and most visitors that touch one have their middle well inside it.
    const Visit visit{trigger.Owner, visitor.Owner};
    const Vec3 motion = Holds(m_previous, visit) ? Math::Zero : WayBack(visitor);
    if (trigger.Convex->Excludes(trigger.Place, visitor.Box.Swept(motion)))
        return;
    if ((visitor.Convex->HoldsOrigin() && trigger.Convex->Holds(trigger.Place, visitor.Place.Position)) ||
        visitor.Placed().Touches(trigger.Placed(), motion))
        m_current.push_back(visit);
}

void TriggerTracker::Tell() {
    for (const Visit& visit : m_current)
        TellTrigger(visit,
                    Holds(m_previous, visit) ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter);
    for (const Visit& visit : m_previous)
        if (!Holds(m_current, visit))
            TellTrigger(visit, &TriggerListener::OnTriggerExit);
}

bool TriggerTracker::Holds(const std::vector<Visit>& visits, const Visit& visit) {
    return std::ranges::find(visits, visit) != visits.end();
}

void TriggerTracker::TellTrigger(const Visit& visit, Message message) {
    if (visit.Trigger)
        TellListeners<TriggerListener>(visit.Trigger->Owner(), [&](TriggerListener& listener) {
            if (visit.Visitor)
                (listener.*message)(*visit.Visitor);
        });
}

} // namespace Platform
