// Templates, instantiation and the name/tag lookups of the engine.
#include "platform/engine.h"

#include <algorithm>

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder)
{
    // Forgets the prototype made by the former builder, so the next LoadTemplate builds a new one.
    prototypes.erase(name);
    templateBuilders[std::move(name)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const
{
    return templateBuilders.find(std::string(name)) != templateBuilders.end();
}

std::vector<std::string> Engine::TemplateNames() const
{
    std::vector<std::string> names;
    names.reserve(templateBuilders.size());
    for (const auto& entry : templateBuilders) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

// Null means construction was never begun; otherwise it is still open on return, and the caller
// must call EndConstruction once. If the builder throws, the root comes back with whatever was
// built before the throw.
GameObject* Engine::BuildFromTemplate(const std::string& templateName, std::string objectName, SceneData& target)
{
    const auto builder = templateBuilders.find(templateName);
    if (builder == templateBuilders.end()) return nullptr;
    BeginConstruction(target);
    GameObject& root = CreateGameObject(std::move(objectName));
    root.fromTemplate = templateName;
    try {
        builder->second(root);
    } catch (...) {
        ReportException(std::current_exception(), nullptr);
    }
    // The caller places the copy before its hooks run, so construction ends there.
    return &root;
}

GameObject* Engine::LoadTemplate(std::string_view name)
{
    const std::string key(name);
    // An entry whose Ref tests false has no usable prototype any more and is built again below.
    if (const auto cached = prototypes.find(key); cached != prototypes.end() && cached->second) {
        return cached->second.get();
    }
    if (!HasTemplate(key)) {
        logger.Error("The resource '" + key + "' could not be found");
        return nullptr;
    }
    // Goes into the template holder, which liveScenes leaves out, and keeps the plain template
    // name without "(Clone)".
    GameObject* prototype = BuildFromTemplate(key, key, sceneManager->templateHolder());
    EndConstruction();
    prototypes[key] = Ref<GameObject>(prototype);
    return prototype;
}

GameObject* Engine::Instantiate(std::string_view templateName, const InstantiateParams& params)
{
    const std::string key(templateName);
    if (!HasTemplate(key)) {
        logger.Error("The resource '" + key + "' could not be found");
        return nullptr;
    }
    // A parent decides the scene, so the copy is built where SetParent will hang it.
    SceneData& target = params.parent ? *params.parent->gameObject().sceneData : CreationTarget();
    GameObject* copy = BuildFromTemplate(key, key + "(Clone)", target);
    Transform& transform = copy->transform();
    // The parent comes first: SetPosition and SetRotation take world values and convert them
    // through the parent set at that moment.
    if (params.parent) transform.SetParent(params.parent, params.worldPositionStays);
    if (params.position) transform.SetPosition(*params.position);
    if (params.rotation) transform.SetRotation(*params.rotation);
    // Hooks run when construction ends and may destroy the copy, so it is held by a Ref and read
    // back afterwards.
    Ref<GameObject> result(copy);
    EndConstruction();
    return result.get();
}

// Builds anew from the template instead of copying state, so changes made to the original since
// then are lost, apart from its name. That name is set after the inner call has ended
// construction: for template "Door" and an original renamed "Gate", hooks see "Door(Clone)" and
// the caller gets "Gate(Clone)".
GameObject* Engine::Instantiate(const GameObject& original, const InstantiateParams& params)
{
    if (original.templateName().empty()) {
        logger.Error("'" + original.name() + "' was not built from a template and cannot be copied");
        return nullptr;
    }
    GameObject* copy = Instantiate(original.templateName(), params);
    if (copy) copy->SetName(original.name() + "(Clone)");
    return copy;
}

// A slash makes the text a path from a scene root: "/UI/Panel/Title" loses its leading slash,
// roots named "UI" are looked for, and "Panel/Title" goes to Transform::Find. Active roots sharing
// the name are tried in turn until one leads to an active object.
GameObject* Engine::Find(std::string_view nameOrPath) const
{
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    GameObject* found = nullptr;
    if (isPath) {
        const std::string_view path = nameOrPath.starts_with('/') ? nameOrPath.substr(1) : nameOrPath;
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (SceneData* scene : sceneManager->liveScenes()) {
            for (const auto& root : scene->roots) {
                if (root->name() != head || !root->activeInHierarchy()) continue;
                Transform* hit = root->transform().Find(path.substr(slash + 1));
                if (hit && hit->gameObject().activeInHierarchy()) return &hit->gameObject();
            }
        }
        return nullptr;
    }
    VisitLive(false, [&](const GameObject& object) {
        if (object.name() != nameOrPath) return true;
        found = const_cast<GameObject*>(&object);
        return false;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    VisitLive(false, [&](const GameObject& object) {
        if (!object.CompareTag(tag)) return true;
        found = const_cast<GameObject*>(&object);
        return false;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    VisitLive(false, [&](const GameObject& object) {
        if (object.CompareTag(tag)) found.push_back(const_cast<GameObject*>(&object));
        // Returning true keeps the walk going, so matches are gathered where FindWithTag stops at
        // the first.
        return true;
    });
    return found;
}

Component* TypeRegistry::AddByName(GameObject& object, std::string_view name) const
{
    const auto entry = factories.find(name);
    return entry == factories.end() ? nullptr : &entry->second.factory(object);
}

int TypeRegistry::TypeId(std::string_view name) const
{
    const auto entry = factories.find(name);
    // 0 tells the caller that the name is not registered.
    return entry == factories.end() ? 0 : entry->second.id;
}
