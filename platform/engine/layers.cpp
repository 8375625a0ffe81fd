/*
 * Maps layer numbers to names and back, and combines named layers into a bit mask. A layer without
 * a name holds an empty string, as layer 3 does at first.
 */
#include "platform/layers.h"

LayerTable::LayerTable()
{
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const
{
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names[layer] : none;
}

void LayerTable::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= kLayerCount) return;
    names[layer] = std::move(name);
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> layerNames) const
{
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames) mask |= LayerBit(NameToLayer(name));
    return mask;
}
