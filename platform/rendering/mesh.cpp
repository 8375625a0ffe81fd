/*
 * Holds a mesh's vertex lists and per-submesh triangles, and tracks their changes so that a device
 * copy can be refreshed in part or in full. Positions come first: the other setters check their
 * lists or indices against the current vertex count. Replacing a list goes through MarkRebuilt,
 * which forgets the recorded partial writes, while WriteVertices records the run it touched for
 * RewrittenSince to report. UploadMeshData can move the data into a separate mesh that
 * deviceSource then returns, until SetVertices or Clear makes this one readable again.
 */
#include "platform/mesh.h"

#include <algorithm>
#include <utility>

#include "platform/rendering/color_bytes.h"

namespace {

// Lets GetTriangles return a reference even for a submesh that does not exist.
const std::vector<int> kNoTriangles;

// An empty list passes because it means the mesh has no such channel.
template <class T>
bool FitsVertices(const std::vector<T>& list, std::size_t vertexCount)
{
    return list.empty() || list.size() == vertexCount;
}

}  // namespace

// A copy of a mesh that is no longer readable copies the data it handed over.
Mesh::Mesh(const Mesh& other) : Asset(other), box(other.box), dynamic(other.dynamic)
{
    const Mesh& from = other.readable || !other.handedOver ? other : *other.handedOver;
    positions = from.positions;
    normalList = from.normalList;
    tangentList = from.tangentList;
    uv0 = from.uv0;
    uv1 = from.uv1;
    colorList = from.colorList;
    submeshes = from.submeshes;
}

std::vector<Color32> Mesh::colors32() const
{
    std::vector<Color32> bytes;
    bytes.reserve(colorList.size());
    for (const Color& color : colorList) bytes.push_back(rendering::ToColor32(color));
    return bytes;
}

// The other lists, the triangles and the box stay as they were, so a changed vertex count calls
// for setting them again. Data handed over earlier is dropped.
void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    positions = std::move(vertices);
    readable = true;
    handedOver.reset();
    MarkRebuilt();
}

bool Mesh::SetNormals(std::vector<Vector3> normals)
{
    if (!FitsVertices(normals, positions.size())) return false;
    normalList = std::move(normals);
    MarkRebuilt();
    return true;
}

bool Mesh::SetTangents(std::vector<Vector4> tangents)
{
    if (!FitsVertices(tangents, positions.size())) return false;
    tangentList = std::move(tangents);
    MarkRebuilt();
    return true;
}

bool Mesh::SetUVs(int channel, std::vector<Vector2> uvs)
{
    if ((channel != 0 && channel != 1) || !FitsVertices(uvs, positions.size())) return false;
    (channel == 0 ? uv0 : uv1) = std::move(uvs);
    MarkRebuilt();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors)
{
    if (!FitsVertices(colors, positions.size())) return false;
    colorList = std::move(colors);
    MarkRebuilt();
    return true;
}

bool Mesh::SetColors32(std::span<const Color32> colors)
{
    if (!colors.empty() && colors.size() != positions.size()) return false;
    colorList.clear();
    colorList.reserve(colors.size());
    for (const Color32& color : colors) colorList.push_back(rendering::ToColor(color));
    MarkRebuilt();
    return true;
}

void Mesh::FillColors(const Color& colour)
{
    colorList.assign(positions.size(), colour);
    MarkRebuilt();
}

// Raises the version first and then starts the history at it, so RewrittenSince refuses any older
// version and its caller has to take the whole mesh.
void Mesh::MarkRebuilt()
{
    MarkChanged();
    rewrites.clear();
    rewritesSince = version();
}

// Overwrites a run of vertices in place. Checks come before the first copy, so a refused write
// changes nothing. An empty span leaves its channel alone; a filled one needs exactly count
// entries and a channel the mesh already has. The box is not refitted.
bool Mesh::WriteVertices(int first, int count, const MeshVertexWrite& write)
{
    const auto fits = [count](std::size_t given, std::size_t had) {
        return given == 0 || (had != 0 && given == static_cast<std::size_t>(count));
    };
    // Written as a subtraction so that first + count cannot overflow: with 10 vertices, first 8
    // and count 3 fail because 8 > 7.
    if (first < 0 || count <= 0 || first > vertexCount() - count) return false;
    if (!fits(write.positions.size(), positions.size()) || !fits(write.normals.size(), normalList.size()) ||
        !fits(write.tangents.size(), tangentList.size()) || !fits(write.uv.size(), uv0.size()) ||
        !fits(write.colors.size(), colorList.size())) {
        return false;
    }
    const auto at = static_cast<std::ptrdiff_t>(first);
    std::copy(write.positions.begin(), write.positions.end(), positions.begin() + at);
    std::copy(write.normals.begin(), write.normals.end(), normalList.begin() + at);
    std::copy(write.tangents.begin(), write.tangents.end(), tangentList.begin() + at);
    std::copy(write.uv.begin(), write.uv.end(), uv0.begin() + at);
    std::copy(write.colors.begin(), write.colors.end(), colorList.begin() + at);
    MarkChanged();
    if (rewrites.size() == kKeptRewrites) {
        // Forgetting the rewrite of version 5 moves the start of the history to 5: a copy made at
        // 5 already contains it, while one made at 4 can no longer be patched. The version must be
        // read before the erase.
        rewritesSince = rewrites.front().version;
        rewrites.erase(rewrites.begin());
    }
    // The run is half-open: first 4 and count 3 give {4, 7}.
    rewrites.push_back({version(), {first, first + count}});
    return true;
}

