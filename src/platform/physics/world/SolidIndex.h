// Every collider in the world: the static ones in a tree that no step walks, the few moving ones in a list.
// A collider joins at the next Update after it was enabled, by when its object has been placed and its body is known.
#pragma once

#include "platform/physics/geometry/BulletMath.h"
#include "platform/physics/world/Solid.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace Platform {

class SolidIndex {
public:
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ChangeLayer(Collider& collider);
    /// Readies the memory that the collider needs to move, as one of a figure does only once it falls. Whoever
    /// prepares colliders forgets as many at its end.
    void PrepareToMove(Collider& collider);
    void ForgetPrepared(size_t colliders) noexcept;
    /// Null while the collider is not in the world.
    static const Solid* Find(const Collider& collider) { return collider.m_solid.get(); }

    /// Takes in new colliders and moved static ones, and places the moving ones if any is on these layers.
    void Update(LayerMask layers);

    std::span<Solid* const> Moving() const { return m_moving; }
    bool HasMovingOn(LayerMask layers) const { return (m_movingLayers & layers) != 0; }
    /// Changes whenever the static geometry does.
    uint32_t StaticRevision() const { return m_staticRevision; }

    template<class Visit>
    void ForEachStaticIn(const Aabb& box, Visit visit) const {
        Walk(m_tree.m_root, [&](const Aabb& node) { return node.Overlaps(box); }, visit);
    }

    /// Visits the solids, static or moving, that casts on these layers may hit and whose boxes are accepted.
    template<class Accept, class Visit>
    void Search(LayerMask layers, Accept accept, Visit visit) const {
        const auto visitIfCastable = [&](const Solid& solid) {
            if (solid.AnswersCasts(layers))
                visit(solid);
        };
        Walk(m_tree.m_root, accept, visitIfCastable);
        if (HasMovingOn(layers))
            for (const Solid* solid : m_moving)
                if (accept(solid->Box))
                    visitIfCastable(*solid);
    }

private:
    static void Walk(const btDbvtNode* node, const auto& accept, const auto& visit) {
        for (; node && accept(Aabb{FromBullet(node->volume.Mins()), FromBullet(node->volume.Maxs())});
             node = node->childs[1]) {
            if (node->isleaf())
                return visit(*static_cast<const Solid*>(node->data));
            Walk(node->childs[0], accept, visit);
        }
    }

    void RequeueMovedStatics();
    void AdmitWaiting();
    void Admit(Collider& collider);
    void InsertStatic(Solid& solid);
    void InsertMoving(Solid& solid, RigidBody& body);
    static void Place(Solid& moving);
    void CollectMovingLayers();

    btDbvt m_tree;
    std::vector<Solid*> m_statics;
    std::vector<Solid*> m_moving;
    size_t m_prepared = 0; ///< Colliders prepared to move, and not yet forgotten.
    std::vector<Ref<Collider>> m_waiting;
    std::vector<Ref<Collider>> m_admitting; ///< Emptied, kept for its room.
    uint32_t m_movingLayers = 0;
    uint32_t m_staticRevision = 1;
    uint32_t m_seenTransformChanges = 0;
    uint32_t m_nextId = 1;
};

} // namespace Platform
