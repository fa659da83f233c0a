/*
 * Builds the tree by halving the triangles at the median of their box centres, along the axis on
 * which the centres spread widest, and answers ray queries by walking it. Nodes and triangles are
 * appended in the same depth-first order, so a leaf's triangles lie side by side and a subtree
 * ends where the next node will be added.
 */
#include "platform/physics/geometry/TriangleTree.h"

namespace Platform {

namespace {

constexpr std::size_t LeafSize = 4;
constexpr float BoxPadding = 1e-3f; ///< Keeps rays along a box's face from missing it through rounding.
constexpr float MinDoubleArea = 1e-8f;

int LongestAxis(Vec3 size) {
    return size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
}

} // namespace

struct TriangleTree::Item {
    Vec3 Center;
    const Triangle* Source = nullptr;
};

TriangleTree::TriangleTree(std::span<const Triangle> triangles) {
    std::vector<Item> items;
    items.reserve(triangles.size());
    for (const Triangle& triangle : triangles) {
        const float doubleArea = Math::Length(Math::Cross(triangle.B - triangle.A, triangle.C - triangle.A));
        // Corners that are not finite give an area that is not finite either, so they are dropped
        // before they can spoil a box or the ordering by centre.
        if (std::isfinite(doubleArea) && doubleArea > MinDoubleArea)
            items.push_back({triangle.Box().Center(), &triangle});
    }
    if (items.empty())
        return;

    m_triangles.reserve(items.size());
    // Enough for the nodes too: only lists of five or more are split, so five items make a branch
    // and two leaves, three nodes in all.
    m_nodes.reserve(items.size());
    AddSubtree(items);
}

Aabb TriangleTree::AddSubtree(std::span<Item> items) {
    // The slot is taken before the children are added, so that a parent precedes its subtree. It
    // is filled by index at the end.
    const std::size_t index = m_nodes.size();
    m_nodes.emplace_back();

    Node node;
    if (items.size() <= LeafSize) {
        node.First = static_cast<std::uint32_t>(m_triangles.size());
        node.Count = static_cast<std::uint32_t>(items.size());
        for (const Item& item : items) {
            m_triangles.push_back(*item.Source);
            node.Box.Add(item.Source->Box().Padded(BoxPadding));
        }
    } else {
        Aabb centers;
        for (const Item& item : items)
            centers.Add(item.Center);
        const int axis = LongestAxis(centers.Size());
        const std::size_t half = items.size() / 2;
        // Splitting by count leaves neither half empty, even when all centres coincide, so the
        // recursion ends.
        std::ranges::nth_element(items, items.begin() + half, {},
                                 [axis](const Item& item) { return item.Center[axis]; });
        node.Box = AddSubtree(items.first(half));
        node.Box.Add(AddSubtree(items.subspan(half)));
    }
    node.SubtreeEnd = static_cast<std::uint32_t>(m_nodes.size());
    m_nodes[index] = node;
    return node.Box;
}

const Triangle* TriangleTree::Raycast(const Ray& ray, float& distance) const {
    const Triangle* nearest = nullptr;
    // Each hit shortens the distance, and the boxes that follow are tested against the shorter
    // ray.
    Walk([&](const Aabb& node) { return node.IsCrossedBy(ray, distance); },
         [&](const Triangle& triangle) {
             const float found = triangle.Intersect(ray.Origin, ray.Direction);
             if (found >= 0.0f && found < distance) {
                 distance = found;
                 nearest = &triangle;
             }
         });
    return nearest;
}

} // namespace Platform
