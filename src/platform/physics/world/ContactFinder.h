// Finds the points at which colliders touch, and keeps them from step to step so that resting contacts stay calm.
#pragma once

#include "platform/physics/world/LayerMatrix.h"
#include "platform/physics/world/SolidIndex.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace Platform {

class ConstraintSolver;

/// Two colliders that touch. The pointers hold only during the step that found it.
struct ContactPatch {
    uint32_t FirstId = 0;
    uint32_t SecondId = 0;
    const Solid* First = nullptr; ///< Always of a body.
    const Solid* Second = nullptr;
    btPersistentManifold Points;
};

class ContactFinder {
public:
    ContactFinder();

    /// For the step of this length that is about to be taken.
    std::span<ContactPatch> Find(const SolidIndex& index, const LayerMatrix& layers, const ConstraintSolver& solver,
                                 float seconds);

private:
    void FindWithStatics(const SolidIndex& index, const LayerMatrix& layers, Solid& moving, float seconds);
    void FindBetweenConvex(const Solid& first, const Solid& second);
    void FindWithTriangle(const Solid& moving, const Solid& mesh, const Triangle& face, float seconds);
    void AddPoint(const Solid& first, const Solid& second, const Separation& separation);
    ContactPatch& PatchOf(const Solid& first, const Solid& second);

    std::vector<ContactPatch> m_patches;
};

} // namespace Platform
