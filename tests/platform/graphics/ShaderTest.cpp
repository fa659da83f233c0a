/*
 * Parses small shader texts and looks passes up by name or tag, which gives their index in order
 * of declaration, or -1.
 */
#include "platform/graphics/Shader.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Shader, APassIsFoundByItsNameOrByATag) {
    // Both tags belong to Forward, the pass opened last above them, and the note after Lit is not
    // part of the tag.
    const Asset<Shader> shader = Shader::Parse("#pragma pass Outline\n#pragma pass Forward\n#pragma tag Lit // a note\n"
                                               "#pragma tag Shaded\n",
                                               "tags.shader");
    EXPECT_EQ(shader->FindPass("Forward"), 1);
    EXPECT_EQ(shader->FindPass("Shaded"), 1);
    EXPECT_EQ(shader->FindPass("Lit"), 1);
    EXPECT_EQ(shader->FindPass("Outline"), 0);
    EXPECT_EQ(shader->FindPass("Unknown"), -1);
    EXPECT_THROW(Shader::Parse("#pragma tag Early\n#pragma pass Forward\n", "early.shader"), std::runtime_error)
        << "a tag belongs to a pass";
}

} // namespace
} // namespace Platform
