// Modifiers that turn a normalised input into offsets of position, rotation and field of view. They add to what is
// there, so several can be stacked: pulling back with speed, leaning with the bike, widening under braking.
#pragma once

#include "render/camera/modifiers/CameraDataParameters.h"

namespace Orvo::Velmora {

/// The three offsets, which every parametric modifier has.
class CameraOffsetModifier : public CameraModifier {
public:
    void Reset(CameraData& data) override;
    void Modify(float deltaTime, CameraData& data) override;

    /// That of the latest pass.
    float NormalizedInput() const { return _NormalizedInput; }

    Vector3CameraDataParameter Position;
    SlerpQuaternionCameraDataParameter Rotation;
    FloatCameraDataParameter FOV;

protected:
    virtual float ReadInput(float deltaTime) = 0;

private:
    void AddOffsets(CameraData& data, auto update);

    float _NormalizedInput = 0.0f;
};

/// With one input.
class ParametricCameraDataModifier : public CameraOffsetModifier {
protected:
    virtual float GetNormalizedInput() = 0;

private:
    float ReadInput(float) final { return GetNormalizedInput(); }
};

/// One of the inputs of a MultiParameterCameraDataModifier.
class CameraModifierParameter {
public:
    virtual ~CameraModifierParameter() = default;

    virtual float GetNormalizedInput(float deltaTime) = 0;
    virtual void Reset() = 0;
};

enum class InputMode { Multiply, Max };

/// With several inputs, combined into one.
template<std::derived_from<CameraModifierParameter> TParameter>
class MultiParameterCameraDataModifier : public CameraOffsetModifier {
public:
    REFLECT_INSIDE(MultiParameterCameraDataModifier, CameraOffsetModifier) {
        FIELD(Parameters);
        FIELD(ParametersMode);
    }

    void Reset(CameraData& data) override {
        std::ranges::for_each(Parameters, &TParameter::Reset);
        CameraOffsetModifier::Reset(data);
    }

    std::vector<TParameter> Parameters;
    InputMode ParametersMode = InputMode::Multiply;

protected:
    /// 0 without parameters.
    virtual float GetNormalizedInput(float deltaTime) {
        std::optional<float> combined;
        for (TParameter& parameter : Parameters) {
            const float input = parameter.GetNormalizedInput(deltaTime);
            combined = !combined                          ? input
                       : ParametersMode == InputMode::Max ? std::max(*combined, input)
                                                          : *combined * input;
        }
        return combined.value_or(0.0f);
    }

private:
    float ReadInput(float deltaTime) final { return GetNormalizedInput(deltaTime); }
};

} // namespace Orvo::Velmora
