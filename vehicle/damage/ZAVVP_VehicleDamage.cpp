#include "vehicle/damage/ZAVVP_VehicleDamage.h"

#include "platform/mesh.h"

namespace ZAVVP {

void ZAVVP_VehicleDamage::Start()
{
    Initialization();
}

void ZAVVP_VehicleDamage::Initialization()
{
    m_meshData.clear();
    for (const Ref<MeshFilter>& filter : DeformMeshes) {
        VertexData data;
        if (filter && filter->sharedMesh()) data.permaVerts = filter->sharedMesh()->vertices();
        data.chachedMesh = data.permaVerts;
        m_meshData.push_back(std::move(data));
    }
    initialized = true;
}

}   // namespace ZAVVP
