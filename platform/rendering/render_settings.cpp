/*
 * Keeps the lightmaps of several scenes in one flat array, beside a list of blocks that holds each
 * scene's handle and count. A block's first index is never stored but summed from the counts
 * before it, so the array and the block list have to stay in the same order and change together.
 */
#include "platform/render_settings.h"

#include <algorithm>

int LightmapTable::Append(int sceneHandle, std::vector<LightmapData> lightmaps)
{
    const int first = static_cast<int>(all.size());
    blocks.push_back({sceneHandle, static_cast<int>(lightmaps.size())});
    all.insert(all.end(), std::make_move_iterator(lightmaps.begin()), std::make_move_iterator(lightmaps.end()));
    return first;
}

void LightmapTable::RemoveScene(int sceneHandle)
{
    int first = 0;
    for (auto block = blocks.begin(); block != blocks.end();) {
        if (block->sceneHandle != sceneHandle) {
            first += block->count;
            ++block;
            continue;
        }
        // With blocks of 2, 3 and 1, removing the second erases elements 2 to 4, and the third
        // block then starts at 2.
        all.erase(all.begin() + first, all.begin() + first + block->count);
        block = blocks.erase(block);
    }
}

int LightmapTable::FirstIndexOf(int sceneHandle) const
{
    int first = 0;
    for (const Block& block : blocks) {
        // An empty block has no index of its own: its sum would point at the next block's first
        // lightmap.
        if (block.sceneHandle == sceneHandle) return block.count > 0 ? first : -1;
        first += block.count;
    }
    return -1;
}

void LightmapTable::SetLightmaps(std::vector<LightmapData> lightmaps)
{
    blocks.assign(1, Block{0, static_cast<int>(lightmaps.size())});
    all = std::move(lightmaps);
}
