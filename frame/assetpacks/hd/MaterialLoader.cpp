/*
 * Raises both events inside the call itself, so listeners must subscribe first.
 */
#include "frame/assetpacks/hd/MaterialLoader.h"

void MaterialLoader::LoadBundle(const std::string&)
{
    bundleIsReady = true;
    Loaded.Raise(true);
}

void MaterialLoader::ReplaceMaterials()
{
    if (bundleIsReady) MaterialsReplaced.Raise();
}
