/*
 * Layers a material's own values over a shader. A read looks in the sheet first, then, for
 * numbers, colours and plain vectors, in the shader's defaults, and ends at a fixed fallback.
 * Property writes go through Write, which stores into the sheet and marks the asset changed. A
 * texture's scale and offset share one vector, kept under a key derived from the texture name, so
 * each setter reads that vector before writing it back.
 */
#include "platform/material.h"

#include <string>

namespace {

// "_MainTex" becomes "_MainTex_ST". TextureTransform and both setters must build the key here, or
// a stored transform would not be found again.
std::string TransformName(std::string_view textureName)
{
    return std::string(textureName) + "_ST";
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shaderRef(std::move(shader))
{
    // Tests shaderRef because the parameter has already been moved from.
    if (shaderRef) SetName(shaderRef->name());
}

Material::Material(const Material& source)
    : Asset(source),
      shaderRef(source.shaderRef),
      sheet(source.sheet),
      keywords(source.keywords),
      customQueue(source.customQueue)
{
}

void Material::SetShader(std::shared_ptr<Shader> shader)
{
    // The sheet, keywords and custom queue stay, so overrides survive a change of shader.
    shaderRef = std::move(shader);
    MarkChanged();
}

int Material::renderQueue() const
{
    // Zero counts as a set queue; a negative value means the shader decides, or Geometry without a
    // shader.
    if (customQueue >= 0) return customQueue;
    return shaderRef ? shaderRef->renderQueue() : RenderQueue::Geometry;
}

void Material::SetRenderQueue(int queue)
{
    customQueue = queue < 0 ? -1 : queue;
    MarkChanged();
}

void Material::Write(PropertyId property, ShaderValue value)
{
    sheet.Set(property, std::move(value));
    MarkChanged();
}

float Material::GetFloat(PropertyId property) const
{
    if (auto own = sheet.FindFloat(property)) return *own;
    return shaderRef ? shaderRef->defaults().FindFloat(property).value_or(0.0f) : 0.0f;
}

int Material::GetInt(PropertyId property) const
{
    if (auto own = sheet.FindInt(property)) return *own;
    return shaderRef ? shaderRef->defaults().FindInt(property).value_or(0) : 0;
}

Color Material::GetColor(PropertyId property) const
{
    if (auto own = sheet.FindColor(property)) return *own;
    return shaderRef ? shaderRef->defaults().FindColor(property).value_or(Color::clear()) : Color::clear();
}

Vector4 Material::GetVector(PropertyId property) const
{
    if (auto own = sheet.FindVector(property)) return *own;
    return shaderRef ? shaderRef->defaults().FindVector(property).value_or(Vector4{}) : Vector4{};
}

Matrix4x4 Material::GetMatrix(PropertyId property) const
{
    // Matrices skip the shader's defaults and fall back to identity.
    return sheet.FindMatrix(property).value_or(Matrix4x4::identity());
}

std::shared_ptr<Texture> Material::GetTexture(PropertyId property) const
{
    if (auto own = sheet.FindTexture(property)) return *own;
    return nullptr;
}

Vector4 Material::TextureTransform(std::string_view textureName) const
{
    // x and y hold the scale, z and w the offset; the fallback is scale 1 with no offset.
    return sheet.FindVector(TransformName(textureName)).value_or(Vector4{1.0f, 1.0f, 0.0f, 0.0f});
}

void Material::SetTextureScale(std::string_view textureName, Vector2 scale)
{
    // Starting from the current vector keeps the offset: a scale of (2, 3) on an unset texture
    // stores (2, 3, 0, 0).
    Vector4 st = TextureTransform(textureName);
    st.x = scale.x;
    st.y = scale.y;
    Write(TransformName(textureName), st);
}

void Material::SetTextureOffset(std::string_view textureName, Vector2 offset)
{
    Vector4 st = TextureTransform(textureName);
    st.z = offset.x;
    st.w = offset.y;
    Write(TransformName(textureName), st);
}

Vector2 Material::GetTextureScale(std::string_view textureName) const
{
    const Vector4 st = TextureTransform(textureName);
    return {st.x, st.y};
}

Vector2 Material::GetTextureOffset(std::string_view textureName) const
{
    const Vector4 st = TextureTransform(textureName);
    return {st.z, st.w};
}

bool Material::HasProperty(PropertyId property) const
{
    return sheet.Has(property) || (shaderRef && shaderRef->HasProperty(property));
}

void Material::EnableKeyword(std::string_view keyword)
{
    keywords.emplace(keyword);
    MarkChanged();
}

void Material::DisableKeyword(std::string_view keyword)
{
    // Disabling an absent keyword erases nothing but still marks the material changed.
    if (const auto found = keywords.find(keyword); found != keywords.end()) keywords.erase(found);
    MarkChanged();
}

void Material::CopyPropertiesFromMaterial(const Material& source)
{
    // Copying onto itself returns before the change mark. The shader is not copied in either case.
    if (&source == this) return;
    sheet = source.sheet;
    keywords = source.keywords;
    customQueue = source.customQueue;
    MarkChanged();
}
