// Shared materials and, per texture, the detail levels (100, 200, 400, 600) at which it stays loaded. A level
// change drops every texture whose flag is off for that level from its material, once per (material, texture
// property) pair.
#pragma once

#include <string>
#include <vector>

#include "platform/asset.h"

class LODTextureManager final : public Asset {
public:
    struct TextureLODKind {
        std::string property_name;
        bool LOD_100 = false, LOD_200 = false, LOD_400 = false, LOD_600 = false;
    };
    struct LODTexture {
        std::string Field;
        std::string Name;
        std::string Path;
        bool LOD_100 = false, LOD_200 = false, LOD_400 = false, LOD_600 = false;
    };
    struct SharedMaterialRefs {
        std::string sharedMat;       // the material's resource name
        std::string sharedMatPath;   // its asset path
        std::string shader;
        std::vector<LODTexture> LODTextures;
    };
    // A texture property of a material already dropped.
    struct UnloadedTexture {
        std::string sharedMat;
        std::string Field;
        friend bool operator==(const UnloadedTexture&, const UnloadedTexture&) = default;
    };

    // Orders by material name.
    static bool SharedMaterialRefsSort(const SharedMaterialRefs& a, const SharedMaterialRefs& b)
    {
        return a.sharedMat < b.sharedMat;
    }

    // Only 100, 200, 400 and 600 do anything.
    void UpdateLOD(int lod);
    void UnloadTexture(const SharedMaterialRefs& material, const LODTexture& texture);
    void LoadTexture() {}
    void RestoreMaterials() {}

    bool ONLY_PLAYER = true;
    std::vector<TextureLODKind> textureKinds;
    std::vector<SharedMaterialRefs> _SharedMaterialRefs;
    std::vector<SharedMaterialRefs> _AddresableMaterialsRefs;
    std::vector<UnloadedTexture> _UnloadedMaterials;
};
