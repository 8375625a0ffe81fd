/*
 * Keeps a static list of loaders and pushes one detail level to them all. Each loader joins on
 * enable, takes its renderer's shared material at start, and stays listed while disabled until it
 * is destroyed.
 */
#include "world/quality/TextureLoader.h"

#include <algorithm>

#include "platform/material.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/texture.h"

void TextureLoader::Start()
{
    if (const Renderer* renderer = GetComponent<Renderer>()) _myMaterialRef = renderer->sharedMaterial();
}

void TextureLoader::OnEnable()
{
    const Ref<TextureLoader> self(this);
    // Enabling again must not add a second entry.
    if (std::find(_TextureLoaderList.begin(), _TextureLoaderList.end(), self) == _TextureLoaderList.end()) {
        _TextureLoaderList.push_back(self);
    }
}

void TextureLoader::OnDestroy()
{
    // Also sweeps out entries whose loader is already gone.
    _TextureLoaderList.erase(std::remove_if(_TextureLoaderList.begin(), _TextureLoaderList.end(),
                                            [this](const Ref<TextureLoader>& entry) {
                                                return !entry || entry.get() == this;
                                            }),
                             _TextureLoaderList.end());
}

void TextureLoader::UpdateLOD(int newLOD)
{
    currentLOD = newLOD;
    // Iterates over a copy, so changes to the list during the loop cannot invalidate it.
    const std::vector<Ref<TextureLoader>> loaders = _TextureLoaderList;
    for (const Ref<TextureLoader>& entry : loaders) {
        if (TextureLoader* loader = entry.get()) loader->Apply(newLOD);
    }
}

void TextureLoader::Apply(int newLOD)
{
    // Without a material the level is not recorded, so a later call can still apply it.
    if (_CurrentLOD == newLOD || !_myMaterialRef) return;
    _CurrentLOD = newLOD;
    const Resources& resources = Resources::Of(engine());
    for (const LODList& list : LODTextureList) {
        for (const TexReference& reference : list.TextureList) {
            // At level 1, a list with LOD 2 is cleared while lists 0 and 1 are loaded.
            if (list.LOD > newLOD) {
                _myMaterialRef->SetTexture(reference.Field, nullptr);
            } else if (!reference.Path.empty()) {
                _myMaterialRef->SetTexture(reference.Field, resources.Load<Texture>(CleanResourcePath(reference.Path)));
            }
        }
    }
}

std::string TextureLoader::CleanResourcePath(const std::string& path)
{
    static const std::string kFolder = "Resources/";
    const auto dot = path.find_last_of('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    if (stem.empty()) return {};
    // "Assets/Resources/Cars/body.png" becomes "Cars/body".
    const auto folder = stem.rfind(kFolder);
    return folder == std::string::npos ? stem : stem.substr(folder + kFolder.size());
}
