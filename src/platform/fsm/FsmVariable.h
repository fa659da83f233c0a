// The named values of a state machine, and the fields through which its actions read and write them.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/reflect/Values.h"
#include "platform/scene/SceneObject.h"

#include <variant>

namespace Platform {

/// A value of one of the kinds that a variable can have. Written as `{int: 3}`, or as `int` alone for the zero value.
struct FsmValue {
    std::variant<bool, int, float, std::string, Color, Curve, Ref<SceneObject>, Asset<DataAsset>> Held;

    /// "bool", "int", "float", "text", "color", "curve", "object" or "asset".
    std::string_view Kind() const;
};

void ReadValue(FsmValue& value, const DataNode& node, ReadContext& context);
void CopyValue(FsmValue& to, const FsmValue& from, const CloneMap& map);

/// It keeps the kind that it was declared with.
struct FsmVariable final : Object {
    std::string Name;
    FsmValue Value;
};

namespace Detail {
/// The variable that a node of the form `$Name` stands for, checked to be of the sample's kind; null for other nodes.
std::shared_ptr<FsmVariable> ReadVariable(const DataNode& node, ReadContext& context, const FsmValue& sample);
std::shared_ptr<FsmVariable> TwinOf(const std::shared_ptr<FsmVariable>& variable, const CloneMap& map);
} // namespace Detail

/// An action's field that holds a constant, stands for a variable (written `$Name`), or is unset (left out, or `~`).
/// An unset field reads as T's zero, but is not the same as a field set to that.
template<class T>
class FsmField {
public:
    FsmField() = default;
    /// For a default: `FsmBool FinishOnShow{true};`
    explicit FsmField(T constant) : m_constant(std::move(constant)), m_isSet(true) {}

    bool IsSet() const { return m_isSet; }
    bool IsVariable() const { return m_variable != nullptr; }
    const T& Value() const { return m_variable ? std::get<T>(m_variable->Value.Held) : m_constant; }
    /// Writes the variable, or else this field alone.
    void SetValue(T value) {
        (m_variable ? std::get<T>(m_variable->Value.Held) : m_constant) = std::move(value);
        m_isSet = true;
    }

    friend void ReadValue(FsmField& field, const DataNode& node, ReadContext& context) {
        field = FsmField();
        field.m_isSet = !node.IsNull();
        field.m_variable = Detail::ReadVariable(node, context, {T()});
        if (field.m_isSet && !field.m_variable)
            ReadData(field.m_constant, node, context);
    }

    friend void CopyValue(FsmField& to, const FsmField& from, const CloneMap& map) {
        CopyData(to.m_constant, from.m_constant, map);
        to.m_variable = Detail::TwinOf(from.m_variable, map);
        to.m_isSet = from.m_isSet;
    }

private:
    T m_constant{};
    std::shared_ptr<FsmVariable> m_variable;
    bool m_isSet = false;
};

using FsmBool = FsmField<bool>;
using FsmInt = FsmField<int>;
using FsmFloat = FsmField<float>;
using FsmText = FsmField<std::string>;
using FsmColor = FsmField<Color>;
using FsmCurve = FsmField<Curve>;
/// The one constant that a graph can give is `.`, the machine's own object.
using FsmObject = FsmField<Ref<SceneObject>>;

/// The same for an asset of class T. Its value is empty when a variable holds an asset of another class.
template<class T>
class FsmAsset {
public:
    bool IsSet() const { return m_field.IsSet(); }
    Asset<T> Value() const { return m_field.Value().template As<T>(); }
    void SetValue(Asset<T> asset) { m_field.SetValue(std::move(asset)); }

    friend void ReadValue(FsmAsset& field, const DataNode& node, ReadContext& context) {
        if (node.IsNull() || Detail::ReadVariable(node, context, {Asset<DataAsset>()}))
            return ReadValue(field.m_field, node, context);
        Asset<T> constant;
        ReadData(constant, node, context);
        field.m_field = FsmField<Asset<DataAsset>>(std::move(constant));
    }

    friend void CopyValue(FsmAsset& to, const FsmAsset& from, const CloneMap& map) {
        CopyValue(to.m_field, from.m_field, map);
    }

private:
    FsmField<Asset<DataAsset>> m_field;
};

} // namespace Platform
