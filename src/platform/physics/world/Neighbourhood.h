// The static geometry around something that moves. It is gathered for some way ahead, and serves until that is used up.
#pragma once

#include "platform/physics/geometry/Triangle.h"

#include <cstdint>
#include <vector>

namespace Platform {

class SolidIndex;
struct Solid;

class Neighbourhood {
public:
    /// One triangle of a mesh, or a whole convex solid.
    struct Piece {
        Aabb Box;
        const Solid* Owner = nullptr;
        const Triangle* Face = nullptr; ///< Null for a convex solid.
    };

    Neighbourhood();

    /// As it was made, with its room kept.
    void Forget();

    /// Visits the pieces, of every layer and triggers too, whose boxes overlap this one.
    template<class Visit>
    void ForEachIn(const SolidIndex& index, const Aabb& box, Visit visit) {
        Cover(index, box);
        for (const Piece& piece : m_pieces)
            if (piece.Box.Overlaps(box))
                visit(piece);
    }

private:
    void Cover(const SolidIndex& index, const Aabb& box);

    std::vector<Piece> m_pieces;
    Aabb m_covered;
    Vec3 m_gatheredAt;
    std::uint32_t m_revision = 0;
};

} // namespace Platform
