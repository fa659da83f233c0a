// Reads a template or a scene in two passes: first every object and component is made, then their fields are read, so
// that a reference may point anywhere in the file. Internal to the platform.
#pragma once

#include "platform/assets/AssetFileReader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace Platform {

class TemplateReader final : public ReadContext {
public:
    explicit TemplateReader(AssetFileReader& file) : m_file(file) {}

    /// The first pass. The document must outlive this reader.
    Asset<Template> Build(const DataNode& document, std::string name);
    /// The second pass. Throws DataError with the complaints of both.
    void Fill(const DataNode& document);

    Object& ResolveObject(const DataNode& path, Filter accepts, const std::type_info& wanted) override;
    Asset<DataAsset> ResolveAsset(const DataNode& node, const std::type_info& wanted) override {
        return m_file.ResolveAsset(node, wanted);
    }
    std::string ResolveAddress(const DataNode& node) override { return m_file.ResolveAddress(node); }

private:
    std::shared_ptr<SceneObject> MakeObject(const DataNode& node, std::string name, int inheritedLayer);
    void Apply(SceneObject& object, const DataNode& node);
    void ApplyKey(SceneObject& object, const DataNode& entry);
    void ApplyChild(SceneObject& parent, const DataNode& entry);
    void ApplyComponent(SceneObject& object, const DataNode& entry);

    SceneObject& FindObject(const DataNode& node, std::string_view path) const;
    SceneObject& FindNearestToRoot(const DataNode& node, std::string_view name) const;

    AssetFileReader& m_file;
    std::shared_ptr<SceneObject> m_root;
    std::vector<std::pair<Ref<Component>, const DataNode*>> m_unfilled;
    SceneObject* m_current = nullptr; ///< The owner of the component being filled.
    Complaints m_complaints;
};

} // namespace Platform
