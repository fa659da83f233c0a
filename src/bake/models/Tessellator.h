// Cuts a surface into triangles, small where it bends and large where it is flat, to any tolerance.
#pragma once

#include "bake/models/Surface.h"
#include "platform/graphics/MeshData.h"

namespace Orvo::Bake {

class Tessellator {
public:
    explicit Tessellator(Surface surface);

    /// The mesh strays about `tolerance` metres from the surface, and faces away from its middle. Texture coordinates
    /// run from 0 to 1, evenly by length, and mean the same place at every tolerance.
    MeshData Cut(float tolerance) const;
    /// The metres that those coordinates cover.
    Vec2 FlatSize() const { return {m_around.Lengths.back(), m_along.Lengths.back()}; }

private:
    /// One direction, measured in small steps. Both lists are running sums.
    struct Survey {
        std::vector<float> Lengths;
        std::vector<float> Bending; ///< Divided by the root of a tolerance, it is the number of segments needed.
    };

    /// A line of the mesh. A crease has two in one place, which take their normals from either side of it.
    struct Line {
        float Parameter = 0.0f;
        float NormalFrom = 0.0f;
        float Texture = 0.0f;
    };

    static Survey Measure(const Surface::Direction& direction, const Surface::Direction& other,
                          const std::function<Vec3(float, float)>& pointAt);
    static std::vector<Line> ChooseLines(const Surface::Direction& direction, const Survey& survey, float tolerance);
    Vec3 NormalAt(float around, float along) const;
    bool FacesInwards() const;

    Surface m_surface;
    Survey m_around;
    Survey m_along;
    bool m_facesInwards;
};

void TurnInsideOut(MeshData& mesh);

} // namespace Orvo::Bake
