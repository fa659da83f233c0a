#include "platform/physics/RayBatch.h"

#include "platform/physics/world/PhysicsWorld.h"

namespace Platform {

namespace {

using Results = std::span<std::optional<RayHit>>;

float Remaining(const RayQuery& ray, const std::optional<RayHit>& result) {
    return result ? result->Distance : ray.Length;
}

void CastAt(const Solid& mesh, const Triangle& face, std::span<const RayQuery> rays, Results results) {
    TriangleView view(face, rays.front().Direction);
    for (size_t i = 0; i < rays.size(); ++i) {
        const RayQuery& ray = rays[i];
        if (i > 0 && ray.Direction != rays[i - 1].Direction)
            view = TriangleView(face, ray.Direction);
        const float distance = view.Intersect(ray.Origin);
        if (distance >= 0.0f && distance < Remaining(ray, results[i]))
            results[i] = {ray.Origin + ray.Direction * distance, face.NormalAgainst(ray.Direction), distance,
                          mesh.Owner};
    }
}

void CastAt(const Solid& convex, std::span<const RayQuery> rays, Results results) {
    for (size_t i = 0; i < rays.size(); ++i)
        if (const auto hit = convex.Raycast({rays[i].Origin, rays[i].Direction}, Remaining(rays[i], results[i])))
            results[i] = convex.Report(*hit);
}

} // namespace

void RayBatch::Cast(std::span<const RayQuery> rays, LayerMask layers, Results results) {
    if (results.size() != rays.size())
        throw std::invalid_argument("A batch of rays needs as many results as rays");
    if (rays.empty())
        return;

    Aabb reach;
    for (size_t i = 0; i < rays.size(); ++i) {
        reach.Add(rays[i].Origin);
        reach.Add(rays[i].Origin + rays[i].Direction * rays[i].Length);
        results[i].reset();
    }

    const SolidIndex& index = PhysicsWorld::Get().SolidsOn(layers);
    m_near.ForEachIn(index, reach, [&](const Neighbourhood::Piece& piece) {
        if (!piece.Owner->AnswersCasts(layers))
            return;
        if (piece.Face)
            CastAt(*piece.Owner, *piece.Face, rays, results);
        else
            CastAt(*piece.Owner, rays, results);
    });
    if (index.HasMovingOn(layers))
        for (const Solid* moving : index.Moving())
            if (moving->AnswersCasts(layers) && moving->Box.Overlaps(reach))
                CastAt(*moving, rays, results);
}

} // namespace Platform
