/*
 * Travels between empty scenes to show that a shader collection listed for one scene is loaded
 * with it and dropped on leaving it.
 */
#include "content/shaders/ShaderVariantsSystem.h"
#include "core/travel/TravelSystem.h"
#include "platform/graphics/Material.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

using ShaderVariants = RuntimeTest;

TEST_F(ShaderVariants, AScenesCollectionsAreInMemoryOnlyWhileItIs) {
    for (const char* scene : {"track.yaml", "menu.yaml", "between.yaml"})
        WriteFile(scene, "objects: {}");
    WriteFile("warm.yaml", "class: ShaderVariantCollection");
    Spawn(R"(
        TravelSystem: {m_TransitionSceneName: between}
        ShaderVariantsSystem: {ScenesCollections: [{Scenes: [track], Collections: [warm]}]})");
    const auto travel = [&](const char* scene) {
        ASSERT_TRUE(TravelSystem::Instance()->DoTravel(scene, {}, LoadingScreenMode::None));
        ASSERT_TRUE(RunUntil([] { return TravelSystem::Instance()->IsTravelComplete(); }));
    };

    travel("track");
    // This reference does not keep the collection alive, or the last check could not hold.
    // Surviving ReleaseUnused therefore shows that something else holds it while the track is the
    // current scene.
    const Ref<DataAsset> collection = *Assets().Load("warm");
    Assets().ReleaseUnused();
    EXPECT_TRUE(collection);
    travel("menu");
    EXPECT_FALSE(collection);
}

} // namespace
} // namespace Orvo::Velmora
