/*
 * Draws sprites from YAML on a canvas of 8 by 8 at density 2, so 16 by 16 pixels, and checks
 * single pixels and refusals.
 */
#include "bake/sprites/SpriteSet.h"

#include <gtest/gtest.h>

namespace Orvo::Bake {
namespace {

Image Draw(std::string_view sprite) {
    const DataTree tree({});
    Job job("sprites", tree);
    return DrawSprite(DataNode::ParseYaml(sprite, "sprite"), DataNode::ParseYaml("{Size: [8, 8], Density: 2}", "set"),
                      job);
}

TEST(SpriteSet, ShapesRunFromTheTopLeftAndLeaveNoDarkRim) {
    // Shapes count y downwards, At counts it upwards. The edge at 6.25 falls at pixel 12.5, so
    // column 12 is half covered. Erased and empty pixels stay red with no alpha.
    const Image image = Draw("[{Rect: [0, 0, 6.25, 4], Color: '#F00'}, {Disc: [2, 2, 1], Erase: true}]");
    EXPECT_EQ(image.At(9, 15), Color::Red);
    EXPECT_NEAR(image.At(12, 12).A, 0.5f, 0.01f);
    EXPECT_EQ(image.At(4, 12), Color::Red.WithAlpha(0.0f));
    EXPECT_EQ(image.At(9, 0), Color::Red.WithAlpha(0.0f));
}

TEST(SpriteSet, BadShapesAreRefused) {
    for (const char* sprite : {"[{Disc: [1, 2]}]", "[{Line: [1, 2, 3]}]", "[{Star: 5}]", "{Size: [0, 9], Shapes: []}"})
        EXPECT_THROW(Draw(sprite), DataError) << sprite;
}

} // namespace
} // namespace Orvo::Bake