// False means the history does not cover the asked version and the whole mesh must be taken. True
// with no runs means nothing changed. Runs come oldest first and may overlap, as they are not
// merged.
bool Mesh::RewrittenSince(std::uint64_t sinceVersion, std::vector<MeshVertexRange>& runs) const
{
    runs.clear();
    if (sinceVersion < rewritesSince || sinceVersion > version()) return false;
    for (const Rewrite& rewrite : rewrites) {
        if (rewrite.version > sinceVersion) runs.push_back(rewrite.run);
    }
    return true;
}

// At least one submesh remains; surviving ones keep their triangles and new ones start empty.
void Mesh::SetSubMeshCount(int count)
{
    submeshes.resize(static_cast<std::size_t>(std::max(1, count)));
    MarkRebuilt();
}

bool Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds)
{
    if (submesh < 0 || submesh >= subMeshCount() || triangles.size() % 3 != 0) return false;
    const int count = vertexCount();
    // One bad index refuses the whole list and leaves the submesh's old triangles in place.
    if (std::any_of(triangles.begin(), triangles.end(), [count](int index) { return index < 0 || index >= count; })) {
        return false;
    }
    submeshes[static_cast<std::size_t>(submesh)] = std::move(triangles);
    if (calculateBounds) RecalculateBounds();
    MarkRebuilt();
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const
{
    if (submesh < 0 || submesh >= subMeshCount()) return kNoTriangles;
    return submeshes[static_cast<std::size_t>(submesh)];
}

std::vector<int> Mesh::triangles() const
{
    std::vector<int> all;
    for (const auto& list : submeshes) all.insert(all.end(), list.begin(), list.end());
    return all;
}

// SetTriangles checks indices only when they are set, so a later SetVertices with fewer positions
// can leave some out of range.
bool Mesh::isValid() const
{
    const int count = vertexCount();
    return std::all_of(submeshes.begin(), submeshes.end(), [count](const std::vector<int>& list) {
        return std::all_of(list.begin(), list.end(), [count](int index) { return index >= 0 && index < count; });
    });
}

void Mesh::RecalculateBounds()
{
    if (positions.empty()) {
        SetBox(Bounds());
        return;
    }
    Vector3 low = positions.front();
    Vector3 high = positions.front();
    for (const Vector3& p : positions) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    Bounds fitted;
    fitted.SetMinMax(low, high);
    SetBox(fitted);
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sums(positions.size());
    const int count = vertexCount();
    for (const auto& list : submeshes) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            // Triangles left pointing past a shortened vertex list add nothing.
            if (a >= count || b >= count || c >= count) continue;
            const Vector3& pa = positions[static_cast<std::size_t>(a)];
            // Clockwise winding seen from the front in a left-handed world: (b - a) x (c - a) points out.
            const Vector3 face = Vector3::Cross(positions[static_cast<std::size_t>(b)] - pa,
                                                positions[static_cast<std::size_t>(c)] - pa);
            // The cross product is not normalised, so larger triangles weigh more: right-angled
            // legs of 2 add a vector of length 4, legs of 1 add length 1.
            for (int index : {a, b, c}) sums[static_cast<std::size_t>(index)] += face;
        }
    }
    for (Vector3& n : sums) n = n.normalized();
    normalList = std::move(sums);
    MarkRebuilt();
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    // Without the hand-over this only marks a readable mesh as rebuilt; on a mesh already handed
    // over it does nothing.
    if (!markNoLongerReadable || !readable) {
        if (readable) MarkRebuilt();
        return;
    }
    auto data = std::make_shared<Mesh>();
    data->SetName(name());
    data->positions = std::exchange(positions, {});
    data->normalList = std::exchange(normalList, {});
    data->tangentList = std::exchange(tangentList, {});
    data->uv0 = std::exchange(uv0, {});
    data->uv1 = std::exchange(uv1, {});
    data->colorList = std::exchange(colorList, {});
    data->submeshes = submeshes;
    // The lists are emptied one by one so that the submesh count survives the hand-over.
    for (auto& list : submeshes) list = {};
    data->box = box;
    data->dynamic = dynamic;
    handedOver = std::move(data);
    readable = false;
    MarkRebuilt();
}

// The pointer is borrowed: handed-over data may be freed by the next SetVertices or Clear.
const Mesh* Mesh::deviceSource() const
{
    if (readable) return this;
    return handedOver.get();
}

void Mesh::Clear(bool keepVertexLayout)
{
    positions.clear();
    for (auto& list : submeshes) list.clear();
    // keepVertexLayout preserves only the number of submeshes; the vertex channels are emptied
    // either way.
    if (!keepVertexLayout) submeshes.assign(1, {});
    normalList.clear();
    tangentList.clear();
    uv0.clear();
    uv1.clear();
    colorList.clear();
    SetBox(Bounds());
    readable = true;
    handedOver.reset();
    MarkRebuilt();
}
