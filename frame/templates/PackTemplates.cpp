/*
 * Turns a library entry into an engine prototype: a path goes straight to the engine, while a pack
 * object is first registered under a combined name.
 */
#include "frame/templates/PackTemplates.h"

#include "platform/engine.h"

const GameObject* PackTemplates::Load(const PrefabDictionaryItem& where)
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return nullptr;
    if (where.bundleName.empty()) return where.path.empty() ? nullptr : engine->LoadTemplate(where.path);
    const auto pack = DeliveryLoader::loadedBundles.find(where.bundleName);
    if (pack == DeliveryLoader::loadedBundles.end() || !pack->second) return nullptr;
    const TemplateBuilder* builder = pack->second->LoadObject(where.assetNameInBundle);
    if (!builder) return nullptr;
    const std::string templateName = where.bundleName + "/" + where.assetNameInBundle;
    // A name is registered once and reused afterwards, but the pack must still be loaded, since
    // the lookups above come first.
    if (!engine->HasTemplate(templateName)) engine->RegisterTemplate(templateName, *builder);
    return engine->LoadTemplate(templateName);
}
