/*
 * Clears textures from the materials of _AddresableMaterialsRefs when the detail level changes.
 * UpdateLOD picks the textures whose flag is off for the new level and hands each one to
 * UnloadTexture, which records it in _UnloadedMaterials and then sets the material's property to
 * null.
 */
#include "world/quality/LODTextureManager.h"

#include <algorithm>

#include "frame/GameHost.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/resources.h"

namespace {

bool IsLevel(int lod) { return lod == 100 || lod == 200 || lod == 400 || lod == 600; }

bool KeptAt(const LODTextureManager::LODTexture& texture, int lod)
{
    switch (lod) {
    case 100: return texture.LOD_100;
    case 200: return texture.LOD_200;
    case 400: return texture.LOD_400;
    // Stands for 600 alone, because UpdateLOD turns away values outside the four levels before it
    // asks.
    default: return texture.LOD_600;
    }
}

}  // namespace

void LODTextureManager::UpdateLOD(int lod)
{
    if (!IsLevel(lod)) return;
    for (const SharedMaterialRefs& material : _AddresableMaterialsRefs) {
        for (const LODTexture& texture : material.LODTextures) {
            if (!KeptAt(texture, lod)) UnloadTexture(material, texture);
        }
    }
}

void LODTextureManager::UnloadTexture(const SharedMaterialRefs& material, const LODTexture& texture)
{
    const UnloadedTexture pair{material.sharedMat, texture.Field};
    if (std::find(_UnloadedMaterials.begin(), _UnloadedMaterials.end(), pair) != _UnloadedMaterials.end()) return;
    // Recorded before the material is looked up, so a missing material is logged once per texture
    // property and not again on later level changes.
    _UnloadedMaterials.push_back(pair);
    Engine* engine = GameHost::TryEngine();
    if (!engine) return;
    const Resources& resources = Resources::Of(*engine);
    if (!resources.Contains<Material>(material.sharedMat)) {
        engine->log().Warning("material not found on Resources Folder" + material.sharedMatPath);
        return;
    }
    resources.Load<Material>(material.sharedMat)->SetTexture(texture.Field, nullptr);
}
