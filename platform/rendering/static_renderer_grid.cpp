/*
 * Groups mesh renderers into square cells of the x-z plane so that one frustum test can reject a
 * whole cell. Append lists a renderer and queues it, Refresh bins the queue and rebuilds the boxes
 * of cells that changed, and Cull then sets one flag per cell. When a transform is reported
 * through Changed, its renderers leave their cells and wander until they have stayed still long
 * enough to be queued again. The vectors listed, slots and keptAt share one index per renderer,
 * and a listing number tells one stay in the list from the next.
 */
#include "platform/static_renderer_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering/gone_places.h"

namespace {

// Rounding in the members' boxes and in the plane test must never cull a visible member: the cell's box is
// grown by a little more than float error at its size.
Bounds StaticRendererGridPadded(const Bounds& box)
{
    const Vector3 size = box.extents * 2.0f;
    const float largest = std::max({std::fabs(box.center.x), std::fabs(box.center.y), std::fabs(box.center.z),
                                    size.x, size.y, size.z});
    Bounds padded = box;
    // The relative part follows the largest coordinate, as float error does, and the fixed part
    // covers tiny boxes near the origin. A largest value of 1000 gives 0.1 + 0.001 = 0.101.
    padded.Expand(largest * 1e-4f + 1e-3f);
    return padded;
}

std::shared_ptr<const Mesh> StaticRendererGridMesh(const Renderer& renderer)
{
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

}  // namespace

StaticRendererGrid::~StaticRendererGrid()
{
    // Transforms can outlive the grid, so those of living members are told to stop reporting.
    for (const auto& [transform, members] : byTransform) {
        for (const Ref<Renderer>& member : members) {
            if (Renderer* renderer = member.get()) renderer->transform().WatchRendererBounds(false);
        }
    }
}

void StaticRendererGrid::Append(Renderer& renderer)
{
    // The three pushes keep the parallel vectors in step. A renderer that is not a MeshRenderer is
    // listed too but never queued, so it stays outside every cell.
    slots.push_back(kOutside);
    keptAt.emplace_back();
    listed.emplace_back(renderer);
    renderer.listPlace = listed.size() - 1;
    renderer.listing = ++listings;
    if (dynamic_cast<MeshRenderer*>(&renderer)) pending.push_back({Ref<Renderer>(renderer), renderer.listing});
}

// Its queued binning and its wandering end with its stay: both are passed over when next read.
void StaticRendererGrid::Erase(std::size_t index)
{
    // Leave must run first, because it finds the cell's member through listed[index]. The entry is
    // then emptied rather than removed, so the other renderers' places hold until Compact.
    Leave(index);
    if (Renderer* renderer = listed[index].get()) renderer->listing = 0;
    listed[index].reset();
}

void StaticRendererGrid::Compact(const std::vector<std::size_t>& gone)
{
    if (gone.empty()) return;
    EraseGonePlaces(slots, gone);
    EraseGonePlaces(keptAt, gone);
    EraseGonePlaces(listed, gone);
    // Places before the first gone one keep their number, so renumbering starts there. This needs
    // gone to hold its lowest place first.
    for (std::size_t i = gone.front(); i < listed.size(); ++i) {
        if (Renderer* renderer = listed[i].get()) renderer->listPlace = i;
    }
    // A frame that draws nothing bins none: without this the queue would keep every stay that ended.
    std::erase_if(pending, [](const Pending& entry) { return !StillListed(entry.renderer, entry.listing); });
    std::erase_if(wandering, [](const Wanderer& entry) { return !StillListed(entry.renderer, entry.listing); });
}

bool StaticRendererGrid::StillListed(const Ref<Renderer>& entry, std::uint64_t listing)
{
    const Renderer* renderer = entry.get();
    // The number must match as well as the object. A renderer queued under listing 7, erased and
    // appended again as 8 fails the old entry and is binned only through the new one.
    return renderer && renderer->listing == listing;
}

std::size_t StaticRendererGrid::IndexOf(const Renderer& renderer) const
{
    // The stored place is only trusted once listed confirms it; listed.size() is the answer for a
    // renderer that is not here.
    const std::size_t index = renderer.listPlace;
    if (index < listed.size() && listed[index].get() == &renderer) return index;
    return listed.size();
}

void StaticRendererGrid::Changed(const Transform& transform)
{
    const auto found = byTransform.find(&transform);
    if (found == byTransform.end()) return;
    // A copy is walked because Leave calls Unwatch, which edits this very vector and may erase its
    // map entry.
    const std::vector<Ref<Renderer>> leaving = found->second;
    for (const Ref<Renderer>& member : leaving) {
        Renderer* renderer = member.get();
        if (!renderer) continue;
        const std::size_t index = IndexOf(*renderer);
        if (index < listed.size() && Leave(index)) {
            wandering.push_back({member, renderer->listing, renderer->transform().worldMatrixVersion(), 0});
        }
    }
    // Erased by key, since found may already be invalid; this also drops an entry left with only
    // destroyed renderers.
    byTransform.erase(&transform);
}

bool StaticRendererGrid::Leave(std::size_t index)
{
    const int cell = slots[index];
    if (cell < 0) return false;
    slots[index] = kOutside;
    Cell& home = cells[static_cast<std::size_t>(cell)];
    home.dirty = true;
    Renderer* renderer = listed[index].get();
    // For a destroyed renderer the pointer is null, and the sweep of dead entries removes it all
    // the same. The cell was marked dirty, so its box is recomputed without the member at the next
    // Refresh.
    std::erase_if(home.members, [renderer](const Ref<Renderer>& entry) { return !entry || entry.get() == renderer; });
    if (renderer) Unwatch(*renderer);
    return true;
}

void StaticRendererGrid::Unwatch(Renderer& renderer)
{
    Transform& transform = renderer.transform();
    const auto found = byTransform.find(&transform);
    if (found == byTransform.end()) return;
    std::erase_if(found->second, [&renderer](const Ref<Renderer>& entry) { return entry.get() == &renderer; });
    // Several renderers can sit on one transform, so reporting is switched off only when the last
    // of them leaves.
    if (!found->second.empty()) return;
    byTransform.erase(found);
    transform.WatchRendererBounds(false);
}

void StaticRendererGrid::Bin(Renderer& renderer)
{
    const std::size_t index = IndexOf(renderer);
    if (index == listed.size()) return;
    // Reading the bounds makes the world matrix known, so that the next move of the transform is reported.
    const Bounds bounds = renderer.bounds();
    // Only the centre picks the cell; a member may stick out, as the cell's box is built from
    // whole bounds. Floor matters below zero: a centre half a cell to the negative side goes to
    // -1, where a plain cast would put it in 0 and make that cell twice as wide.
    const std::pair<int, int> key{static_cast<int>(std::floor(bounds.center.x / kCellSize)),
                                  static_cast<int>(std::floor(bounds.center.z / kCellSize))};
    // The map stores an index, which stays valid as cells grows. The vector culled grows with it
    // so that Cull has a flag for every cell.
    auto [place, added] = cellAt.try_emplace(key, static_cast<int>(cells.size()));
    if (added) {
        cells.emplace_back();
        culled.push_back(0);
    }
    Cell& cell = cells[static_cast<std::size_t>(place->second)];
    cell.members.emplace_back(renderer);
    cell.dirty = true;
    slots[index] = place->second;
    byTransform[&renderer.transform()].emplace_back(renderer);
    renderer.transform().WatchRendererBounds(true);
}

void StaticRendererGrid::Rebuild(Cell& cell)
{
    // Dead members go first because the loop below dereferences each one.
    std::erase_if(cell.members, [](const Ref<Renderer>& entry) { return !entry; });
    cell.meshes.clear();
    cell.dirty = false;
    ++cell.rebuilds;
    bool first = true;
    for (const Ref<Renderer>& member : cell.members) {
        const Bounds bounds = member->bounds();
        if (first) cell.box = bounds;
        if (!first) cell.box.Encapsulate(bounds);
        first = false;
        std::shared_ptr<const Mesh> mesh = StaticRendererGridMesh(*member);
        // Only neighbouring repeats are skipped: meshes A, A, B, A are kept as A, B, A. A repeat
        // costs one more version check and changes no result.
        if (!mesh || (!cell.meshes.empty() && cell.meshes.back().first == mesh)) continue;
        const std::uint32_t version = mesh->boundsVersion();
        cell.meshes.emplace_back(std::move(mesh), version);
    }
    cell.box = StaticRendererGridPadded(cell.box);
}

bool StaticRendererGrid::MeshesChanged(const Cell& cell)
{
    // A mesh edited in place moves no transform, so Changed would not report it; the recorded
    // versions reveal it instead.
    return std::any_of(cell.meshes.begin(), cell.meshes.end(),
                       [](const auto& entry) { return entry.first->boundsVersion() != entry.second; });
}

// A wanderer's world matrix is made known at each look, so that any move before the next look changes its version.
void StaticRendererGrid::WatchWanderers()
{
    // With kRefreshesPerLook at 4, a look sets the counter to 3, the next three refreshes return
    // here, and the fourth looks again.
    if (refreshesToLook-- > 0) return;
    refreshesToLook = kRefreshesPerLook - 1;
    std::erase_if(wandering, [this](Wanderer& entry) {
        if (!StillListed(entry.renderer, entry.listing)) return true;
        Renderer* renderer = entry.renderer.get();
        const Transform& transform = renderer->transform();
        (void)transform.localToWorldMatrix();
        const std::uint32_t version = transform.worldMatrixVersion();
        if (version != entry.matrixVersion) {
            entry.matrixVersion = version;
            entry.stillFor = 0;
            return false;
        }
        // The unchanged looks must be consecutive, as a move resets the count. With a limit of 3,
        // the third still look queues the renderer.
        if (++entry.stillFor < kStillLooksToRejoin) return false;
        pending.push_back({entry.renderer, entry.listing});
        return true;
    });
}

void StaticRendererGrid::Refresh()
{
    // Runs before the queue is taken, so a wanderer that has settled is binned in this same
    // refresh.
    WatchWanderers();
    const std::vector<Pending> binning = std::move(pending);
    pending.clear();
    for (const Pending& entry : binning) {
        if (StillListed(entry.renderer, entry.listing)) Bin(*entry.renderer);
    }
    // Rebuilding after all binning means a cell is rebuilt at most once here, however many members
    // joined it.
    for (Cell& cell : cells) {
        if (cell.dirty || MeshesChanged(cell)) Rebuild(cell);
    }
}

void StaticRendererGrid::Cull(const Plane planes[6])
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        // A dirty cell's box may not cover its members, so it is never culled.
        culled[i] = !cell.dirty && !cell.members.empty() && !TestPlanesAABB(planes, cell.box) ? 1 : 0;
    }
}
