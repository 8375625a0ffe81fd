/*
 * Connects meshes to the renderers that draw them. A MeshFilter holds the mesh, shared until
 * mesh() swaps in a private copy, and MeshRenderer finds that filter through a cache, while
 * SkinnedMeshRenderer holds its mesh directly. Both renderers turn their material slots into draw
 * items with the same helper and fall back to the base bounds without a mesh.
 */
#include "platform/mesh_renderer.h"

#include <algorithm>
#include <functional>

#include "platform/game_object.h"

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    shared = std::move(mesh);
    // The new mesh counts as shared again, so the next mesh() call makes a fresh copy.
    ownCopy = false;
    transform().ReportRendererChange();
}

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    if (!shared) return nullptr;
    if (!ownCopy) {
        // Edits to the result must not reach other users of the shared mesh. The copy replaces it
        // here, so later calls return the same object.
        auto copy = std::make_shared<Mesh>(*shared);
        copy->SetName(shared->name() + " Instance");
        shared = std::move(copy);
        ownCopy = true;
        transform().ReportRendererChange();
    }
    return shared;
}

const MeshFilter* MeshRenderer::Filter() const
{
    const std::uint32_t version = gameObject().componentVersion();
    // A lookup that found no filter is cached too, which is why filterKnown exists beside the
    // pointer. A changed component version forces a new search.
    if (filterKnown && filterVersion == version) return filter;
    filter = GetComponent<MeshFilter>();
    filterVersion = version;
    filterKnown = true;
    return filter;
}

Bounds MeshRenderer::bounds() const
{
    const MeshFilter* meshFilter = Filter();
    if (!meshFilter || !meshFilter->sharedMesh()) return Renderer::bounds();
    return boundsCache.Get(transform(), meshFilter->sharedMesh()->bounds());
}

namespace {

void AddMeshItems(const std::vector<std::shared_ptr<Material>>& slots, const Mesh& mesh,
                  const std::function<DrawItem(int)>& base, std::vector<DrawItem>& out)
{
    const int lastSubMesh = mesh.subMeshCount() - 1;
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        // An empty slot is skipped without shifting the later ones.
        if (!slots[static_cast<std::size_t>(slot)]) continue;
        DrawItem item = base(slot);
        item.kind = DrawKind::Mesh;
        // The item holds a plain pointer, so the mesh must outlive the list.
        item.mesh = &mesh;
        // Extra materials draw the last submesh again: three slots on two submeshes give 0, 1, 1.
        item.subMesh = std::min(slot, lastSubMesh);
        out.push_back(item);
    }
}

}  // namespace

void MeshRenderer::CollectDrawItems(std::vector<DrawItem>& out) const
{
    const MeshFilter* meshFilter = Filter();
    if (!meshFilter || !meshFilter->sharedMesh()) return;
    AddMeshItems(sharedMaterials(), *meshFilter->sharedMesh(), [this](int slot) { return BaseItem(slot); }, out);
}

// One item per material slot that has a material, each with one.
bool MeshRenderer::DrawsAnything() const
{
    const MeshFilter* meshFilter = Filter();
    return meshFilter && meshFilter->sharedMesh() && HasAnyMaterial();
}

void SkinnedMeshRenderer::BakeMesh(Mesh& into) const
{
    if (!meshRef) {
        into.Clear();
        return;
    }
    into.Clear(false);
    // Vertices come before the other lists, whose sizes are checked against them, and the submesh
    // count before the triangles.
    into.SetVertices(meshRef->vertices());
    into.SetNormals(meshRef->normals());
    into.SetTangents(meshRef->tangents());
    into.SetUVs(0, meshRef->uv());
    into.SetUVs(1, meshRef->uv2());
    into.SetColors(meshRef->colors());
    into.SetSubMeshCount(meshRef->subMeshCount());
    for (int i = 0; i < meshRef->subMeshCount(); ++i) into.SetTriangles(meshRef->GetTriangles(i), i);
}

Bounds SkinnedMeshRenderer::bounds() const
{
    if (!meshRef) return Renderer::bounds();
    return boundsCache.Get(transform(), meshRef->bounds());
}

bool SkinnedMeshRenderer::DrawsAnything() const
{
    return meshRef && HasAnyMaterial();
}

void SkinnedMeshRenderer::CollectDrawItems(std::vector<DrawItem>& out) const
{
    if (!meshRef) return;
    AddMeshItems(sharedMaterials(), *meshRef, [this](int slot) { return BaseItem(slot); }, out);
}
