/*
 * Turns successive tire contact points into ribbons of quads held in fixed-size rings, where new
 * marks overwrite the oldest. AddMark stores a point and, if it continues a chain, has AddSegment
 * write one quad into the working arrays; LateUpdate later fades the oldest quads, updates the
 * bounds and uploads. Mark and segment counts keep growing until a rebuild or clear, and a
 * remainder by the ring size gives the slot. Rebuild must size the arrays before marks are added,
 * and code that changes a segment must flag it or the render mesh keeps the old data.
 */
#include "vehicle/physics/TireMarksRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "vehicle/physics/VehicleTireEffects.h"

void TireMarksRenderer::OnEnable()
{
    // Removing first keeps a single subscription; a second one would make the countdown in
    // ClearCount run twice as fast.
    VehicleTireEffects::NewMarkAdded.Remove(this, &TireMarksRenderer::ClearCount);
    VehicleTireEffects::NewMarkAdded.Add(this, &TireMarksRenderer::ClearCount);
    // Mark positions go into the vertices as world coordinates, so the object must sit at the
    // origin without rotation or the marks would be displaced.
    transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    mesh.castShadows = false;
    mesh.receiveShadows = false;
    mesh.visible = false;
    // The order matters: AddRenderer creates the render mesh, Rebuild fills the arrays and asks
    // for a whole upload, and UploadMesh then needs both. With visible still false, that upload
    // also leaves the renderer switched off until the first mark.
    AddRenderer();
    Rebuild();
    UploadMesh();
}

