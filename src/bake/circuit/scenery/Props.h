// The things that stand around a circuit. Each is modelled facing -z, with x across and its front at z = 0.
#pragma once

#include "bake/circuit/scenery/Scenery.h"

namespace Orvo::Bake {

class Props {
public:
    /// (width, depth) of the ground that each takes.
    static constexpr Vec2 GrandstandSize{36.0f, 15.0f};
    static constexpr Vec2 GarageSize{24.0f, 24.0f};
    static constexpr Vec2 BillboardSize{20.0f, 2.0f};
    static constexpr Vec2 MarshalPostSize{3.0f, 3.0f};

    Props(Scenery& scenery, Color accent) : m_scenery(scenery), m_accent(accent) {}

    void Grandstand(const Mat4& at);
    /// A stretch of pit lane, with four boxes and a glazed floor above them.
    void Garage(const Mat4& at);
    /// Stands on a garage.
    void ControlTower(const Mat4& at);
    /// These reach across the road from x = left to x = right.
    void StartGantry(const Mat4& at, float left, float right);
    void AdvertBridge(const Mat4& at, float left, float right);
    void Billboard(const Mat4& at);
    void MarshalPost(const Mat4& at);
    /// The board is an index into BoardDistances.
    void BrakingBoard(const Mat4& at, int board);

private:
    MeshBuilder Painted(const Mat4& at, Color color) {
        return m_scenery.Build(Tier::Structures, Finish::Paint, at, color);
    }
    /// A picture that faces -z.
    void Panel(const Mat4& at, Finish finish, Vec3 min, Vec2 size, Rect textureArea);
    void Adverts(const Mat4& at, Vec3 min, Vec2 size);
    void Span(const Mat4& at, float left, float right);
    void Flag(const Mat4& at, Vec3 foot, Color color);

    Scenery& m_scenery;
    Color m_accent;
    int m_nextAdvert = 0;
};

} // namespace Orvo::Bake
