/*
 * Loads the collection from its bundle, then runs the inherited warm-up directly, without the base
 * class's one-frame wait.
 */
#include "world/quality/WarmUpShaderVariantsHD.h"

#include "platform/shader.h"

void WarmUpShaderVariantsHD::Start()
{
    collectionInBundle.LoadAsset([this](std::shared_ptr<Asset> object) { OnObjectLoaded(std::move(object)); }, false);
}

void WarmUpShaderVariantsHD::OnObjectLoaded(std::shared_ptr<Asset> object)
{
    // An asset of another type gives null, which WarmUpShaders ignores.
    collection = std::dynamic_pointer_cast<ShaderVariantCollection>(object);
    WarmUpShaders();
}
