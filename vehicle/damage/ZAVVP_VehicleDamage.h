// The body damage of the driven car. Impacts and scrapes released by the car visuals dent the body meshes and
// the deformable collision meshes around the contact point; hard hits crack the windows and a second one after
// the crack pause shatters them. A repair bounces the dents back over time and fades the glass back in. The
// glass effect follows the view: outside, the external windows with their own materials; inside, the interior
// window with its shared material.
//
// Glass materials take "_GlassTransparency" (0 normal, 1 invisible) and "_ShatterOpacity" (0 no cracks, 1 full).
// Speeds here are the car input's read-out (twice the m/s); the crack limits are fractions of the car's top
// speed: props 0.95, traffic 0.87, walls 0.78.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/physics.h"

class GameObject;
class IVehicleAudio;
class ZAV_CarInput;

namespace ZAVVP {

class ZAVVP_CarVisuals;

// The shape of one deformable mesh as it was at initialisation, and (body meshes only) its dented working copy
// with what its shading needs: the normals it was made with, the normals its faces give undamaged, and its
// triangles, so a dent shades as a dent.
struct VertexData {
    std::vector<Vector3> permaVerts;
    std::vector<Vector3> chachedMesh;
    std::vector<Vector3> permaNormals;
    std::vector<Vector3> permaFaceNormals;
    std::vector<std::vector<int>> triangles;
};

class ZAVVP_VehicleDamage : public Component {
public:
    float minForce = 1.0f;              // m/s below which nothing deforms
    float multiplier = 0.1f;
    float deformRadius = 1.0f;          // m
    float deformNoise = 0.1f;           // m, collision meshes only
    float maxDeform = 0.5f;             // m
    float bounceSpeed = 0.1f;           // m/s per vertex
    float bounceThreshold = 0.002f;     // m
    float minHeightForImpact = 0.3f;    // m above the base renderer
    bool autoBounce = false;
    // Body meshes that dent; the driving car object appends its default body kits' meshes on its first frame.
    std::vector<Ref<MeshFilter>> DeformMeshes;
    std::vector<Ref<GameObject>> DeformNodes;     // restored to their initial local pose on repair
    std::vector<Ref<MeshCollider>> DeformColliders;
    std::vector<Ref<Renderer>> externalGlassRenderers;
    Ref<Renderer> internalGlassRenderer;
    float crackRepairTime = 0.35f;
    float shatterCalculationActiveWait = 0.01f;
    float completeCrackDelay = 1.0f;
    std::vector<Ref<ParticleSystem>> glassFragments_VFX;
    AudioClipPtr _glassSound;
    bool canDeform = true;
    std::string glassTransparencyProperty = "_GlassTransparency";

    bool alreadyInitialized() const { return initialized; }
    // Takes the current shapes as the undamaged ones and puts the exterior glass in place.
    void Initialization();
    void Reset() { Initialization(); }
    void DoBounce();
    // One bounce-back step; true when every body mesh is restored.
    bool Repair(float deltaTime);
    void RepairCracks(float deltaTime);
    // Shows the car undamaged at once; nothing before the first initialisation.
    void RepairInstant();
    void PauseDeformation() { canDeform = false; }
    void ResumeDeformation() { canDeform = true; }
    void OnCameraChange(bool isInteriorView);
    void OnPerformanceProfileChanged();
    bool IsRepairing() const { return m_doBounce; }
    void OnCrackedGlass();

    bool isCracked() const { return _isCracked; }
    bool isCompletelyCracked() const { return _isCompletelyCracked; }
    bool isRepairingGlass() const { return _repairGlass; }
    const std::vector<std::shared_ptr<Material>>& glassMaterials() const { return _glassMaterials; }
    const std::vector<Ref<Renderer>>& glassRenderers() const { return _glassRenderers; }

    Ref<ZAVVP_CarVisuals> m_CarVisuals;
    Ref<Rigidbody> _myRigidbody;
    Ref<GameObject> baseRenderer;
    Ref<ZAV_CarInput> _carInput;
    Ref<IVehicleAudio> _vehicleAudio;
    std::vector<VertexData> m_meshData;
    std::vector<VertexData> m_colliderData;
    std::vector<Vector3> m_permaNodes;
    std::vector<Quaternion> m_permaNodeAngles;
    bool m_doBounce = false;
    float _maxSpeed = 0.0f;
    float _propsCollisionLimit = 0.0f;
    float _trafficCollisionLimit = 0.0f;
    float _wallCollisionLimit = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void FindCarParts();
    void TakeGlassSet(bool interiorView);
    void TakeSpeedLimits();
    void TakeUndamagedShapes();
    void CountDownPause(float deltaTime);
    void EvaluateContactForce();
    void DentBody(const Vector3& point, const Vector3& force);
    static void ShowWorkingCopy(Mesh& mesh, const VertexData& data);
    void DentColliders(const Vector3& point, const Vector3& force);
    void RebuildCollider(MeshCollider& collider, std::vector<Vector3> vertices);
    void RestoreNodesAndColliders();
    void StartPause(float seconds);
    void RepairShattered(float deltaTime);
    void RepairCracked(float deltaTime);
    void ResetGlass();
    void SetGlassFloat(const std::string& property, float value);
    void SetGlassRenderersEnabled(bool enabled);

    std::vector<std::shared_ptr<Material>> _glassMaterials;
    std::vector<Ref<Renderer>> _glassRenderers;
    Ref<Rigidbody> _collisionRB;
    bool initialized = false;
    bool _isInteriorView = false;
    bool _checkCollision = false;
    bool _activeWaitEnabled = false;
    bool _isCracked = false;
    bool _isCompletelyCracked = false;
    bool _repairGlass = false;
    float _currentCrackRepairTime = 0.0f;
    float _currentGlassRepairTime = 0.0f;
    float _currentGlassOpacity = 0.0f;
    float _currentLocalImpactVelocity = 0.0f;
    float _collisionVelocity = 0.0f;
    float _currentActiveWaitTime = 0.0f;
    float _currentSpeed = 0.0f;
    float _speedOnCollision = 0.0f;
};

}   // namespace ZAVVP
