#include "platform/physics/RayBatch.h"

#include "platform/physics/world/PhysicsWorld.h"

#include <algorithm>

namespace Platform {

namespace {

using Results = std::span<std::optional<RayHit>>;

/// The origins of up to eight rays of one direction, four to a group.
struct Origins {
    static constexpr size_t Most = 8;
    static constexpr size_t Lanes = 4;

    explicit Origins(std::span<const RayQuery> rays) : Count(rays.size()) {
        for (size_t i = 0; i < Count; ++i) {
            X[i / Lanes][i % Lanes] = rays[i].Origin.x;
            Y[i / Lanes][i % Lanes] = rays[i].Origin.y;
            Z[i / Lanes][i % Lanes] = rays[i].Origin.z;
        }
    }

    size_t Count;
    TriangleView::Lanes X[Most / Lanes]{}, Y[Most / Lanes]{}, Z[Most / Lanes]{};
};

} // namespace

/// A face is only noted when a ray meets it nearer than before; its hit is written once, when the nearest is known,
/// and the rays that end on one face share its normal, which costs a root and a division.
struct RayBatch::Casting {
    std::span<const RayQuery> Rays;
    Results Found;
    std::span<Nearest> Best;

    void Meet(size_t i, const Solid& mesh, const Triangle& face, float distance) {
        if (distance >= 0.0f && distance < Best[i].Distance)
            Best[i] = {distance, &mesh, &face};
    }

    void CastAt(const Solid& mesh, const Triangle& face) {
        TriangleView view(face, Rays.front().Direction);
        for (size_t i = 0; i < Rays.size(); ++i) {
            if (i > 0 && Rays[i].Direction != Rays[i - 1].Direction)
                view = TriangleView(face, Rays[i].Direction);
            Meet(i, mesh, face, view.Intersect(Rays[i].Origin));
        }
    }

    /// As the one above for rays that share their direction, four at a time.
    void CastAt(const Solid& mesh, const Triangle& face, const Origins& origins) {
        const TriangleView view(face, Rays.front().Direction);
        for (size_t group = 0; group * Origins::Lanes < origins.Count; ++group) {
            const TriangleView::Lanes distances = view.Intersect(origins.X[group], origins.Y[group], origins.Z[group]);
            for (size_t lane = 0, i = group * Origins::Lanes; lane < Origins::Lanes && i < origins.Count; ++lane, ++i)
                Meet(i, mesh, face, distances[lane]);
        }
    }

    void CastAt(const Solid& convex) {
        for (size_t i = 0; i < Rays.size(); ++i)
            if (const auto hit = convex.Raycast({Rays[i].Origin, Rays[i].Direction}, Best[i].Distance)) {
                Found[i] = convex.Report(*hit);
                Best[i] = {Found[i]->Distance, nullptr, nullptr};
            }
    }

    /// Neighbouring rays mostly meet the same face, whose normal they share.
    void WriteFaceHits() {
        const Triangle* face = nullptr;
        Vec3 direction, normal;
        for (size_t i = 0; i < Rays.size(); ++i) {
            const Nearest& best = Best[i];
            if (!best.Face)
                continue;
            if (best.Face != face || Rays[i].Direction != direction) {
                face = best.Face;
                direction = Rays[i].Direction;
                normal = face->NormalAgainst(direction);
            }
            Found[i] = {Rays[i].Origin + Rays[i].Direction * best.Distance, normal, best.Distance, best.Mesh->Owner};
        }
    }
};

void RayBatch::Cast(std::span<const RayQuery> rays, LayerMask layers, Results results) {
    if (results.size() != rays.size())
        throw std::invalid_argument("A batch of rays needs as many results as rays");
    if (rays.empty())
        return;

    Aabb reach;
    m_best.resize(rays.size()); // room kept from the first cast on
    for (size_t i = 0; i < rays.size(); ++i) {
        reach.Add(rays[i].Origin);
        reach.Add(rays[i].Origin + rays[i].Direction * rays[i].Length);
        results[i].reset();
        m_best[i] = {rays[i].Length, nullptr, nullptr};
    }
    Casting casting{rays, results, std::span(m_best).first(rays.size())};

    // A wheel's rays are parallel, and go through the faces four at a time.
    const bool batched = rays.size() <= Origins::Most && std::ranges::all_of(rays, [&](const RayQuery& ray) {
                             return ray.Direction == rays.front().Direction;
                         });
    const Origins origins(batched ? rays : rays.first(0));
    const SolidIndex& index = PhysicsWorld::Get().SolidsOn(layers);
    m_near.ForEachIn(index, reach, [&](const Neighbourhood::Piece& piece) {
        if (!piece.Owner->AnswersCasts(layers))
            return;
        if (piece.Face && batched)
            casting.CastAt(*piece.Owner, *piece.Face, origins);
        else if (piece.Face)
            casting.CastAt(*piece.Owner, *piece.Face);
        else
            casting.CastAt(*piece.Owner);
    });
    if (index.HasMovingOn(layers))
        for (const Solid* moving : index.Moving())
            if (moving->AnswersCasts(layers) && moving->Box.Overlaps(reach))
                casting.CastAt(*moving);
    casting.WriteFaceHits();
}

} // namespace Platform
