/*
 * Holds what a renderer needs to be drawn and packs it into draw items for the render world. The
 * vectors slots and ownCopy run in parallel: a slot starts out with a shared material, and
 * material() or materials() swaps in a private copy the first time it is asked. OnEnable and
 * OnDisable add the renderer to the engine's RenderWorld and remove it, while visibility is
 * watched only once something asks for it.
 */
#include "platform/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/game_object.h"
#include "platform/rendering.h"

Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local)
{
    // The world box stays axis-aligned, so each world extent sums the absolute share of the three
    // local ones. Extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3); without Abs the
    // negative matrix entries would shrink the box.
    const Vector3 centre = localToWorld.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        for (int column = 0; column < 3; ++column) {
            extents[axis] += Mathf::Abs(localToWorld(axis, column)) * local.extents[column];
        }
    }
    Bounds world;
    world.center = centre;
    world.extents = extents;
    return world;
}

Bounds WorldBoundsCache::Get(const Transform& transform, const Bounds& local)
{
    // The local box is compared byte by byte, so a meaningless difference such as 0.0 against -0.0
    // costs only a recompute.
    const bool same = known && transform.worldMatrixVersion() == matrixVersion &&
                      std::memcmp(&local, &localBox, sizeof(Bounds)) == 0;
    if (same) return worldBox;
    // The matrix is read first: reading it is what makes a later move change the version.
    worldBox = TransformBounds(transform.localToWorldMatrix(), local);
    matrixVersion = transform.worldMatrixVersion();
    localBox = local;
    known = true;
    return worldBox;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return slots.empty() ? nullptr : slots.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    // Only the first slot is replaced, and one is made if there is none. Clearing ownCopy means
    // the next material() call copies again, even if the material passed in came from material()
    // itself.
    if (slots.empty()) {
        slots.push_back(std::move(material));
        ownCopy.push_back(false);
        return;
    }
    slots.front() = std::move(material);
    ownCopy.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    slots = std::move(materials);
    // Both vectors must keep the same length, since materials() indexes ownCopy by slot.
    ownCopy.assign(slots.size(), false);
}

std::shared_ptr<Material> Renderer::material()
{
    if (slots.empty() || !slots.front()) return nullptr;
    if (!ownCopy.front()) {
        // The copy replaces the shared material in the slot, so edits through the returned pointer
        // show on this renderer and not on others sharing the original. Later calls return the
        // same copy.
        auto copy = std::make_shared<Material>(*slots.front());
        copy->SetName(slots.front()->name() + " (Instance)");
        slots.front() = std::move(copy);
        ownCopy.front() = true;
    }
    return slots.front();
}

std::vector<std::shared_ptr<Material>> Renderer::materials()
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Slots already copied are left alone, so pointers handed out earlier still refer to the
        // materials in use.
        if (!slots[i] || ownCopy[i]) continue;
        auto copy = std::make_shared<Material>(*slots[i]);
        copy->SetName(slots[i]->name() + " (Instance)");
        slots[i] = std::move(copy);
        ownCopy[i] = true;
    }
    return slots;
}

bool Renderer::hasOwnMaterial(int slot) const
{
    return slot >= 0 && slot < static_cast<int>(ownCopy.size()) && ownCopy[static_cast<std::size_t>(slot)];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& value)
{
    if (value.isEmpty()) {
        block.reset();
        return;
    }
    block = value;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const
{
    out = block ? *block : MaterialPropertyBlock{};
}

void Renderer::SetLightmapIndex(int index)
{
    // Any negative index is stored as -1 and large ones stop at 255: -7 becomes -1, 300 becomes
    // 255.
    lightmap = index < 0 ? -1 : std::min(index, 255);
}

Bounds Renderer::bounds() const
{
    return Bounds(transform().position(), Vector3::zero());
}

DrawItem Renderer::BaseItem(int materialSlot) const
{
    DrawItem item;
    item.renderer = this;
    // A slot out of range leaves the item without a material, which then gives a null shader and
    // the Geometry queue. The item holds raw pointers, so it must not outlive the slot's material.
    if (materialSlot >= 0 && materialSlot < static_cast<int>(slots.size())) {
        item.material = slots[static_cast<std::size_t>(materialSlot)].get();
    }
    item.shader = item.material ? item.material->shader().get() : nullptr;
    item.renderQueue = item.material ? item.material->renderQueue() : RenderQueue::Geometry;
    item.properties = propertyBlock();
    item.localToWorld = transform().localToWorldMatrix();
    item.shadowCasting = shadowMode;
    item.receiveShadows = shadowsReceived;
    item.lightmapIndex = lightmap;
    item.lightmapScaleOffset = lightmapTransform;
    return item;
}

bool Renderer::DrawsAnything() const
{
    std::vector<DrawItem> items;
    CollectDrawItems(items);
    return std::any_of(items.begin(), items.end(),
                       [](const DrawItem& item) { return item.material || item.kind == DrawKind::Sprite; });
}

bool Renderer::HasAnyMaterial() const
{
    return std::any_of(slots.begin(), slots.end(), [](const std::shared_ptr<Material>& slot) { return slot != nullptr; });
}

bool Renderer::isVisible() const
{
    // The first query starts the watch, which changes state and so needs the cast in a const
    // method.
    if (!watched) const_cast<Renderer&>(*this).WatchVisibility();
    return visible;
}

void Renderer::WatchVisibility()
{
    watched = true;
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Watch(*this);
}

void Renderer::OnObjectWatchesVisibility()
{
    if (!watched) WatchVisibility();
}

void Renderer::OnEnable()
{
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Add(*this);
}

void Renderer::OnDisable()
{
    // Cleared so that isVisible() does not keep repeating the last answer from before the renderer
    // was disabled.
    visible = false;
    if (RenderWorld* world = RenderWorld::Of(engine())) world->Remove(*this);
}
