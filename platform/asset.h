// platform/asset.h: the base of the shared resources game code passes around by std::shared_ptr (textures,
// meshes, materials, shaders, sprites). A resource lives as long as someone holds it. A device backend may hang
// its own copy on the resource (a GL handle, the null backend's pixels); it goes away with the resource.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// What a backend keeps per resource. Only the backend that made it knows its real type.
class DeviceResource {
public:
    virtual ~DeviceResource() = default;
};

class Asset {
public:
    virtual ~Asset();
    Asset& operator=(const Asset&) = delete;

    const std::string& name() const { return assetName; }
    void SetName(std::string name) { assetName = std::move(name); }

    // Counts the changes a device copy has to follow (pixels applied, vertices set, properties written).
    std::uint64_t version() const { return changeCount; }

    DeviceResource* device() const { return deviceResource.get(); }
    void SetDevice(std::unique_ptr<DeviceResource> resource) const { deviceResource = std::move(resource); }

protected:
    Asset() = default;
    explicit Asset(std::string name) : assetName(std::move(name)) {}
    // A copy keeps the name and starts without a device copy.
    Asset(const Asset& other) : assetName(other.assetName) {}
    void MarkChanged() { ++changeCount; }

private:
    std::string assetName;
    std::uint64_t changeCount = 0;
    mutable std::unique_ptr<DeviceResource> deviceResource;
};
