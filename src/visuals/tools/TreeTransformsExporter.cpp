/*
 * Copies a terrain's tree instances into child objects of the owner, turning their stored units
 * into world ones, and removes children again. Export only adds, so a second run without
 * ClearTrees in between leaves two sets with the same names. Loading passes TreePrefix through its
 * own setter to have it trimmed.
 */
#include "visuals/tools/TreeTransformsExporter.h"

#include "platform/math/Format.h"

namespace Orvo::Velmora {

REFLECT(TreeTransformsExporter, Component) {
    FIELD(Terrain);
    FIELD(TreePrefix);
    METHOD(Export);
    METHOD(ClearTrees);
}

namespace {

constexpr float DegreesPerRadian = 57.29578f;

} // namespace

void TreeTransformsExporter::OnLoaded() {
    SetTreePrefix(TreePrefix);
}

void TreeTransformsExporter::SetTreePrefix(std::string_view prefix) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = prefix.find_first_not_of(blanks);
    // A prefix of blanks alone becomes empty; substr from npos would throw.
    TreePrefix = first == std::string_view::npos
                     ? std::string()
                     : std::string(prefix.substr(first, prefix.find_last_not_of(blanks) - first + 1));
}

void TreeTransformsExporter::Export() {
    const Platform::Terrain& terrain = *Terrain;
    const Vec3 origin = terrain.GetTransform().Position();
    for (size_t i = 0; i < terrain.TreeInstances.size(); ++i) {
        const Platform::Terrain::TreeInstance& tree = terrain.TreeInstances[i];
        const Ref<SceneObject> object = SceneObject::Create(Format("{0} {1}", TreePrefix, static_cast<int>(i)));
        // Tree positions are fractions of the terrain's size: 0.25 along a 1000 m side with the
        // origin at -500 gives -250.
        object->GetTransform().SetPosition(tree.Position * terrain.Size + origin);
        object->GetTransform().SetRotation(Math::AngleAxis(tree.Rotation * DegreesPerRadian, Math::Up));
        object->SetParent(Owner(), true);
    }
}

void TreeTransformsExporter::ClearTrees() {
    // Destroying a child changes the owner's list, so the loop below walks a copy.
    std::vector<Ref<SceneObject>> children;
    for (SceneObject& child : Owner().Children())
        children.emplace_back(child);
    for (const Ref<SceneObject>& child : children) {
        if (child)
            child->DestroyNow();
    }
}

} // namespace Orvo::Velmora
