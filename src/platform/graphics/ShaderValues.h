// The values that shaders read, by name: a material's, one renderer's, or the global ones.
#pragma once

#include "platform/graphics/Texture.h"

#include <algorithm>
#include <variant>

namespace Platform {

class DataNode;
class ReadContext;

/// The name of a shader value, a keyword or a temporary target, as a number. Making one looks the text up, so keep
/// those that are used every frame in constants.
class ShaderId {
public:
    ShaderId() = default;
    ShaderId(std::string_view name);
    ShaderId(const char* name) : ShaderId(std::string_view(name)) {}
    ShaderId(const std::string& name) : ShaderId(std::string_view(name)) {}

    const std::string& Name() const;
    explicit operator bool() const { return m_index != 0; }
    auto operator<=>(const ShaderId&) const = default;

private:
    uint32_t m_index = 0;
};

/// Data writes these as a map whose values tell their own kind: a number, a list of up to four, a "#RRGGBB" colour, or
/// the address of a texture. Getting an absent value gives zero.
class ShaderValues {
public:
    /// A float is the x of a vector. Colours are vectors too, and reach the shader as they were given.
    using Value = std::variant<Vec4, Mat4, Asset<Texture>, std::vector<Vec4>>;

    void Set(ShaderId name, Value value);
    void SetFloat(ShaderId name, float value) { Set(name, Vec4(value, 0.0f, 0.0f, 0.0f)); }
    void SetInt(ShaderId name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(ShaderId name, Vec4 value) { Set(name, value); }
    void SetColor(ShaderId name, Color value) { Set(name, value.Rgba()); }
    void SetMatrix(ShaderId name, const Mat4& value) { Set(name, value); }
    void SetTexture(ShaderId name, Asset<Texture> value) { Set(name, std::move(value)); }
    /// In an instanced draw, the array "_Color" gives each instance its colour.
    void SetVectorArray(ShaderId name, std::span<const Vec4> values);

    const Value* Find(ShaderId name) const;
    bool Has(ShaderId name) const { return Find(name) != nullptr; }
    float GetFloat(ShaderId name) const { return GetVector(name).x; }
    int GetInt(ShaderId name) const { return Math::ToInt(GetFloat(name)); }
    Vec4 GetVector(ShaderId name) const { return Get<Vec4>(name); }
    Color GetColor(ShaderId name) const { return Color(GetVector(name)); }
    Mat4 GetMatrix(ShaderId name) const { return Get<Mat4>(name); }
    Asset<Texture> GetTexture(ShaderId name) const { return Get<Asset<Texture>>(name); }

    bool IsEmpty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    template<class T>
    T Get(ShaderId name) const {
        const T* value = std::get_if<T>(Find(name));
        return value ? *value : T();
    }

    std::vector<std::pair<ShaderId, Value>> m_entries;
};

void ReadValue(ShaderValues& values, const DataNode& node, ReadContext& context);

/// Keywords in the order of their enabling. Data writes a list of names.
class KeywordSet {
public:
    void Enable(ShaderId keyword);
    void Disable(ShaderId keyword) { std::erase(m_keywords, keyword); }
    void Set(ShaderId keyword, bool enabled) { enabled ? Enable(keyword) : Disable(keyword); }
    bool Contains(ShaderId keyword) const { return std::ranges::find(m_keywords, keyword) != m_keywords.end(); }
    void Clear() { m_keywords.clear(); }

    auto begin() const { return m_keywords.begin(); }
    auto end() const { return m_keywords.end(); }

private:
    std::vector<ShaderId> m_keywords;
};

void ReadValue(KeywordSet& keywords, const DataNode& node, ReadContext& context);

} // namespace Platform
