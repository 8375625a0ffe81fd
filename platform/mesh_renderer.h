// platform/mesh_renderer.h: meshes on objects. A mesh filter holds the mesh; mesh() gives the object its own
// copy, made on first use (for denting and vertex painting), while sharedMesh() is the one many objects share.
// A mesh renderer draws the filter's mesh with one material per submesh; extra materials draw the last submesh
// again, submeshes without a material are not drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/mesh.h"
#include "platform/object.h"
#include "platform/renderer.h"

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return shared; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // The object's own copy ("<name> Instance"); null when there is no mesh.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    std::shared_ptr<Mesh> shared;
    bool ownCopy = false;
};

class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;
    bool DrawsAnything() const override;

private:
    // The object's mesh filter, looked up again only when the object's components changed.
    const MeshFilter* Filter() const;
    mutable const MeshFilter* filter = nullptr;
    mutable std::uint32_t filterVersion = 0;
    mutable bool filterKnown = false;
    mutable WorldBoundsCache boundsCache;
};

// A mesh deformed by bones. The model draws the bind pose; bones are kept for the backend that skins.
class SkinnedMeshRenderer final : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return meshRef; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { meshRef = std::move(mesh); }
    const std::vector<Ref<GameObject>>& bones() const { return boneObjects; }
    void SetBones(std::vector<Ref<GameObject>> bones) { boneObjects = std::move(bones); }
    bool updateWhenOffscreen() const { return offscreenUpdate; }
    void SetUpdateWhenOffscreen(bool value) { offscreenUpdate = value; }
    // The current pose as a plain mesh.
    void BakeMesh(Mesh& into) const;

    Bounds bounds() const override;
    void CollectDrawItems(std::vector<DrawItem>& out) const override;
    bool DrawsAnything() const override;

private:
    mutable WorldBoundsCache boundsCache;
    std::shared_ptr<Mesh> meshRef;
    std::vector<Ref<GameObject>> boneObjects;
    bool offscreenUpdate = false;
};
