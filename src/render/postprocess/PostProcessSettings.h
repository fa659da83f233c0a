// The data asset behind each post-processing effect: its shader, and typed parameters that tell it when they change.
//
// While an asset is enabled (from its making until OnDisable) it listens to each of its parameter fields, and raises
// OnSettingsChanged once for every write to any of them, so that a pass can apply the asset again. A group of
// parameters passes its members' changes on as its own. Data writes a parameter as its bare value.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Shader.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"
#include "render/postprocess/TextureCurve.h"

#include <functional>

namespace Orvo::Velmora {

class PostProcessSettings : public DataAsset {
public:
    class IParameter;
    using ParameterChangedDelegate = std::function<void(IParameter& changed)>;
    using OnSettingsChangedDelegate = Handler<void()>;

    class IParameter {
    public:
        virtual ~IParameter() = default;
        /// A parameter has one listener at most: listening replaces it, and stopping clears it.
        virtual void ListenToChangedEvent(ParameterChangedDelegate listener, bool listen) = 0;
        virtual void NotifyChanged() = 0;
    };

    /// The range that a tool offers for a parameter. Nothing holds values to it.
    struct ParameterRangeAttribute {
        float min = 0.0f;
        float max = 0.0f;
    };

    class BaseParameter : public IParameter {
    public:
        BaseParameter() = default;
        /// A copy listens to nobody, and an assignment keeps the listener: a listener belongs to its place.
        BaseParameter(const BaseParameter& /*other*/) {}
        BaseParameter& operator=(const BaseParameter& /*other*/) { return *this; }

        void ListenToChangedEvent(ParameterChangedDelegate listener, bool listen) override;
        void NotifyChanged() override;
        /// Writes the other's stored value through this one's setter.
        virtual void ResetFrom(const BaseParameter& defaults) = 0;

        ParameterChangedDelegate OnChanged;
    };

    template<class TValue>
    class Parameter : public BaseParameter {
    public:
        REFLECT_INSIDE(Parameter, BaseParameter) {}

        Parameter() = default;
        explicit Parameter(TValue initial, std::optional<ParameterRangeAttribute> range = std::nullopt)
            : value(std::move(initial)), Range(range) {}

        virtual TValue Value() const { return value; }
        /// Notifies even when the value is the same.
        virtual void SetValue(TValue newValue) {
            value = std::move(newValue);
            NotifyChanged();
        }
        operator TValue() const { return Value(); }

        void ResetFrom(const BaseParameter& defaults) override {
            SetValue(static_cast<const Parameter&>(defaults).value);
        }

        friend void ReadValue(Parameter& parameter, const DataNode& node, ReadContext& context) {
            ReadData(parameter.value, node, context);
        }
        friend DataNode WriteValue(const Parameter& parameter) { return WriteData(parameter.value); }

        TValue value{}; ///< As stored; Value() may derive another from it.
        std::optional<ParameterRangeAttribute> Range;
    };

    /// A group, written in data as a record of its members, which are its described parameter fields.
    class MultiParameter : public BaseParameter {
    public:
        /// In the order of the members' declaration.
        virtual std::vector<IParameter*> GetParameters();
        /// Also makes the group the listener of each member.
        void ListenToChangedEvent(ParameterChangedDelegate listener, bool listen) override;

    protected:
        /// For Reset: every member takes the value of its twin in `defaults`, through its setter.
        void ResetFrom(const BaseParameter& defaults) override;
    };

    class BoolParameter : public Parameter<bool> {
    public:
        using Parameter::Parameter;
    };
    class IntParameter : public Parameter<int> {
    public:
        using Parameter::Parameter;
    };
    class FloatParameter : public Parameter<float> {
    public:
        using Parameter::Parameter;
    };
    class MinFloatParameter : public Parameter<float> {
    public:
        MinFloatParameter() = default;
        MinFloatParameter(float initial, float min) : Parameter(initial), Min(min) {}
        /// The stored value is kept as written; only reading applies the minimum.
        float Value() const override { return std::max(value, Min); }

        float Min = 0.0f;
    };
    class ColorParameter : public Parameter<Color> {
    public:
        ColorParameter() = default;
        ColorParameter(Color initial, bool linear) : Parameter(initial), isLinear(linear) {}
        /// Stored as authored; read in linear light when isLinear is set.
        Color Value() const override { return isLinear ? value.ToLinear() : value; }

        bool isLinear = false;
    };
    class VectorParameter : public Parameter<Vec4> {
    public:
        using Parameter::Parameter;
    };
    class TextureParameter : public Parameter<Asset<Texture>> {
    public:
        using Parameter::Parameter;
    };
    /// A texture of several layers.
    class Texture2DArrayParameter : public Parameter<Asset<Texture>> {
    public:
        using Parameter::Parameter;
    };
    class TextureArrayParameter : public Parameter<std::vector<Asset<Texture>>> {
    public:
        using Parameter::Parameter;
    };
    /// The curve is shared by whoever reads the value: changing its keys in place notifies nobody.
    class TextureCurveParameter : public Parameter<std::shared_ptr<TextureCurve>> {
    public:
        TextureCurveParameter() : Parameter(std::make_shared<TextureCurve>()) {}
        explicit TextureCurveParameter(TextureCurve curve)
            : Parameter(std::make_shared<TextureCurve>(std::move(curve))) {}
        TextureCurveParameter(const TextureCurveParameter& other);
        TextureCurveParameter& operator=(const TextureCurveParameter& other);
        ~TextureCurveParameter() override;

        /// A new curve, not the defaults' own.
        void ResetFrom(const BaseParameter& defaults) override;

        /// Data changes the fields it names and keeps the others.
        friend void ReadValue(TextureCurveParameter& parameter, const DataNode& node, ReadContext& context);
        friend DataNode WriteValue(const TextureCurveParameter& parameter);
    };

    PostProcessSettings() = default;
    /// A copy is disabled until OnEnable.
    PostProcessSettings(const PostProcessSettings& other) : DataAsset(other), Shader(other.Shader) {}
    PostProcessSettings& operator=(const PostProcessSettings& other);
    ~PostProcessSettings() override = default;

    void OnLoaded() override { OnEnable(); }
    /// Collects the parameter fields in their declared order and listens to them. Each concrete asset enables itself
    /// when it is made; loading and cloning enable it again once its fields are filled.
    void OnEnable();
    /// Stops listening: no change is reported until the next OnEnable.
    void OnDisable();

    Asset<Platform::Shader> Shader;
    Signal<> OnSettingsChanged;
    /// The top-level parameters and groups; empty while disabled.
    std::vector<IParameter*> Parameters;

private:
    /// The parameter fields of a described instance, in their declared order.
    static std::vector<BaseParameter*> ParameterFields(const Instance& instance);
    void OnParameterChanged(IParameter& changed);
};

} // namespace Orvo::Velmora
