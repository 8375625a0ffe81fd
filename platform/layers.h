// platform/layers.h: the 32 layers with their name table, and layer masks.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class LayerTable {
public:
    static constexpr int kLayerCount = 32;
    LayerTable();
    // -1 when no layer has the name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kLayerCount> names;
};

constexpr std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr bool MaskHasLayer(std::uint32_t mask, int layer) { return (mask & LayerBit(layer)) != 0; }
// Layer 2 is left out of ray casts unless a mask names it; this is the mask a cast uses by default.
constexpr std::uint32_t kDefaultRaycastLayers = ~LayerBit(2);
