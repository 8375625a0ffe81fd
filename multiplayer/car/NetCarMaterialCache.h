// The default materials of a remote car, taken once after it is dressed, so that its ghost look can be put on
// and taken off again. Each group of renderers (body, glass, wheels, extra meshes, ...) keeps the material of
// its first renderer; restoring gives that material to every renderer of the group. A group whose first
// renderer had nothing to take is not cached and is left alone both ways.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

class CarStatus;
class Material;
class Renderer;

class NetCarMaterialCache {
public:
    static std::unique_ptr<NetCarMaterialCache> Take(const CarStatus& car);

    // Every cached group takes the ghost material, or its own default for none.
    void Apply(const std::shared_ptr<Material>& ghost) const;
    bool Has(const std::string& key) const { return groups.count(key) != 0; }
    std::shared_ptr<Material> Default(const std::string& key) const;

private:
    struct Group {
        std::shared_ptr<Material> material;
        std::vector<Ref<Renderer>> renderers;
    };
    void AddGroup(const std::string& key, Renderer* source, std::vector<Ref<Renderer>> renderers);
    void AddGroup(const std::string& key, const std::vector<Ref<Renderer>>& renderers);

    std::map<std::string, Group> groups;
};
