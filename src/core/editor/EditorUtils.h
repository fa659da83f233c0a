// What editing tools share with the game's components. The drawing is a tool's affair: in the game it does nothing.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Color.h"
#include "platform/scene/Step.h"

#include <functional>

namespace Orvo::Velmora {

/// Keeps a step waiting for as long as the predicate holds, which is asked once a frame.
class [[nodiscard]] EditorWaitWhile final : public Wait {
public:
    explicit EditorWaitWhile(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}

    bool IsOver() override { return !m_Predicate(); }
    bool await_ready() { return IsOver(); }

private:
    std::function<bool()> m_Predicate;
};

namespace EditorUtils {
inline void DrawWireCapsuleHandle(Vec3 /*position*/, Quat /*rotation*/, float /*radius*/, float /*height*/, Color) {}
inline void DrawUILine(Color, int /*thickness*/, int /*padding*/) {}
} // namespace EditorUtils

} // namespace Orvo::Velmora
