// The body-damage component of the driven car, as far as the car object and the car input reach it today:
// the list of body meshes that dent, the initialisation that takes their undamaged shapes, the repair request
// and the inside/outside view for the glass. Denting, cracking and the bounce-back come with the damage work;
// until then a repair has nothing to restore.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"

namespace ZAVVP {

// The shape of one deformable mesh as it was at initialisation.
struct VertexData {
    std::vector<Vector3> permaVerts;
    std::vector<Vector3> chachedMesh;
};

class ZAVVP_VehicleDamage : public Component {
public:
    // Body meshes that dent; the driving car object appends its default body kits' meshes on its first frame.
    std::vector<Ref<MeshFilter>> DeformMeshes;

    bool alreadyInitialized() const { return initialized; }
    // Takes the current shapes of DeformMeshes as the undamaged ones.
    void Initialization();
    // Runs the initialisation again, so meshes added since become undamaged shapes too.
    void Reset() { Initialization(); }
    // Starts a repair. With no dents or cracks yet there is nothing to bounce back.
    void DoBounce() {}
    // Called by the car object as it prepares the interior (true) or exterior view.
    void OnCameraChange(bool isInteriorView) { _isInteriorView = isInteriorView; }

    std::vector<VertexData> m_meshData;

protected:
    void Start() override;

private:
    bool initialized = false;
    bool _isInteriorView = false;
};

}   // namespace ZAVVP
