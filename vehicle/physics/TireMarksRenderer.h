// Skid marks of one surface kind as a ring of quads in a dynamic mesh. Wheels of every car add marks to chains
// (each mark names the one before it); the ring overwrites the oldest marks, the oldest part of the ring
// fades out, and the whole renderer clears itself once enough marks were laid elsewhere (the mark budget).
// The marks are worked on in their own arrays (DynamicMeshData); each upload writes what changed of them into
// a dynamic mesh on the object's mesh renderer, whose device copy then takes only those vertices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "vehicle/physics/CommonTools.h"
#include "vehicle/physics/DynamicMeshData.h"

class Material;
class Mesh;
class MeshRenderer;

struct MarkPoint {
    Vector3 pos;
    Vector3 normal;
    Vector4 tangent;
    Vector3 posl;   // left edge
    Vector3 posr;   // right edge
    float intensity = 0.0f;
    int lastIndex = -1;   // the previous mark of the chain, -1 when this one starts it
};

class TireMarksRenderer : public Component {
public:
    enum class Mode { PressureAndSkid = 0, PressureOnly = 1, AlwaysLeaveMark = 2 };

    Mode mode = Mode::PressureAndSkid;
    float pressureBoost = 0.0f;
    int maxMarks = 1024;
    float minDistance = 0.1f;
    float groundOffset = 0.02f;
    float textureOffsetY = 0.05f;
    float widthIncrement = 0.0f;
    float fadeOutRange = 0.5f;
    std::shared_ptr<Material> material;

    // Working state.
    int m_markCount = 0;
    int m_markArraySize = 0;
    std::vector<MarkPoint> m_markPoints;
    CommonTools::BiasLerpContext m_biasCtx;
    bool m_segmentsUpdated = false;
    int m_segmentCount = 0;
    int m_segmentArraySize = 0;
    DynamicMeshData mesh;            // the mesh, its arrays, and its renderer's shown flag
    std::vector<Vector2> m_values;   // per segment: alpha of its two ends
    int last_segmentIndex = -1;
    Vector2 last_m_values;
    int MAX_MARKS_TO_CLEAR = 0;      // 0 until UpdateValues sets it: no budget
    int marksToClear = 0;
    int resetProfile = 0;
    float minDistancePow = 0.0f;
    Ref<MeshRenderer> meshRenderer;

    // Index of the mark that now ends the chain, or -1.
    int AddMark(const Vector3& pos, const Vector3& normal, float pressureRatio, float skidRatio, float width,
                int lastIndex);
    void Clear();
    // From the tire-marks quality module when the graphics profile changes.
    void UpdateValues(int newMaxMarks, float newMinDistance);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Rebuild();
    void AddRenderer();
    // Hands what changed of the arrays to the renderer's mesh and shows or hides it.
    void UploadMesh();
    void SetWholeMesh();
    void WriteChangedSegments();
    void WriteSegments(int first, int end, bool moved);
    void ClearCount();
    void AddSegment(int previousSlot, int newSlot);
    void WriteSegmentColors(int segmentSlot, float startAlpha, float endAlpha);
    void RecalculateUsedBounds();   // over the slots written so far
    bool InRing(int markIndex) const { return markIndex >= 0 && markIndex < m_markCount && m_markCount - markIndex <= m_markArraySize; }
    void MarkAllBlocksChanged();

    std::vector<int> segmentOfMark;   // global number of the segment that ends at each mark slot, or -1
    // The bounds of the used slots are kept per block of kBoundsBlock segment slots, so a frame that writes a
    // few segments measures those blocks again rather than the whole ring.
    static constexpr int kBoundsBlock = 32;
    struct BlockBounds {
        Vector3 low;
        Vector3 high;
        int usedSlots = 0;    // of the block, when it was measured
        bool changed = true;
    };
    std::vector<BlockBounds> blockBounds;
    // What each segment slot had written since the last upload: its place (all its vertex lists) or its colours.
    enum class SegmentChange : std::uint8_t { None, Recoloured, Moved };
    std::vector<SegmentChange> segmentChange;
    bool wholeMeshChanged = true;   // rebuilt or cleared since the last upload
    std::shared_ptr<Mesh> renderMesh;
};
