/*
 * Ties a settings asset to its parameters. OnEnable finds the parameter fields through reflection
 * and leaves a callback in each; a setter then calls NotifyChanged, the callback reaches
 * OnParameterChanged, and that raises OnSettingsChanged. A group stands in between: its members
 * call the group, and the group calls the asset. The callbacks capture plain this pointers, so
 * they hold only while the asset and its groups stay where they are.
 */
#include "render/postprocess/PostProcessSettings.h"

namespace Orvo::Velmora {

using Settings = PostProcessSettings;

// The parameters are described only so that an asset can find its parameter fields; each reads and writes as its
// bare value.
REFLECT(PostProcessSettings::BaseParameter) {}
REFLECT(PostProcessSettings::MultiParameter, Settings::BaseParameter) {}
REFLECT(PostProcessSettings::BoolParameter, Settings::Parameter<bool>) {}
REFLECT(PostProcessSettings::IntParameter, Settings::Parameter<int>) {}
REFLECT(PostProcessSettings::FloatParameter, Settings::Parameter<float>) {}
REFLECT(PostProcessSettings::MinFloatParameter, Settings::Parameter<float>) {}
REFLECT(PostProcessSettings::ColorParameter, Settings::Parameter<Color>) {}
REFLECT(PostProcessSettings::VectorParameter, Settings::Parameter<Vec4>) {}
REFLECT(PostProcessSettings::TextureParameter, Settings::Parameter<Asset<Texture>>) {}
REFLECT(PostProcessSettings::Texture2DArrayParameter, Settings::Parameter<Asset<Texture>>) {}
REFLECT(PostProcessSettings::TextureArrayParameter, Settings::Parameter<std::vector<Asset<Texture>>>) {}
REFLECT(PostProcessSettings::TextureCurveParameter, Settings::Parameter<std::shared_ptr<TextureCurve>>) {}
// OnSettingsChanged and Parameters are run-time state and stay out of the data.
REFLECT(PostProcessSettings, DataAsset) {
    FIELD(Shader);
}

void Settings::BaseParameter::ListenToChangedEvent(ParameterChangedDelegate listener, bool listen) {
    OnChanged = listen ? std::move(listener) : nullptr;
}

void Settings::BaseParameter::NotifyChanged() {
    // A parameter of a disabled asset has no listener, and calling an empty std::function would
    // throw.
    if (OnChanged)
        OnChanged(*this);
}

std::vector<Settings::IParameter*> Settings::MultiParameter::GetParameters() {
    std::vector<IParameter*> members;
    for (BaseParameter* member : ParameterFields(Instance::Of(*this)))
        members.push_back(member);
    return members;
}

void Settings::MultiParameter::ListenToChangedEvent(ParameterChangedDelegate listener, bool listen) {
    BaseParameter::ListenToChangedEvent(std::move(listener), listen);
    // The members are hooked up even when listen is false. Their changes then end at the group,
    // whose own OnChanged is empty.
    for (IParameter* member : GetParameters())
        member->ListenToChangedEvent([this](IParameter&) { NotifyChanged(); }, true);
}

// Expects defaults to be a group of the same concrete type: the casts are unchecked and the twins
// are matched by position. Each plain member notifies as it is set, so resetting a group of three
// reports three changes.
void Settings::MultiParameter::ResetFrom(const BaseParameter& defaults) {
    const std::vector<IParameter*> members = GetParameters();
    // The const_cast is needed because GetParameters is not const; the twins are only read.
    const std::vector<IParameter*> twins =
        const_cast<MultiParameter&>(static_cast<const MultiParameter&>(defaults)).GetParameters();
    for (size_t i = 0; i < members.size(); ++i)
        static_cast<BaseParameter*>(members[i])->ResetFrom(*static_cast<const BaseParameter*>(twins.at(i)));
}

// Copies the curve and not just the pointer. With a shared curve, destroying one parameter would
// release the strip that the other still uses.
Settings::TextureCurveParameter::TextureCurveParameter(const TextureCurveParameter& other)
    : Parameter(std::make_shared<TextureCurve>(*other.value), other.Range) {}

Settings::TextureCurveParameter& Settings::TextureCurveParameter::operator=(const TextureCurveParameter& other) {
    if (this != &other) {
        // Replaces the curve without notifying; whoever still holds the old one keeps it alive.
        value = std::make_shared<TextureCurve>(*other.value);
        Range = other.Range;
    }
    return *this;
}

Settings::TextureCurveParameter::~TextureCurveParameter() {
    if (value)
        value->Release();
}

void Settings::TextureCurveParameter::ResetFrom(const BaseParameter& defaults) {
    SetValue(std::make_shared<TextureCurve>(*static_cast<const TextureCurveParameter&>(defaults).value));
}

void ReadValue(Settings::TextureCurveParameter& parameter, const DataNode& node, ReadContext& context) {
    if (!parameter.value)
        parameter.value = std::make_shared<TextureCurve>();
    ReadData(*parameter.value, node, context);
    // Reading writes the curve's fields directly, so without this GetTexture would go on returning
    // the old strip.
    parameter.value->SetDirty();
}

DataNode WriteValue(const Settings::TextureCurveParameter& parameter) {
    return parameter.value ? WriteData(*parameter.value) : DataNode();
}

Settings& Settings::operator=(const PostProcessSettings& other) {
    DataAsset::operator=(other);
    // The signal's subscribers and the Parameters list stay as they are, since the other asset's
    // list points into the other asset.
    Shader = other.Shader;
    return *this;
}

std::vector<Settings::BaseParameter*> Settings::ParameterFields(const Instance& instance) {
    std::vector<BaseParameter*> parameters;
    for (const FieldRef& field : instance.Fields()) {
        const ClassInfo* type = ClassInfo::Find(field.Info->Type->Id);
        // Find gives null for a field whose type is not a described class, and such a field is
        // skipped. Upcast yields the address of the BaseParameter part, which the cast from its
        // untyped result depends on.
        if (type && type->IsA(typeid(BaseParameter)))
            parameters.push_back(static_cast<BaseParameter*>(type->Upcast(field.Value, typeid(BaseParameter))));
    }
    return parameters;
}

void Settings::OnEnable() {
    // Makes OnEnable repeatable: loading calls it on an asset that is already enabled, and each
    // parameter would otherwise be listed twice.
    OnDisable();
    for (BaseParameter* parameter : ParameterFields(Instance::Of(*this))) {
        parameter->ListenToChangedEvent([this](IParameter& changed) { OnParameterChanged(changed); }, true);
        Parameters.push_back(parameter);
    }
}

void Settings::OnDisable() {
    for (IParameter* parameter : Parameters)
        parameter->ListenToChangedEvent(nullptr, false);
    Parameters.clear();
}

void Settings::OnParameterChanged(IParameter& /*changed*/) {
    OnSettingsChanged.Raise();
}

} // namespace Orvo::Velmora
