// Gauss-Newton on the offsets. The edges are logarithmic barriers that are weakened step by step, so the line is
// inside the road all along and ends up touching its limits.
#include "bake/circuit/layout/RacingLine.h"

namespace Orvo::Bake {
namespace {

constexpr double FirstBarrier = 1e-4;
constexpr double LastBarrier = 1e-10;
constexpr double BarrierDecay = 0.9;
constexpr double LargestShareOfRoom = 0.7;  ///< Of the way to a limit that one step may go.
constexpr float LargestMarginShare = 0.35f; ///< Of the road's width.
/// Points on the inside of a corner crowd together. Followers advance one point a step, and must keep up at top speed.
constexpr float LargestShareOfRadius = 0.45f;

/// Symmetric positive definite equations that tie each station to two neighbours either way. Numbering the stations
/// 0, n-1, 1, n-2... turns the ring into a plain band.
class RingEquations {
public:
    explicit RingEquations(int count) : m_count(count), m_band(count), m_values(count) {}

    /// Each unordered pair is added to once.
    void AddCoefficient(int i, int j, double value) {
        const int a = Row(i), b = Row(j);
        At(std::max(a, b), std::min(a, b)) += value;
    }
    void AddConstant(int i, double value) { m_values[Row(i)] += value; }

    Loop<double> Solve() {
        for (int pivot = 0; pivot < m_count; ++pivot) {
            for (int row = pivot + 1; row <= LastInBand(pivot); ++row) {
                const double factor = At(row, pivot) / At(pivot, pivot);
                for (int column = pivot + 1; column <= row; ++column)
                    At(row, column) -= factor * At(column, pivot);
                m_values[row] -= factor * m_values[pivot];
            }
        }
        for (int pivot = m_count - 1; pivot >= 0; --pivot) {
            for (int row = pivot + 1; row <= LastInBand(pivot); ++row)
                m_values[pivot] -= At(row, pivot) * m_values[row];
            m_values[pivot] /= At(pivot, pivot);
        }
        return MakeLoop(m_count, [&](int i) { return m_values[Row(i)]; });
    }

private:
    static constexpr int Reach = 4;

    int Row(int station) const {
        station = m_values.Wrap(station);
        return std::min(2 * station, 2 * (m_count - station) - 1);
    }
    int LastInBand(int pivot) const { return std::min(pivot + Reach, m_count - 1); }
    double& At(int row, int column) { return m_band[row].at(static_cast<size_t>(row - column)); }

    int m_count;
    Loop<std::array<double, Reach + 1>> m_band;
    Loop<double> m_values;
};

struct Limits {
    double Min, Max;
};

Loop<Limits> FindLimits(const Centreline& road, float margin) {
    return MakeLoop(road.Count(), [&](int i) {
        const Station& station = road[i];
        const float kept = std::min(margin, LargestMarginShare * (station.Width.Left + station.Width.Right));
        const float crowded = LargestShareOfRadius / std::abs(station.Curvature);
        Limits limits{kept - station.Width.Left, station.Width.Right - kept};
        const double middle = 0.5 * (limits.Min + limits.Max);
        if (station.Curvature > 0.0f)
            limits.Max = Math::Clamp<double>(crowded, std::min(middle, limits.Min + 0.1), limits.Max);
        else
            limits.Min = Math::Clamp<double>(-crowded, limits.Min, std::max(middle, limits.Max - 0.1));
        return limits;
    });
}

/// The square of this is a station's share of the curvature integral.
double Bending(const Centreline& road, int station, const glm::dvec3& offsets) {
    const auto point = [&](int step) {
        const Station& section = road[station + step];
        return glm::dvec2(OnMap(section.Position)) + glm::dvec2(OnMap(section.Right)) * offsets[step + 1];
    };
    const glm::dvec2 in = point(0) - point(-1);
    const glm::dvec2 out = point(1) - point(0);
    const double turn = std::atan2(in.y * out.x - in.x * out.y, glm::dot(in, out));
    return turn / std::sqrt(0.5 * (glm::length(in) + glm::length(out)));
}

void AddBending(RingEquations& equations, const Centreline& road, const Loop<double>& offsets, int station) {
    constexpr double Nudge = 1e-6;
    const glm::dvec3 near(offsets[station - 1], offsets[station], offsets[station + 1]);
    const double bending = Bending(road, station, near);
    glm::dvec3 gradient;
    for (int a = 0; a < 3; ++a) {
        glm::dvec3 nudged = near;
        nudged[a] += Nudge;
        gradient[a] = (Bending(road, station, nudged) - bending) / Nudge;
        equations.AddConstant(station + a - 1, -bending * gradient[a]);
        for (int b = 0; b <= a; ++b)
            equations.AddCoefficient(station + a - 1, station + b - 1, gradient[a] * gradient[b]);
    }
}

void Improve(Loop<double>& offsets, const Centreline& road, const Loop<Limits>& limits, double barrier) {
    RingEquations equations(road.Count());
    for (int i = 0; i < road.Count(); ++i) {
        AddBending(equations, road, offsets, i);
        for (const double room : {offsets[i] - limits[i].Min, offsets[i] - limits[i].Max}) {
            equations.AddConstant(i, barrier / room);
            equations.AddCoefficient(i, i, barrier / (room * room));
        }
    }
    const Loop<double> change = equations.Solve();

    double share = 1.0;
    for (int i = 0; i < road.Count(); ++i) {
        const double room = change[i] > 0.0 ? limits[i].Max - offsets[i] : offsets[i] - limits[i].Min;
        share = std::min(share, LargestShareOfRoom * room / std::abs(change[i]));
    }
    for (int i = 0; i < road.Count(); ++i)
        offsets[i] += share * change[i];
}

} // namespace

Loop<float> FindRacingLine(const Centreline& road, float margin) {
    const Loop<Limits> limits = FindLimits(road, margin);
    Loop<double> offsets = MakeLoop(road.Count(), [&](int i) { return 0.5 * (limits[i].Min + limits[i].Max); });
    for (double barrier = FirstBarrier; barrier > LastBarrier; barrier *= BarrierDecay)
        Improve(offsets, road, limits, barrier);
    return MakeLoop(road.Count(), [&](int i) { return static_cast<float>(offsets[i]); });
}

} // namespace Orvo::Bake
