// platform/static_renderer_grid.h: the world's mesh renderers that stay put, binned by place in square cells on
// the ground plane. A cell keeps the box around its members' world bounds; while nothing in it changed, a camera
// whose frustum misses that box skips its members without reading them. A renderer leaves the grid when its
// transform moves or its object's components change (reported through the transform), and is binned again once
// its world matrix has stayed the same over kStillLooksToRejoin looks, one every kRefreshesPerLook refreshes (so
// within kStillRefreshesToRejoin refreshes of standing still); a member's mesh changing its bounds makes the cell
// work its box out again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

class Mesh;
class Renderer;
class Transform;

class StaticRendererGrid {
public:
    static constexpr float kCellSize = 64.0f;
    static constexpr int kOutside = -1;
    static constexpr int kRefreshesPerLook = 8;
    static constexpr int kStillLooksToRejoin = 8;
    static constexpr int kStillRefreshesToRejoin = kRefreshesPerLook * kStillLooksToRejoin;

    StaticRendererGrid() = default;
    StaticRendererGrid(const StaticRendererGrid&) = delete;
    StaticRendererGrid& operator=(const StaticRendererGrid&) = delete;
    ~StaticRendererGrid();

    // Kept in step with the world's renderer list: appended; erased by leaving the place empty, and closed up
    // with it, dropping the places in `gone` (ascending).
    void Append(Renderer& renderer);
    void Erase(std::size_t index);
    void Compact(const std::vector<std::size_t>& gone);
    // The renderer's place in the list; the list's size when it is not in it.
    std::size_t IndexOf(const Renderer& renderer) const;
    // The transform of a member moved or its object's components changed.
    void Changed(const Transform& transform);

    // Bins renderers added since, and works out the boxes of the cells that changed.
    void Refresh();
    // Marks the cells whose box lies wholly outside the planes; until the next Refresh.
    void Cull(const Plane planes[6]);
    // Whether the renderer at this place of the list was skipped by the last Cull.
    bool Culled(std::size_t index) const
    {
        const int cell = slots[index];
        return cell >= 0 && culled[static_cast<std::size_t>(cell)] != 0;
    }
    // The world bounds last handed to Keep for the renderer at this place, while they still hold: it has stayed
    // in the same cell and the cell has not worked its box out again since. Null otherwise.
    const Bounds* KeptBounds(std::size_t index) const
    {
        const int cell = slots[index];
        const KeptEntry& entry = keptAt[index];
        if (cell < 0 || entry.cell != cell || entry.rebuild != cells[static_cast<std::size_t>(cell)].rebuilds) {
            return nullptr;
        }
        return &entry.bounds;
    }
    // Keeps a member's world bounds as just read from it, after Refresh; ignored for a renderer outside the grid.
    void Keep(std::size_t index, const Bounds& bounds)
    {
        const int cell = slots[index];
        if (cell < 0) return;
        keptAt[index] = {bounds, cell, cells[static_cast<std::size_t>(cell)].rebuilds};
    }

private:
    struct Cell {
        std::vector<Ref<Renderer>> members;
        std::vector<std::pair<std::shared_ptr<const Mesh>, std::uint32_t>> meshes;   // members' meshes, bounds versions
        Bounds box;
        bool dirty = true;
        std::uint32_t rebuilds = 0;   // raised by every Rebuild: members' bounds kept before it no longer hold
    };
    struct KeptEntry {
        Bounds bounds;
        int cell = kOutside;
        std::uint32_t rebuild = 0;
    };

    // A renderer that left the grid, and the world matrix version it had when last looked at; dropped when its
    // stay in the list (Renderer::listing) has ended.
    struct Wanderer {
        Ref<Renderer> renderer;
        std::uint64_t listing = 0;
        std::uint32_t matrixVersion = 0;
        int stillFor = 0;
    };

    void Bin(Renderer& renderer);
    // Whether the renderer of an entry is still in the stay in the list the entry was made in.
    static bool StillListed(const Ref<Renderer>& entry, std::uint64_t listing);
    bool Leave(std::size_t index);
    void WatchWanderers();
    void Unwatch(Renderer& renderer);
    void Rebuild(Cell& cell);
    static bool MeshesChanged(const Cell& cell);

    std::vector<int> slots;   // the cell of each renderer of the world's list, in its order
    std::vector<KeptEntry> keptAt;   // in step with slots
    std::vector<Ref<Renderer>> listed;   // the same list, read only when the grid changes
    // Renderers to bin at the next Refresh, with the stay in the list each was queued in: a frame that draws
    // nothing bins none, so the list may hold every renderer; one whose stay ended is passed over then.
    struct Pending {
        Ref<Renderer> renderer;
        std::uint64_t listing = 0;
    };
    std::vector<Pending> pending;
    std::uint64_t listings = 0;   // stays in the list begun so far
    std::vector<Wanderer> wandering;
    int refreshesToLook = 0;
    std::vector<Cell> cells;
    std::vector<char> culled;
    std::map<std::pair<int, int>, int> cellAt;
    std::unordered_map<const Transform*, std::vector<Ref<Renderer>>> byTransform;
};
