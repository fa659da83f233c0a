// A bounding-volume tree over the triangles of a static mesh, in world space. Built once, then only read.
#pragma once

#include "platform/physics/geometry/Triangle.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

class TriangleTree {
public:
    /// Triangles without area are left out.
    explicit TriangleTree(std::span<const Triangle> triangles);

    Aabb Box() const { return m_nodes.empty() ? Aabb{Math::Zero, Math::Zero} : m_nodes.front().Box; }

    /// Visits each triangle whose own box overlaps the given one.
    template<class Visit>
    void ForEachIn(const Aabb& box, Visit visit) const {
        Walk([&](const Aabb& node) { return node.Overlaps(box); },
             [&](const Triangle& triangle) {
                 if (triangle.Box().Overlaps(box))
                     visit(triangle);
             });
    }

    /// The first triangle on the ray within `distance`, which is shortened to it; null for none.
    const Triangle* Raycast(const Ray& ray, float& distance) const;

private:
    /// Stored depth first, so a walk needs no stack: it goes on to the next node, or skips the subtree.
    struct Node {
        Aabb Box;
        std::uint32_t First = 0; ///< Of a leaf's triangles.
        std::uint32_t Count = 0; ///< 0 for a branch.
        std::uint32_t SubtreeEnd = 0;
    };
    struct Item;

    template<class Accept, class Visit>
    void Walk(Accept accept, Visit visit) const {
        for (std::size_t index = 0; index < m_nodes.size();) {
            const Node& node = m_nodes[index];
            if (!accept(node.Box)) {
                index = node.SubtreeEnd;
                continue;
            }
            for (std::uint32_t i = 0; i < node.Count; ++i)
                visit(m_triangles[node.First + i]);
            ++index;
        }
    }

    Aabb AddSubtree(std::span<Item> items);

    std::vector<Node> m_nodes;
    std::vector<Triangle> m_triangles;
};

} // namespace Platform
