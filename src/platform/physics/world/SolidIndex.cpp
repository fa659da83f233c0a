/*
 * Holds colliders as solids, static ones in a tree and moving ones in a list. Add only queues a
 * collider; Update sends moved statics back through the queue, admits what waits and places the
 * moving solids from their bodies. The collider owns its solid while the tree and lists hold bare
 * pointers, so Remove unlinks it before it is freed. Each static solid that comes or goes raises
 * the revision, by which a Neighbourhood knows its pieces are out of date.
 */
#include "platform/physics/world/SolidIndex.h"

#include "platform/physics/RigidBody.h"
#include "platform/physics/world/Room.h"

namespace Platform {

namespace {

/// Inserted one by one along a line, solids make a lopsided tree. A crowd this large is worth sorting anew.
constexpr size_t RebalanceFrom = 32;

Pose PoseOf(const Component& component) {
    const Transform& transform = component.GetTransform();
    return {transform.Position(), transform.Rotation()};
}

} // namespace

void SolidIndex::Add(Collider& collider) {
    m_waiting.emplace_back(collider);
}

void SolidIndex::Remove(Collider& collider) {
    const std::unique_ptr<Solid> solid = std::move(collider.m_solid);
    // A collider that is still waiting has no solid yet. Its place in the queue stays, and
    // AdmitWaiting passes over it if it is disabled by then.
    if (!solid)
        return;

    if (solid->Body) {
        std::erase(m_moving, solid.get());
        std::erase(solid->Body->m_solids, solid.get());
        solid->Body->m_massIsStale = true;
        CollectMovingLayers();
    } else {
        std::erase(m_statics, solid.get());
        m_tree.remove(solid->Leaf);
        ++m_staticRevision;
    }
}

void SolidIndex::PrepareToMove(Collider& collider) {
    if (!collider.m_near)
        collider.m_near.emplace();
    collider.m_preparedToMove = true;
    Recycled::Stock(sizeof(Solid), 1);
    // With 10 moving and 3 prepared, the fourth to be prepared asks for 14 places.
    MakeRoom(m_moving, m_moving.size() + ++m_prepared);
}

void SolidIndex::ForgetPrepared(size_t colliders) noexcept {
    // The count is unsigned, so it must not go below zero.
    m_prepared -= std::min(colliders, m_prepared);
    Recycled::Unstock(sizeof(Solid), colliders);
}

void SolidIndex::ChangeLayer(Collider& collider) {
    if (collider.m_solid) {
        collider.m_solid->Layer = collider.Owner().GetLayer();
        CollectMovingLayers();
    }
}

void SolidIndex::Update(LayerMask layers) {
    // Moved statics are queued before the queue is emptied, so they are back in the tree within
    // the same Update.
    if (m_seenTransformChanges != Transform::WatchedChangeCount()) [[unlikely]]
        RequeueMovedStatics();
    if (!m_waiting.empty()) [[unlikely]]
        AdmitWaiting();
    if (HasMovingOn(layers))
        for (Solid* solid : m_moving)
            Place(*solid);
}

void SolidIndex::RequeueMovedStatics() {
    m_seenTransformChanges = Transform::WatchedChangeCount();
    // Backwards, because Remove erases the entry at i and shifts down only those already looked
    // at.
    for (size_t i = m_statics.size(); i-- > 0;) {
        Collider& collider = m_statics[i]->Owner;
        if (collider.GetTransform().Version() != m_statics[i]->TransformVersion) {
            Remove(collider);
            Add(collider);
        }
    }
}

void SolidIndex::AdmitWaiting() {
    const size_t staticsBefore = m_statics.size();
    // Those that come while these are admitted wait for the next time. Both lists keep their room.
    std::vector<Ref<Collider>> admitting = std::move(m_admitting);
    admitting.swap(m_waiting);
    for (const Ref<Collider>& collider : admitting) {
        // The reference may have died while waiting, and a collider queued twice already has its
        // solid the second time.
        if (!collider || !collider->IsActiveAndEnabled() || collider->m_solid)
            continue;
        try {
            Admit(*collider);
        } catch (const std::exception& error) {
            Log::Error("{0}: {1}", collider->Describe(), error.what());
        }
    }
    admitting.clear();
    m_admitting = std::move(admitting);
    // Moved statics left before the count was taken, so 32 that moved together rebalance the tree
    // as 32 new ones do.
    if (m_statics.size() - staticsBefore >= RebalanceFrom)
        m_tree.optimizeTopDown(2);
}

void SolidIndex::Admit(Collider& collider) {
    const Ref<RigidBody> body = collider.AttachedBody();
    // The collider leaves the queue all the same, and needs another Add to come in.
    if (body && !body->IsActiveAndEnabled())
        return;

    auto solid = std::make_unique<Solid>(collider);
    solid->Id = m_nextId++;
    solid->Layer = collider.Owner().GetLayer();
    solid->IsTrigger = collider.IsTrigger;
    collider.Shape(*solid);
    if (!solid->Convex && (body || collider.IsTrigger))
        throw std::invalid_argument("a collider that moves or triggers must be convex");

    if (body)
        InsertMoving(*solid, *body);
    else
        InsertStatic(*solid);
    collider.m_solid = std::move(solid);
}

void SolidIndex::InsertStatic(Solid& solid) {
    Transform& transform = solid.Owner.GetTransform();
    transform.Watch();
    solid.TransformVersion = transform.Version();
    solid.Place = PoseOf(solid.Owner).ToWorld(solid.InObject);
    // A triangle tree is taken to be in world space already; only a convex shape is placed.
    solid.Box = solid.Convex ? PlaceBox(solid.Convex->LocalBox(), solid.Place) : solid.Triangles->Box();
    solid.Leaf = m_tree.insert(btDbvtVolume::FromMM(ToBullet(solid.Box.Min), ToBullet(solid.Box.Max)), &solid);
    m_statics.push_back(&solid);
    ++m_staticRevision;
}

void SolidIndex::InsertMoving(Solid& solid, RigidBody& body) {
    solid.Body = &body;
    solid.InBody = solid.InObject;
    Collider& collider = solid.Owner;
    // Room for all that may be moving at once, unless the collider was made ready for this beforehand.
    if (!collider.m_preparedToMove)
        MakeRoom(m_moving, m_moving.size() + 1 + m_prepared);
    // Pieces kept from an earlier stay may point to solids that are gone.
    if (collider.m_near)
        collider.m_near->Forget();
    else
        collider.m_near.emplace();
    solid.Near = &*collider.m_near;
    Place(solid);
    body.m_solids.push_back(&solid);
    body.m_massIsStale = true;
    m_moving.push_back(&solid);
    CollectMovingLayers();
}

void SolidIndex::Place(Solid& moving) {
    RigidBody& body = *moving.Body;
    // A collider on an object of its own can shift against the body, so its offset is taken anew
    // each time. Unrotated, with the body's transform at 3, the collider's at 5 and the current
    // pose at 4, the solid lands at 6.
    if (&moving.Owner.Owner() != &body.Owner())
        moving.InBody = PoseOf(body).ToLocal(PoseOf(moving.Owner)).ToWorld(moving.InObject);
    moving.Place = body.CurrentPose().ToWorld(moving.InBody);
    moving.Box = PlaceBox(moving.Convex->LocalBox(), moving.Place);
}

void SolidIndex::CollectMovingLayers() {
    // Built from nothing, since a layer's bit may go only when no other moving solid shares it.
    m_movingLayers = 0;
    for (const Solid* solid : m_moving)
        m_movingLayers |= LayerMask::Of(solid->Layer);
}

} // namespace Platform