// Existing components and an existing mesh are reused, so enabling the object again adds no
// duplicates.
void TireMarksRenderer::AddRenderer()
{
    if (!GetComponent<MeshFilter>()) gameObject().AddComponent<MeshFilter>();
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    renderer->SetShadowCastingMode(ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetSharedMaterial(material);
    meshRenderer = renderer;
    if (!renderMesh) {
        renderMesh = std::make_shared<Mesh>();
        renderMesh->SetName(gameObject().name() + " Marks");
        renderMesh->MarkDynamic();
    }
    GetComponent<MeshFilter>()->SetSharedMesh(renderMesh);
}

// The arrays stay the working copy. After a rebuild or a clear the mesh takes them whole; after that it takes
// only the segments written since the last upload, and of the segments only recoloured only their colours, so
// the device copies just those vertices.
void TireMarksRenderer::UploadMesh()
{
    mesh.Upload();
    if (MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(mesh.visible);
    if (!renderMesh) return;
    // A differing vertex count means the mesh does not have the arrays' layout yet, so writing
    // single ranges would not be enough.
    if (wholeMeshChanged || renderMesh->vertexCount() != static_cast<int>(mesh.vertices.size())) {
        SetWholeMesh();
    } else {
        WriteChangedSegments();
    }
    renderMesh->SetBounds(mesh.bounds);
    wholeMeshChanged = false;
    // Flags are dropped only after the mesh has taken the data; every segment then counts as up to
    // date.
    std::fill(segmentChange.begin(), segmentChange.end(), SegmentChange::None);
}

// The only place where texture coordinates and triangles reach the mesh. They change in Rebuild
// alone, which sets wholeMeshChanged, so the partial writes can leave them out.
void TireMarksRenderer::SetWholeMesh()
{
    renderMesh->SetVertices(mesh.vertices);
    renderMesh->SetNormals(mesh.normals);
    renderMesh->SetTangents(mesh.tangents);
    renderMesh->SetUVs(0, mesh.uv);
    renderMesh->SetColors(std::vector<Color>(mesh.colors.begin(), mesh.colors.end()));
    renderMesh->SetTriangles(mesh.triangles, 0, false);
}

// Each run of neighbouring segments of one kind of change goes to the mesh as one write of its vertices.
void TireMarksRenderer::WriteChangedSegments()
{
    const int slots = static_cast<int>(segmentChange.size());
    // For flags None, Moved, Moved, Recoloured this makes two writes: segments 1 to 2 with
    // positions, then segment 3 with colours only. The end index is exclusive.
    for (int first = 0; first < slots;) {
        const SegmentChange change = segmentChange[static_cast<std::size_t>(first)];
        int end = first + 1;
        while (end < slots && segmentChange[static_cast<std::size_t>(end)] == change) ++end;
        if (change != SegmentChange::None) WriteSegments(first, end, change == SegmentChange::Moved);
        first = end;
    }
}

void TireMarksRenderer::WriteSegments(int first, int end, bool moved)
{
    // Each segment owns four consecutive vertices: first 3 and end 5 give vertex 12 and a count of
    // 8.
    const auto from = static_cast<std::size_t>(4 * first);
    const auto count = static_cast<std::size_t>(4 * (end - first));
    const auto colors = std::span<const Vector4>(mesh.colors).subspan(from, count);
    const std::vector<Color> colours(colors.begin(), colors.end());
    MeshVertexWrite write{.colors = colours};
    if (moved) {
        write.positions = std::span<const Vector3>(mesh.vertices).subspan(from, count);
        write.normals = std::span<const Vector3>(mesh.normals).subspan(from, count);
        write.tangents = std::span<const Vector4>(mesh.tangents).subspan(from, count);
    }
    renderMesh->WriteVertices(static_cast<int>(from), static_cast<int>(count), write);
}

// Only the subscription ends here. The arrays stay as they are, but the next OnEnable rebuilds
// them, so marks do not survive being disabled and enabled again.
void TireMarksRenderer::OnDisable()
{
    VehicleTireEffects::NewMarkAdded.Remove(this, &TireMarksRenderer::ClearCount);
}

// Sizes every array from maxMarks and forgets all marks. It leaves mesh.visible alone and uploads
// nothing, so callers follow it with UploadMesh or Clear.
void TireMarksRenderer::Rebuild()
{
    // The lower bound keeps the ring sizes above zero, which the remainders by maxMarks and
    // m_markArraySize depend on.
    maxMarks = std::max(maxMarks, 10);
    // There are twice as many mark slots as segment slots, because a chain of n marks has n - 1
    // segments and a lone mark has none.
    m_markArraySize = 2 * maxMarks;
    m_markPoints.assign(static_cast<std::size_t>(m_markArraySize), MarkPoint{});
    segmentOfMark.assign(static_cast<std::size_t>(m_markArraySize), -1);
    m_segmentArraySize = maxMarks;
    const auto vertexCount = static_cast<std::size_t>(4 * maxMarks);
    mesh.vertices.assign(vertexCount, Vector3::zero());
    mesh.normals.assign(vertexCount, Vector3::zero());
    mesh.tangents.assign(vertexCount, Vector4::zero());
    // Alpha 0 keeps quads invisible until a segment is written into them.
    mesh.colors.assign(vertexCount, Vector4(1, 1, 1, 0));
    mesh.uv.resize(vertexCount);
    mesh.triangles.resize(static_cast<std::size_t>(6 * maxMarks));
    for (int i = 0; i < maxMarks; ++i) {
        const auto v = static_cast<std::size_t>(4 * i);
        mesh.uv[v] = Vector2(0.0f, textureOffsetY);
        mesh.uv[v + 1] = Vector2(1.0f, textureOffsetY);
        mesh.uv[v + 2] = Vector2(0.0f, 1.0f - textureOffsetY);
        mesh.uv[v + 3] = Vector2(1.0f, 1.0f - textureOffsetY);
        const auto t = static_cast<std::size_t>(6 * i);
        const int base = 4 * i;
        // Vertices run start left, start right, end left, end right, as AddSegment writes them.
        // The two triangles share the edge between start right and end left.
        const int order[6] = {base, base + 2, base + 1, base + 1, base + 2, base + 3};
        std::copy(std::begin(order), std::end(order), mesh.triangles.begin() + static_cast<std::ptrdiff_t>(t));
    }
    m_values.assign(static_cast<std::size_t>(maxMarks), Vector2::zero());
    segmentChange.assign(static_cast<std::size_t>(maxMarks), SegmentChange::None);
    wholeMeshChanged = true;
    // The division rounds up, so a last block that is only partly filled still gets its own box.
    blockBounds.assign(static_cast<std::size_t>((maxMarks + kBoundsBlock - 1) / kBoundsBlock), BlockBounds{});
    // Squared once here for AddMark's distance test; a changed minDistance has no effect until the
    // next Rebuild.
    minDistancePow = minDistance * minDistance;
    m_markCount = 0;
    m_segmentCount = 0;
    last_segmentIndex = -1;
    marksToClear = MAX_MARKS_TO_CLEAR;
    m_biasCtx = CommonTools::BiasLerpContext{};
}

// Returns the index to pass as lastIndex for the next mark of the same chain, or -1 when nothing
// was stored, which breaks the chain. The index is a running count, not a slot.
int TireMarksRenderer::AddMark(const Vector3& pos, const Vector3& normal, float pressureRatio, float skidRatio, float width,
                               int lastIndex)
{
    // Restarted before any early return, so even a dropped mark postpones the automatic clear.
    marksToClear = MAX_MARKS_TO_CLEAR;
    // The first marks after creation and after a profile change are dropped.
    if (resetProfile < 10) {
        ++resetProfile;
        return -1;
    }
    if (!isActiveAndEnabled() || m_markArraySize == 0) return -1;
    // A pressureBoost of 0 gives bias 0.5, which leaves the ratio unchanged; larger boosts lift
    // the lower pressures towards 1.
    const float pressure = CommonTools::BiasedLerp(pressureRatio, pressureBoost * 0.5f + 0.5f, m_biasCtx);
    float markIntensity = 1.0f;
    if (mode == Mode::PressureAndSkid) markIntensity = pressure * skidRatio;
    if (mode == Mode::PressureOnly) markIntensity = pressure;
    markIntensity = std::min(markIntensity, 1.0f);
    if (markIntensity <= 0.0f) return -1;

    const Vector3 point = pos + normal * groundOffset;
    const bool chained = InRing(lastIndex);
    if (chained) {
        const MarkPoint& previous = m_markPoints[static_cast<std::size_t>(lastIndex % m_markArraySize)];
        // Too close to the previous mark: returning its index keeps the chain, and the distance
        // goes on growing from that stored point until it is long enough for a segment.
        if ((point - previous.pos).sqrMagnitude() < minDistancePow) return lastIndex;
    }
    const int index = m_markCount;
    const int slot = index % m_markArraySize;
    MarkPoint& mark = m_markPoints[static_cast<std::size_t>(slot)];
    mark = MarkPoint{};
    mark.pos = point;
    mark.normal = normal;
    mark.intensity = markIntensity;
    mark.lastIndex = chained ? lastIndex : -1;
    // The slot may have belonged to an older mark, whose segment must not be taken for this one's.
    segmentOfMark[static_cast<std::size_t>(slot)] = -1;
    if (chained) {
        const int previousSlot = lastIndex % m_markArraySize;
        MarkPoint& previous = m_markPoints[static_cast<std::size_t>(previousSlot)];
        // Lies across the direction of travel: moving along (0, 0, 1) on a normal of (0, 1, 0)
        // gives (-1, 0, 0), so posl is on the -x side. With width 0.2 and widthIncrement 0.5, each
        // edge is 0.15 from the centre.
        const Vector3 tangent = Vector3::Cross(point - previous.pos, normal).normalized();
        const float half = (width + widthIncrement * width) * 0.5f;
        mark.tangent = Vector4(tangent.x, tangent.y, tangent.z, 1.0f);
        mark.posl = point + tangent * half;
        mark.posr = point - tangent * half;
        // The first mark of a chain had no direction when it was stored, so it gets its edges now
        // from the direction to the second.
        if (previous.lastIndex == -1) {
            previous.tangent = mark.tangent;
            previous.posl = previous.pos + tangent * half;
            previous.posr = previous.pos - tangent * half;
        }
        AddSegment(previousSlot, slot);
    }
    ++m_markCount;
    if (!mesh.visible) {
        mesh.visible = true;
        if (MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(true);
    }
    return index;
}

// Joins the previous mark's edges to the new one's. The new end stays transparent until the chain goes on,
// then the segment before takes the mark's intensity at that end.
void TireMarksRenderer::AddSegment(int previousSlot, int newSlot)
{
    const MarkPoint& previous = m_markPoints[static_cast<std::size_t>(previousSlot)];
    const MarkPoint& mark = m_markPoints[static_cast<std::size_t>(newSlot)];
    const int before = segmentOfMark[static_cast<std::size_t>(previousSlot)];
    // Recolours the earlier segment only while its slot still holds it. With maxMarks 10 and 12
    // segments written, segment 2 is still in slot 2, but slot 1 already holds segment 11.
    if (before >= 0 && m_segmentCount - before <= maxMarks) {
        const int beforeSlot = before % maxMarks;
        m_values[static_cast<std::size_t>(beforeSlot)].y = previous.intensity;
        WriteSegmentColors(beforeSlot, m_values[static_cast<std::size_t>(beforeSlot)].x, previous.intensity);
    }
    const int segmentSlot = m_segmentCount % maxMarks;
    const auto v = static_cast<std::size_t>(4 * segmentSlot);
    mesh.vertices[v] = previous.posl;
    mesh.vertices[v + 1] = previous.posr;
    mesh.vertices[v + 2] = mark.posl;
    mesh.vertices[v + 3] = mark.posr;
    mesh.normals[v] = mesh.normals[v + 1] = previous.normal;
    mesh.normals[v + 2] = mesh.normals[v + 3] = mark.normal;
    mesh.tangents[v] = mesh.tangents[v + 1] = previous.tangent;
    mesh.tangents[v + 2] = mesh.tangents[v + 3] = mark.tangent;
    m_values[static_cast<std::size_t>(segmentSlot)] = Vector2(previous.intensity, 0.0f);
    WriteSegmentColors(segmentSlot, previous.intensity, 0.0f);
    segmentOfMark[static_cast<std::size_t>(newSlot)] = m_segmentCount;
    blockBounds[static_cast<std::size_t>(segmentSlot / kBoundsBlock)].changed = true;
    // Set after WriteSegmentColors, which would flag a fresh slot as merely recoloured and leave
    // its new positions out of the upload.
    segmentChange[static_cast<std::size_t>(segmentSlot)] = SegmentChange::Moved;
    last_segmentIndex = segmentSlot;
    last_m_values = m_values[static_cast<std::size_t>(segmentSlot)];
    ++m_segmentCount;
    m_segmentsUpdated = true;
}

void TireMarksRenderer::WriteSegmentColors(int segmentSlot, float startAlpha, float endAlpha)
{
    SegmentChange& change = segmentChange[static_cast<std::size_t>(segmentSlot)];
    // A Moved flag must survive, since that kind of write carries the colours as well as the
    // positions.
    if (change == SegmentChange::None) change = SegmentChange::Recoloured;
    const auto v = static_cast<std::size_t>(4 * segmentSlot);
    mesh.colors[v] = mesh.colors[v + 1] = Vector4(1, 1, 1, startAlpha);
    mesh.colors[v + 2] = mesh.colors[v + 3] = Vector4(1, 1, 1, endAlpha);
}

// Works only after a new segment, so a car that leaves no marks costs no upload.
void TireMarksRenderer::LateUpdate()
{
    if (!mesh.visible || !m_segmentsUpdated) return;
    m_segmentsUpdated = false;
    // The oldest slots fade in, oldest first (a ring that is not full counts its empty slots as the oldest).
    // The other slots keep the colours their segments were written with.
    const int fading = static_cast<int>(std::floor(fadeOutRange * static_cast<float>(maxMarks)));
    for (int k = 0; fading >= 1 && k < fading; ++k) {
        const int slot = (m_segmentCount + k) % maxMarks;
        const Vector2 ends = m_values[static_cast<std::size_t>(slot)];
        const float f = static_cast<float>(fading);
        // Scales the stored intensities rather than the current colours, so repeated frames do not
        // darken the fade further. With 5 fading slots, k = 1 scales its ends by 0.2 and 0.4, and
        // k = 2 starts at 0.4, so neighbours in a chain meet without a step.
        WriteSegmentColors(slot, ends.x * static_cast<float>(k) / f, ends.y * static_cast<float>(k + 1) / f);
    }
    RecalculateUsedBounds();
    UploadMesh();
}

// The box of the used vertices: the blocks written since they were last measured are measured again, then
// the blocks' boxes are joined in order, which gives the box a walk over every used vertex would.
void TireMarksRenderer::RecalculateUsedBounds()
{
    // Unused slots hold zero vertices and must stay out, or the box would stretch to the world
    // origin.
    const int usedSlots = std::min(m_segmentCount, maxMarks);
    if (usedSlots == 0) return;
    Vector3 low, high;
    for (std::size_t b = 0; b * kBoundsBlock < static_cast<std::size_t>(usedSlots); ++b) {
        BlockBounds& block = blockBounds[b];
        const int first = static_cast<int>(b) * kBoundsBlock;
        const int used = std::min(kBoundsBlock, usedSlots - first);
        // A changed count of used slots also forces a new measurement, because the box then covers
        // a different range of vertices.
        if (block.changed || block.usedSlots != used) {
            const auto begin = static_cast<std::size_t>(4 * first);
            const auto end = static_cast<std::size_t>(4 * (first + used));
            block.low = block.high = mesh.vertices[begin];
            for (std::size_t i = begin + 1; i < end; ++i) {
                block.low = Vector3::Min(block.low, mesh.vertices[i]);
                block.high = Vector3::Max(block.high, mesh.vertices[i]);
            }
            block.usedSlots = used;
            block.changed = false;
        }
        low = b == 0 ? block.low : Vector3::Min(low, block.low);
        high = b == 0 ? block.high : Vector3::Max(high, block.high);
    }
    mesh.bounds.SetMinMax(low, high);
}

void TireMarksRenderer::MarkAllBlocksChanged()
{
    for (BlockBounds& block : blockBounds) block.changed = true;
}

// Counts down on each NewMarkAdded while AddMark refills the counter, so marks are cleared once
// this renderer has gone unused for MAX_MARKS_TO_CLEAR events. The count then runs below zero, so
// the clear is not repeated until a refill.
void TireMarksRenderer::ClearCount()
{
    --marksToClear;
    if (marksToClear == 0) Clear();
}

void TireMarksRenderer::Clear()
{
    if (!isActiveAndEnabled()) return;
    m_markCount = 0;
    m_segmentCount = 0;
    // With all corners at one point the quads have no area, so nothing is drawn even though the
    // colours are kept.
    std::fill(mesh.vertices.begin(), mesh.vertices.end(), Vector3::zero());
    std::fill(m_values.begin(), m_values.end(), Vector2::zero());
    std::fill(segmentOfMark.begin(), segmentOfMark.end(), -1);
    MarkAllBlocksChanged();
    wholeMeshChanged = true;
    mesh.visible = false;
    UploadMesh();
}

void TireMarksRenderer::UpdateValues(int newMaxMarks, float newMinDistance)
{
    maxMarks = newMaxMarks;
    minDistance = newMinDistance;
    MAX_MARKS_TO_CLEAR = 4 * maxMarks;
    marksToClear = MAX_MARKS_TO_CLEAR;
    resetProfile = 0;
    Rebuild();
    // Hides the old marks and uploads the resized mesh. On a disabled component it returns at
    // once, and OnEnable does both later.
    Clear();
}
