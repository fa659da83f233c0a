#include "platform/graphics/pipeline/TargetPool.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(TargetPool, LendsIdleTargetsAgainAndFreesThoseLeftIdle) {
    TargetPool pool;
    const RenderTextureDescriptor picture{.Width = 64, .Height = 32, .DepthBits = 24};
    Asset<RenderTexture> first = pool.Take(picture);
    EXPECT_NE(pool.Take(picture), first) << "one that is held is not lent twice";
    const RenderTexture* lent = first.Get();
    first = nullptr;
    pool.EndFrame();
    EXPECT_EQ(pool.Take(picture).Get(), lent);
    for (int frame = 0; frame < 10; ++frame)
        pool.EndFrame();
    EXPECT_EQ(pool.Count(), 0);
}

TEST(TargetPool, ResizedTargetsReplaceTheSizesTheyHadAtOnce) {
    TargetPool pool;
    const RenderTextureDescriptor picture{.Width = 64, .Height = 32, .DepthBits = 24};
    RenderTextureDescriptor other = picture;
    other.Format = TextureFormat::Rgba16F;
    Asset<RenderTexture> camera = pool.Take(picture);
    pool.Take(other);
    const Asset<RenderTexture> held = pool.Take(picture);
    pool.EndFrame();

    // The camera's picture grows: the size it had goes, while the one still held and the other kind stay.
    camera = nullptr;
    camera = pool.Take({.Width = 80, .Height = 40, .DepthBits = 24});
    EXPECT_EQ(pool.Count(), 3);

    // Taken this frame, a size stays even when another is made beside it.
    const RenderTextureDescriptor half{.Width = 40, .Height = 20, .DepthBits = 24};
    pool.Take(half);
    pool.Take({.Width = 20, .Height = 10, .DepthBits = 24});
    EXPECT_EQ(pool.Count(), 5);
    pool.EndFrame();
    pool.Take(half);
    EXPECT_EQ(pool.Count(), 5) << "lent again, so nothing is made";
}

} // namespace
} // namespace Platform
