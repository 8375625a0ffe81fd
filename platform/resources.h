// platform/resources.h: named resources that content registers at start-up (textures, materials, sprites,
// meshes, shaders, and any other Asset). A name is only looked up in this table and never becomes a file path.
// A missing name, or one that holds another type, returns null and logs an error.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/asset.h"
#include "platform/engine.h"

class Resources final : public EngineSystem {
public:
    explicit Resources(Logger& log) : logger(log) {}
    // The engine's table (added on first use; call it at start-up, not from inside a system's pass).
    static Resources& Of(Engine& engine);

    // Replaces an entry of the same name and type family.
    void Register(std::string path, std::shared_ptr<Asset> resource);
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) const
    {
        for (const auto& resource : Candidates(path)) {
            if (auto match = std::dynamic_pointer_cast<T>(resource)) return match;
        }
        ReportMissing(path, TypeName<T>());
        return nullptr;
    }
    template <class T>
    bool Contains(std::string_view path) const
    {
        for (const auto& resource : Candidates(path)) {
            if (std::dynamic_pointer_cast<T>(resource)) return true;
        }
        return false;
    }
    // Drops the table's hold on every resource under the name; holders elsewhere keep theirs.
    void Unload(std::string_view path);
    std::size_t size() const;

private:
    std::vector<std::shared_ptr<Asset>> Candidates(std::string_view path) const;
    void ReportMissing(std::string_view path, const std::string& typeName) const;

    Logger& logger;
    std::unordered_map<std::string, std::vector<std::shared_ptr<Asset>>> entries;
};
