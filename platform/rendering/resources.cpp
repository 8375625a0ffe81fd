/*
 * Keeps loaded assets by path, with room for several assets of different types under the same
 * path. The table lives as an engine system, created the first time it is asked for, and shares
 * ownership of its assets with whoever fetched them.
 */
#include "platform/resources.h"

#include <typeinfo>

Resources& Resources::Of(Engine& engine)
{
    if (Resources* existing = engine.GetSystem<Resources>()) return *existing;
    return engine.AddSystem(std::make_unique<Resources>(engine.log()));
}

void Resources::Register(std::string path, std::shared_ptr<Asset> resource)
{
    // Leaving before the table is touched keeps a null asset from creating an empty entry for its
    // path.
    if (!resource) return;
    auto& list = entries[std::move(path)];
    const Asset& added = *resource;
    for (auto& existing : list) {
        // Exact dynamic types are compared, so a new texture replaces the old texture at this path
        // but leaves a sprite there alone.
        if (typeid(*existing) == typeid(added)) {
            existing = std::move(resource);
            return;
        }
    }
    list.push_back(std::move(resource));
}

std::vector<std::shared_ptr<Asset>> Resources::Candidates(std::string_view path) const
{
    const auto found = entries.find(std::string(path));
    if (found == entries.end()) return {};
    return found->second;
}

void Resources::ReportMissing(std::string_view path, const std::string& typeName) const
{
    logger.Error("The resource '" + std::string(path) + "' could not be found (" + typeName + ")");
}

// Only the table's own references are dropped; an asset still held elsewhere lives on.
void Resources::Unload(std::string_view path)
{
    entries.erase(std::string(path));
}

std::size_t Resources::size() const
{
    std::size_t count = 0;
    for (const auto& [path, list] : entries) count += list.size();
    return count;
}
