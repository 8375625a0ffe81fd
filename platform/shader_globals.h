// platform/shader_globals.h: the values every shader sees unless a material or property block sets its own
// (projector textures and matrices, tints, lightmap blends), the global keywords, and the global maximum
// shader level of detail.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/shader_properties.h"

// Stores process-independent state in three separate parts: a property sheet, a keyword set and a
// detail limit. The typed setters share that one sheet, keyed by property id, instead of a table
// per type. The getters replace an absent value with a default, so a caller that must tell unset
// from default has to look through values().
class ShaderGlobals {
public:
    void SetGlobalFloat(PropertyId property, float value) { sheet.Set(property, value); }
    void SetGlobalInt(PropertyId property, int value) { sheet.Set(property, value); }
    void SetGlobalColor(PropertyId property, Color value) { sheet.Set(property, value); }
    void SetGlobalVector(PropertyId property, Vector4 value) { sheet.Set(property, value); }
    void SetGlobalMatrix(PropertyId property, const Matrix4x4& value) { sheet.Set(property, value); }
    void SetGlobalTexture(PropertyId property, std::shared_ptr<Texture> value) { sheet.Set(property, std::move(value)); }

    // Absent values read as zero (a null texture).
    float GetGlobalFloat(PropertyId property) const { return sheet.FindFloat(property).value_or(0.0f); }
    int GetGlobalInt(PropertyId property) const { return sheet.FindInt(property).value_or(0); }
    Color GetGlobalColor(PropertyId property) const { return sheet.FindColor(property).value_or(Color::clear()); }
    Vector4 GetGlobalVector(PropertyId property) const { return sheet.FindVector(property).value_or(Vector4{}); }
    Matrix4x4 GetGlobalMatrix(PropertyId property) const
    {
        // Unlike the other getters, an absent matrix reads as identity, so transforming by it
        // changes nothing instead of collapsing points to zero.
        return sheet.FindMatrix(property).value_or(Matrix4x4::identity());
    }
    std::shared_ptr<Texture> GetGlobalTexture(PropertyId property) const
    {
        // Absent and explicitly set to none both come out as null here.
        return sheet.FindTexture(property).value_or(nullptr);
    }

    // Keywords are not counted: enabling one twice keeps a single entry, and one disable turns it
    // off.
    void EnableKeyword(std::string_view keyword) { keywords.emplace(keyword); }
    void DisableKeyword(std::string_view keyword)
    {
        // The transparent comparator lets find take the view without building a string; erasing by
        // iterator then leaves an unknown keyword a no-op.
        if (const auto found = keywords.find(keyword); found != keywords.end()) keywords.erase(found);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.find(keyword) != keywords.end(); }
    const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords; }

    int globalMaximumLOD() const { return maximumLod; }
    void SetGlobalMaximumLOD(int lod) { maximumLod = lod; }

    const PropertySheet& values() const { return sheet; }

private:
    PropertySheet sheet;
    std::set<std::string, std::less<>> keywords;
    // Starts at 1073741824, the same value a Shader starts with.
    int maximumLod = 1 << 30;
};
