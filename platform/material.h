// platform/material.h: materials (a shader plus named values, keywords and a render queue) and the
// per-renderer property blocks drawn over them.
//
// Reading a value looks in the material, then in its shader's declared defaults, then gives zero. The main
// colour is "_Color", the main texture "_MainTex"; a texture's scale and offset live in "<name>_ST" as
// (scale x, scale y, offset x, offset y).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset.h"
#include "platform/shader.h"

class Material final : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A new material with the source's name, shader, values, keywords and render queue.
    Material(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return shaderRef; }
    void SetShader(std::shared_ptr<Shader> shader);
    // The material's own queue when set, else its shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue);   // -1 goes back to the shader's queue

    void SetFloat(PropertyId property, float value) { Write(property, value); }
    void SetInt(PropertyId property, int value) { Write(property, value); }
    void SetColor(PropertyId property, Color value) { Write(property, value); }
    void SetVector(PropertyId property, Vector4 value) { Write(property, value); }
    void SetMatrix(PropertyId property, const Matrix4x4& value) { Write(property, value); }
    void SetTexture(PropertyId property, std::shared_ptr<Texture> texture) { Write(property, std::move(texture)); }
    void SetTextureScale(std::string_view textureName, Vector2 scale);
    void SetTextureOffset(std::string_view textureName, Vector2 offset);

    float GetFloat(PropertyId property) const;
    int GetInt(PropertyId property) const;
    Color GetColor(PropertyId property) const;
    Vector4 GetVector(PropertyId property) const;
    Matrix4x4 GetMatrix(PropertyId property) const;
    std::shared_ptr<Texture> GetTexture(PropertyId property) const;
    Vector2 GetTextureScale(std::string_view textureName) const;
    Vector2 GetTextureOffset(std::string_view textureName) const;
    // Declared by the shader or set on this material.
    bool HasProperty(PropertyId property) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.find(keyword) != keywords.end(); }
    const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords; }

    // Every value and keyword of source replaces this material's; the shader and name stay.
    void CopyPropertiesFromMaterial(const Material& source);
    const PropertySheet& properties() const { return sheet; }

private:
    void Write(PropertyId property, ShaderValue value);
    Vector4 TextureTransform(std::string_view textureName) const;

    std::shared_ptr<Shader> shaderRef;
    PropertySheet sheet;
    std::set<std::string, std::less<>> keywords;
    int customQueue = -1;
};

// Values one renderer draws with over its materials, without making material copies. Absent values read as
// zero (a float 0, a clear colour, a null texture).
class MaterialPropertyBlock {
public:
    void SetFloat(PropertyId property, float value) { sheet.Set(property, value); }
    void SetInt(PropertyId property, int value) { sheet.Set(property, value); }
    void SetColor(PropertyId property, Color value) { sheet.Set(property, value); }
    void SetVector(PropertyId property, Vector4 value) { sheet.Set(property, value); }
    void SetMatrix(PropertyId property, const Matrix4x4& value) { sheet.Set(property, value); }
    void SetTexture(PropertyId property, std::shared_ptr<Texture> value) { sheet.Set(property, std::move(value)); }

    float GetFloat(PropertyId property) const { return sheet.FindFloat(property).value_or(0.0f); }
    int GetInt(PropertyId property) const { return sheet.FindInt(property).value_or(0); }
    Color GetColor(PropertyId property) const { return sheet.FindColor(property).value_or(Color::clear()); }
    Vector4 GetVector(PropertyId property) const { return sheet.FindVector(property).value_or(Vector4{}); }
    Matrix4x4 GetMatrix(PropertyId property) const { return sheet.FindMatrix(property).value_or(Matrix4x4{}); }
    std::shared_ptr<Texture> GetTexture(PropertyId property) const
    {
        return sheet.FindTexture(property).value_or(nullptr);
    }
    bool HasProperty(PropertyId property) const { return sheet.Has(property); }

    bool isEmpty() const { return sheet.empty(); }
    void Clear() { sheet.Clear(); }
    const PropertySheet& properties() const { return sheet; }

private:
    PropertySheet sheet;
};
