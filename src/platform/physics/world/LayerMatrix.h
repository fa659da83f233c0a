// Which layers meet which, for contacts and triggers alike.
#pragma once

#include "platform/physics/PhysicsSettings.h"

#include <array>

namespace Platform {

class LayerMatrix {
public:
    LayerMatrix() { m_rows.fill(LayerMask::All()); }

    explicit LayerMatrix(const std::vector<PhysicsSettings::Rule>& rules) {
        for (const PhysicsSettings::Rule& rule : rules)
            for (int other = 0; other < Layer::Count; ++other)
                if (rule.With.Contains(other)) {
                    // Each rule is entered both ways, so that Meet does not depend on the order:
                    // layer 2 with 5 puts 5 in row 2 and 2 in row 5.
                    m_rows.at(rule.Layer).Bits |= LayerMask::Of(other);
                    m_rows.at(other).Bits |= LayerMask::Of(rule.Layer);
                }
    }

    // A first layer outside the matrix makes at throw std::out_of_range.
    bool Meet(int a, int b) const { return m_rows.at(a).Contains(b); }

private:
    std::array<LayerMask, Layer::Count> m_rows;
};

} // namespace Platform
