// platform/renderer.h: the base of every component that puts something in a camera's picture.
//
// Materials: a renderer holds shared materials. material() gives the renderer its own copy of the first one,
// made on first use and reused after; assigning a shared material drops the copy. Copies are reference counted:
// one nobody holds any more is gone, so repeated assignment never piles up copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/draw_item.h"
#include "platform/material.h"

class RenderWorld;

class Renderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own copy of the first material ("<name> (Instance)"); null when it has none.
    std::shared_ptr<Material> material();
    // Assigns a shared material; the next material() call copies it.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    bool hasOwnMaterial(int slot = 0) const;

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void ClearPropertyBlock() { block.reset(); }
    // Copies the current block out (an empty block when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return block.has_value(); }
    const MaterialPropertyBlock* propertyBlock() const { return block ? &*block : nullptr; }

    ShadowCastingMode shadowCastingMode() const { return shadowMode; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowMode = mode; }
    bool receiveShadows() const { return shadowsReceived; }
    void SetReceiveShadows(bool value) { shadowsReceived = value; }
    // -1 for none, else 0..255 into the scene lightmaps.
    int lightmapIndex() const { return lightmap; }
    void SetLightmapIndex(int index);
    Vector4 lightmapScaleOffset() const { return lightmapTransform; }
    void SetLightmapScaleOffset(Vector4 value) { lightmapTransform = value; }
    int sortingOrder() const { return sortOrder; }
    void SetSortingOrder(int order) { sortOrder = order; }

    // World-space box around what the renderer draws.
    virtual Bounds bounds() const;
    // Seen by a camera in the last frame drawn. The first ask of a renderer that a frame drawing nothing left
    // out (no component of its object watches visibility) works it out from that frame's cameras and keeps the
    // renderer watched from then on.
    bool isVisible() const;
    // Keeps this renderer's visibility in frames that draw nothing too, for code that reads it from elsewhere.
    void WatchVisibility();

    // What the renderer draws this frame, in world space through each item's matrix.
    virtual void CollectDrawItems(std::vector<DrawItem>& out) const = 0;
    // Whether CollectDrawItems gives at least one item that a camera without a replacement shader keeps (one
    // with a material, or a sprite): what a camera that only culls asks instead of collecting the items.
    virtual bool DrawsAnything() const;
    // Once per frame after the late-frame hooks (trails record their path here), for the renderers made to step.
    virtual void StepFrame(float deltaTime) { (void)deltaTime; }

protected:
    Renderer() = default;
    // stepsFrames: the world calls StepFrame on this renderer every frame.
    explicit Renderer(bool stepsFrames) : steps(stepsFrames) {}
    void OnEnable() override;
    void OnDisable() override;
    void OnObjectWatchesVisibility() override;
    // Fills the fields every item of this renderer shares.
    DrawItem BaseItem(int materialSlot) const;
    bool HasAnyMaterial() const;

private:
    friend class RenderWorld;
    friend class StaticRendererGrid;
    std::vector<std::shared_ptr<Material>> slots;
    std::vector<bool> ownCopy;
    std::optional<MaterialPropertyBlock> block;
    ShadowCastingMode shadowMode = ShadowCastingMode::On;
    bool shadowsReceived = true;
    int lightmap = -1;
    Vector4 lightmapTransform{1.0f, 1.0f, 0.0f, 0.0f};
    int sortOrder = 0;
    bool visible = false;
    bool steps = false;
    bool watched = false;   // asked to be watched, or its object has a component that watches visibility
    std::uint64_t seenInPass = 0;   // the last render pass in which a camera drew it
    // Its place in the world's renderer list while it is in it (checked against the list before use), and which
    // of its stays in the list that is (0 while out of it).
    std::size_t listPlace = 0;
    std::uint64_t listing = 0;
};

// Box around a local box moved by a matrix.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

// TransformBounds of a transform's matrix and a local box, worked out again only when the transform's world
// matrix or the box (bit for bit) changed since the last ask.
class WorldBoundsCache {
public:
    Bounds Get(const Transform& transform, const Bounds& local);

private:
    Bounds localBox;
    Bounds worldBox;
    std::uint32_t matrixVersion = 0;
    bool known = false;
};
