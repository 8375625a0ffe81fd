/*
 * Turns contacts reported by the physics and by the car visuals into dents and broken glass, and
 * brings both back over time. A collision only records speeds, the body hit and a pause; the frame
 * step then reads the visuals' impact or scrape velocity, judges the glass and moves the vertices.
 * Initialization has to store the undamaged shapes first, because dents and repairs work from
 * them, index by index beside the public lists. While the dents bounce back, the frame step
 * handles no new contact. The crack flags hold the glass state, which is painted on whichever
 * renderers the current view uses.
 */
#include "vehicle/damage/ZAVVP_VehicleDamage.h"

#include "frame/audio/IVehicleAudio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/MeshDent.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/visuals/VehicleExtraFX.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"

namespace ZAVVP {

namespace {

constexpr const char* kShatterOpacity = "_ShatterOpacity";
constexpr float kMovingBodySqrSpeed = 3.0f;   // squared m/s: above it the other body is moving traffic
constexpr float kPropsLimit = 0.95f;
constexpr float kTrafficLimit = 0.87f;
constexpr float kWallsLimit = 0.78f;

}   // namespace

// ---- life ----

void ZAVVP_VehicleDamage::OnEnable()
{
    FindCarParts();
    if (CarStatus_ActionPhase* car = GetComponent<CarStatus_ActionPhase>()) {
        car->OnQualityMaterialChanged.Add(this, &ZAVVP_VehicleDamage::OnPerformanceProfileChanged);
    }
}

// Takes back the subscription made in OnEnable, so a disabled component does not react to quality
// changes.
void ZAVVP_VehicleDamage::OnDisable()
{
    if (CarStatus_ActionPhase* car = GetComponent<CarStatus_ActionPhase>()) {
        car->OnQualityMaterialChanged.Remove(this, &ZAVVP_VehicleDamage::OnPerformanceProfileChanged);
    }
}

// Runs when the component is enabled and again at Start. If the car status or the input is
// missing, baseRenderer or _vehicleAudio keeps its former value.
void ZAVVP_VehicleDamage::FindCarParts()
{
    m_CarVisuals = GetComponent<ZAVVP_CarVisuals>();
    _myRigidbody = GetComponent<Rigidbody>();
    if (const CarStatus_ActionPhase* car = GetComponent<CarStatus_ActionPhase>()) {
        baseRenderer = car->references.baseRendererContainer;
    }
    _carInput = GetComponentInParent<ZAV_CarInput>();
    if (const ZAV_CarInput* input = _carInput.get()) _vehicleAudio = input->GetComponentInChildren<IVehicleAudio>();
}

void ZAVVP_VehicleDamage::Start()
{
    // Parts added to the car after this component were not there yet when it was enabled.
    FindCarParts();
    Initialization();
}

void ZAVVP_VehicleDamage::Initialization()
{
    TakeGlassSet(false);
    for (const auto& material : _glassMaterials) {
        material->SetFloat(glassTransparencyProperty, 0.0f);
        material->SetFloat(kShatterOpacity, 0.0f);
    }
    SetGlassRenderersEnabled(true);
    TakeSpeedLimits();
    TakeUndamagedShapes();
    // RepairInstant does nothing until this is set, because before that there are no stored shapes
    // to go back to.
    initialized = true;
}

void ZAVVP_VehicleDamage::TakeSpeedLimits()
{
    const CarStatus* car = GetComponent<CarStatus>();
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    // Without a car status, a catalogue or a matching entry, the top speed of a default CarInfo is
    // used.
    const CarInfo* info = car && catalogue ? catalogue->GetCarInfoByCarID(car->carID) : nullptr;
    _maxSpeed = info ? info->topSpeed_MS : CarInfo{}.topSpeed_MS;
    // For a top speed of 100 the limits are 95 for props, 87 for traffic and 78 for walls, so a
    // wall breaks glass at the lowest speed.
    _propsCollisionLimit = _maxSpeed * kPropsLimit;
    _trafficCollisionLimit = _maxSpeed * kTrafficLimit;
    _wallCollisionLimit = _maxSpeed * kWallsLimit;
}

// Stores one entry per list slot, even for an empty reference or a filter without a mesh, so that
// an index means the same part in both lists. The shape a mesh has at this moment becomes the one
// repairs return to, so a call on a dented car makes those dents permanent. Parts appended to the
// lists later are passed over by the dent and repair loops until this runs again.
void ZAVVP_VehicleDamage::TakeUndamagedShapes()
{
    m_meshData.clear();
    for (const Ref<MeshFilter>& filter : DeformMeshes) {
        VertexData data;
        if (MeshFilter* meshFilter = filter.get(); meshFilter && meshFilter->mesh()) {
            const Mesh& mesh = *meshFilter->mesh();
            data.permaVerts = mesh.vertices();
            data.permaNormals = mesh.normals();
            for (int i = 0; i < mesh.subMeshCount(); ++i) data.triangles.push_back(mesh.GetTriangles(i));
            data.permaFaceNormals = MeshDent::FaceNormals(data.permaVerts, data.triangles);
        }
        // The working copy starts out undamaged. Colliders get none, because DentColliders starts
        // from the collider's current mesh.
        data.chachedMesh = data.permaVerts;
        m_meshData.push_back(std::move(data));
    }
    m_colliderData.clear();
    for (const Ref<MeshCollider>& collider : DeformColliders) {
        VertexData data;
        if (collider && collider->sharedMesh()) data.permaVerts = collider->sharedMesh()->vertices;
        m_colliderData.push_back(std::move(data));
    }
    m_permaNodes.clear();
    m_permaNodeAngles.clear();
    for (const Ref<GameObject>& node : DeformNodes) {
        m_permaNodes.push_back(node ? node->transform().localPosition() : Vector3::zero());
        m_permaNodeAngles.push_back(node ? node->transform().localRotation() : Quaternion::identity());
    }
}

// ---- contacts ----

void ZAVVP_VehicleDamage::OnCollisionEnter(const Collision& collision)
{
    // With autoBounce a hit starts the repair itself. _repairGlass may be set here while the
    // windows are intact; RepairCracks then clears it in the next frame step.
    if (autoBounce && !m_doBounce) {
        m_doBounce = true;
        _repairGlass = true;
    }
    // Shattered glass has nothing left to break, and contacts during a pause are dropped so that
    // one crash with several contacts is recorded once.
    if (_isCompletelyCracked || _activeWaitEnabled) return;
    // This is the speed read in an earlier frame step, so normally the one from before the impact
    // slowed the car.
    _speedOnCollision = _currentSpeed;
    const Vector3 ownVelocity = _myRigidbody ? _myRigidbody->velocity() : Vector3::zero();
    // Left squared to match kMovingBodySqrSpeed: 2 m/s gives 4 and counts as moving, 1.5 m/s gives
    // 2.25 and does not.
    _collisionVelocity = (collision.relativeVelocity + ownVelocity).sqrMagnitude();
    _collisionRB = collision.rigidbody;
    float limit = _wallCollisionLimit;
    if (collision.rigidbody) {
        // A moving body is judged in the frame step against the traffic limit.
        if (_collisionVelocity >= kMovingBodySqrSpeed) {
            StartPause(shatterCalculationActiveWait);
            return;
        }
        limit = _propsCollisionLimit;
    }
    // This is only a request. EvaluateContactForce acts on it once the visuals report a contact
    // high enough on the body.
    if (_speedOnCollision > limit) _checkCollision = true;
    StartPause(shatterCalculationActiveWait);
}

// Overwrites the time left of a running pause, so the long delay after a crack replaces the short
// wait after a collision.
void ZAVVP_VehicleDamage::StartPause(float seconds)
{
    _activeWaitEnabled = true;
    _currentActiveWaitTime = seconds;
}

// ---- each frame ----

void ZAVVP_VehicleDamage::Update()
{
    const Time& time = engine().time();
    // Both repairs run on unscaled time and keep their pace when game time is slowed, while the
    // contact pause below counts in game time.
    if (_repairGlass) RepairCracks(time.unscaledDeltaTime());
    if (m_doBounce) {
        Repair(time.unscaledDeltaTime());
        // The speed reading, the countdown and new dents all wait until the body is restored; a
        // running pause keeps its remaining time.
        return;
    }
    const ZAVVP_CarVisuals* visuals = m_CarVisuals.get();
    // EvaluateContactForce dereferences the visuals without a check and relies on this return.
    if (!visuals) return;
    _currentLocalImpactVelocity = visuals->localImpactVelocity.sqrMagnitude();
    if (!_isCompletelyCracked && _carInput) _currentSpeed = _carInput->Get_CurrentSpeed();
    // The countdown comes first so that a traffic hit whose wait ends in this frame is still
    // judged in it. At 60 frames per second the default wait of 0.01 s is over after one frame.
    CountDownPause(time.deltaTime());
    EvaluateContactForce();
}

void ZAVVP_VehicleDamage::CountDownPause(float deltaTime)
{
    if (!_activeWaitEnabled) return;
    _currentActiveWaitTime -= deltaTime;
    if (_currentActiveWaitTime > 0.0f) return;
    _activeWaitEnabled = false;
    _currentActiveWaitTime = shatterCalculationActiveWait;
}

// Uses the impact velocity if it exceeds minForce, else the scrape velocity, else does nothing.
// Both are given in car space and turned into world space, and an impact weighs twenty times as
// much as a scrape. With multiplier 0.1, an impact at 10 m/s gives a force of 10 * 0.02 = 0.2 and
// a scrape at the same speed 10 * 0.001 = 0.01.
void ZAVVP_VehicleDamage::EvaluateContactForce()
{
    const ZAVVP_CarVisuals& visuals = *m_CarVisuals;
    const Transform& car = transform();
    const float minSqr = minForce * minForce;
    Vector3 force;
    if (_currentLocalImpactVelocity > minSqr) {
        force = car.TransformDirection(visuals.localImpactVelocity) * (multiplier * 0.2f);
    } else if (visuals.localDragVelocityDiscrete.sqrMagnitude() > minSqr) {
        force = car.TransformDirection(visuals.localDragVelocityDiscrete) * (multiplier * 0.01f);
    } else {
        return;
    }
    const Vector3 point = car.TransformPoint(visuals.localImpactPosition);
    const GameObject* base = baseRenderer.get();
    // Without a base renderer the height is measured from the car's own origin.
    const float height = base ? base->transform().InverseTransformPoint(point).y : car.InverseTransformPoint(point).y;
    // A lower contact, say at 0.2 m with the default of 0.3, spares the windows and the body and
    // leaves the recorded collision for a later contact. The collision meshes dent at any height.
    if (height >= minHeightForImpact) {
        if (!_isCompletelyCracked && !_repairGlass) {
            // A traffic hit has to wait for the pause to run out, whereas _checkCollision was
            // already decided at the contact and takes effect during the pause too.
            const bool trafficHit = _collisionRB && !_activeWaitEnabled && _collisionVelocity > kMovingBodySqrSpeed &&
                                    _speedOnCollision > _trafficCollisionLimit;
            if (_checkCollision || trafficHit) OnCrackedGlass();
        }
        // The record is used up even if the glass did not crack, so an old collision is not judged
        // again at the next contact.
        _collisionRB.reset();
        _checkCollision = false;
        if (canDeform) DentBody(point, force);
    }
    if (canDeform) DentColliders(point, force);
}

// ---- denting ----

void ZAVVP_VehicleDamage::DentBody(const Vector3& point, const Vector3& force)
{
    const DentSettings settings{deformRadius, maxDeform, 0.0f};
    for (std::size_t i = 0; i < DeformMeshes.size() && i < m_meshData.size(); ++i) {
        MeshFilter* filter = DeformMeshes[i].get();
        const std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
        if (!mesh) continue;
        const Transform& at = filter->transform();
        VertexData& data = m_meshData[i];
        // Point and force are converted for each mesh, because vertices are stored in the mesh's
        // own space. The dent goes into the working copy and so adds to earlier ones, with the
        // undamaged vertices passed along as the reference.
        MeshDent::Dent(data.chachedMesh, data.permaVerts, at.InverseTransformPoint(point),
                       at.InverseTransformDirection(force), settings);
        ShowWorkingCopy(*mesh, data);
    }
}

// The mesh takes the working copy, with normals turned as its faces turned; a mesh made without normals keeps
// none.
void ZAVVP_VehicleDamage::ShowWorkingCopy(Mesh& mesh, const VertexData& data)
{
    mesh.SetVertices(data.chachedMesh);
    // With the old bounds, vertices pushed outside them could vanish when the renderer culls the
    // mesh.
    mesh.RecalculateBounds();
    if (data.permaNormals.size() != data.chachedMesh.size()) return;
    mesh.SetNormals(MeshDent::DentedNormals(data.permaNormals, data.permaFaceNormals,
                                            MeshDent::FaceNormals(data.chachedMesh, data.triangles)));
}

// Starts from a copy of the collider's current vertices, which already hold the earlier dents, so
// dents add up here without a stored working copy.
void ZAVVP_VehicleDamage::DentColliders(const Vector3& point, const Vector3& force)
{
    if (DeformColliders.empty()) return;
    const DentSettings settings{deformRadius, maxDeform, deformNoise};
    Rigidbody* body = _myRigidbody.get();
    // Read before the rebuild and written back after it, because new collider shapes can make the
    // physics move the centre of mass and so change how the car handles.
    const Vector3 centerOfMass = body ? body->centerOfMass() : Vector3::zero();
    for (std::size_t i = 0; i < DeformColliders.size() && i < m_colliderData.size(); ++i) {
        MeshCollider* collider = DeformColliders[i].get();
        if (!collider || !collider->sharedMesh()) continue;
        std::vector<Vector3> vertices = collider->sharedMesh()->vertices;
        const Transform& at = collider->transform();
        MeshDent::Dent(vertices, m_colliderData[i].permaVerts, at.InverseTransformPoint(point),
                       at.InverseTransformDirection(force), settings, &engine().random());
        RebuildCollider(*collider, std::move(vertices));
    }
    if (body) body->SetCenterOfMass(centerOfMass);
}

// Builds a new mesh instead of editing the shared one, which others may still hold. The triangles
// carry over, so the vertices must keep their order, and the collider must already have a mesh;
// both callers check that.
void ZAVVP_VehicleDamage::RebuildCollider(MeshCollider& collider, std::vector<Vector3> vertices)
{
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = collider.sharedMesh()->triangles;
    collider.SetSharedMesh(std::move(mesh));
}

// ---- repair ----

void ZAVVP_VehicleDamage::DoBounce()
{
    m_doBounce = true;
    // A glass repair is requested only if there are cracks to mend.
    if (_isCracked && !_repairGlass) _repairGlass = true;
}

// Moves each working copy one step towards the undamaged vertices. At the default 0.1 m/s a step
// of 0.02 s allows 0.002 m, so a dent of 0.1 m takes about a second. Nodes and colliders do not
// move gradually: they snap back together once the last mesh is done, or on the first call if
// there are no meshes.
bool ZAVVP_VehicleDamage::Repair(float deltaTime)
{
    bool allRestored = true;
    for (std::size_t i = 0; i < DeformMeshes.size() && i < m_meshData.size(); ++i) {
        MeshFilter* filter = DeformMeshes[i].get();
        const std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
        if (!mesh) continue;
        VertexData& data = m_meshData[i];
        if (!MeshDent::BounceBack(data.chachedMesh, data.permaVerts, bounceSpeed * deltaTime, bounceThreshold)) {
            allRestored = false;
        }
        ShowWorkingCopy(*mesh, data);
    }
    if (!allRestored) return false;
    m_doBounce = false;
    RestoreNodesAndColliders();
    return true;
}

// Works on the body only and also ends a running bounce; the glass repair has its own flags and
// timers.
void ZAVVP_VehicleDamage::RepairInstant()
{
    if (!initialized) return;
    for (std::size_t i = 0; i < DeformMeshes.size() && i < m_meshData.size(); ++i) {
        MeshFilter* filter = DeformMeshes[i].get();
        const std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
        if (!mesh) continue;
        // The working copy goes back too: otherwise the next dent would bring every earlier one back.
        m_meshData[i].chachedMesh = m_meshData[i].permaVerts;
        ShowWorkingCopy(*mesh, m_meshData[i]);
    }
    RestoreNodesAndColliders();
    m_doBounce = false;
}

void ZAVVP_VehicleDamage::RestoreNodesAndColliders()
{
    for (std::size_t i = 0; i < DeformNodes.size() && i < m_permaNodes.size(); ++i) {
        if (GameObject* node = DeformNodes[i].get()) {
            node->transform().SetLocalPosition(m_permaNodes[i]);
            node->transform().SetLocalRotation(m_permaNodeAngles[i]);
        }
    }
    Rigidbody* body = _myRigidbody.get();
    // Kept across the rebuild for the same reason as in DentColliders.
    const Vector3 centerOfMass = body ? body->centerOfMass() : Vector3::zero();
    for (std::size_t i = 0; i < DeformColliders.size() && i < m_colliderData.size(); ++i) {
        MeshCollider* collider = DeformColliders[i].get();
        if (collider && collider->sharedMesh()) RebuildCollider(*collider, m_colliderData[i].permaVerts);
    }
    if (body && !DeformColliders.empty()) body->SetCenterOfMass(centerOfMass);
}

// ---- glass ----

void ZAVVP_VehicleDamage::OnCrackedGlass()
{
    _checkCollision = false;
    // The first call shows the cracks in full and starts the longer pause. OnCollisionEnter drops
    // contacts until it ends, so the crash that cracked the windows does not shatter them as well.
    if (!_isCracked) {
        _isCracked = true;
        SetGlassFloat(kShatterOpacity, 1.0f);
        StartPause(completeCrackDelay);
        return;
    }
    // A second call shatters the glass: its renderers are switched off, and the sound and
    // fragments play in its place.
    _isCompletelyCracked = true;
    SetGlassFloat(glassTransparencyProperty, 0.0f);
    SetGlassRenderersEnabled(false);
    VehicleExtraFX::PlayExtraFX(_vehicleAudio.get(), _glassSound);
    for (const Ref<ParticleSystem>& fragments : glassFragments_VFX) {
        if (fragments) fragments->Play(true);
    }
}

// Shattered is tested first because _isCracked is still set in that state.
void ZAVVP_VehicleDamage::RepairCracks(float deltaTime)
{
    if (_isCompletelyCracked) {
        RepairShattered(deltaTime);
    } else if (_isCracked) {
        RepairCracked(deltaTime);
    } else {
        _repairGlass = false;
    }
}

// Runs two overlapping fades. With crackRepairTime at 0.35 the glass turns from invisible to solid
// in 0.35 s. Once it is 45 percent there, after about 0.16 s, the cracks start to fade from 0.8 to
// 0 over 0.7 s. The renderers are switched on first because shattering turned them off.
void ZAVVP_VehicleDamage::RepairShattered(float deltaTime)
{
    SetGlassRenderersEnabled(true);
    if (_currentGlassRepairTime < crackRepairTime) {
        _currentGlassRepairTime += deltaTime;
        _currentGlassOpacity = Mathf::Clamp01(_currentGlassRepairTime / crackRepairTime);
        SetGlassFloat(glassTransparencyProperty, 1.0f - _currentGlassOpacity);
    }
    if (_currentGlassOpacity < 0.45f) return;
    const float span = 2.0f * crackRepairTime;
    if (_currentCrackRepairTime < span) {
        _currentCrackRepairTime += deltaTime;
        SetGlassFloat(kShatterOpacity, 0.8f * (1.0f - Mathf::Clamp01(_currentCrackRepairTime / span)));
        return;
    }
    // Timers left at their end values would make the next repair skip its fades.
    _currentGlassRepairTime = 0.0f;
    _currentCrackRepairTime = 0.0f;
    ResetGlass();
}

// Fades the cracks from 1 to 0 over crackRepairTime; the reset follows in the step after the fade
// has ended.
void ZAVVP_VehicleDamage::RepairCracked(float deltaTime)
{
    if (_currentCrackRepairTime < crackRepairTime) {
        _currentCrackRepairTime += deltaTime;
        SetGlassFloat(kShatterOpacity, 1.0f - Mathf::Clamp01(_currentCrackRepairTime / crackRepairTime));
        return;
    }
    _currentCrackRepairTime = 0.0f;
    ResetGlass();
}

// Clearing _repairGlass ends the repair in Update and lets EvaluateContactForce crack the windows
// again. The fade timers are left to the callers.
void ZAVVP_VehicleDamage::ResetGlass()
{
    _isCracked = false;
    _isCompletelyCracked = false;
    _repairGlass = false;
    SetGlassRenderersEnabled(true);
    SetGlassFloat(kShatterOpacity, 0.0f);
    SetGlassFloat(glassTransparencyProperty, 0.0f);
}

void ZAVVP_VehicleDamage::OnCameraChange(bool isInteriorView)
{
    _isInteriorView = isInteriorView;
    OnPerformanceProfileChanged();
}

// The new set of renderers and materials may not show the present damage, so the state is applied
// again from the flags. A repair under way is completed at once instead of being carried over.
void ZAVVP_VehicleDamage::OnPerformanceProfileChanged()
{
    TakeGlassSet(_isInteriorView);
    if (_repairGlass) {
        _currentGlassRepairTime = 0.0f;
        _currentCrackRepairTime = 0.0f;
        ResetGlass();
        return;
    }
    if (!_isCracked) {
        ResetGlass();
        return;
    }
    SetGlassFloat(kShatterOpacity, 1.0f);
    if (_isCompletelyCracked) {
        SetGlassFloat(glassTransparencyProperty, 1.0f);
        SetGlassRenderersEnabled(false);
    }
}

// The lists are emptied first, so without an interior window the set stays empty and later glass
// changes have no effect.
void ZAVVP_VehicleDamage::TakeGlassSet(bool interiorView)
{
    _glassRenderers.clear();
    _glassMaterials.clear();
    if (interiorView) {
        Renderer* interior = internalGlassRenderer.get();
        if (!interior) return;
        _glassRenderers.emplace_back(interior);
        if (auto shared = interior->sharedMaterial()) _glassMaterials.push_back(std::move(shared));
        return;
    }
    for (const Ref<Renderer>& glass : externalGlassRenderers) {
        Renderer* renderer = glass.get();
        if (!renderer) continue;
        _glassRenderers.push_back(glass);
        if (auto own = renderer->material()) _glassMaterials.push_back(std::move(own));
    }
}

void ZAVVP_VehicleDamage::SetGlassFloat(const std::string& property, float value)
{
    for (const auto& material : _glassMaterials) {
        if (material) material->SetFloat(property, value);
    }
}

void ZAVVP_VehicleDamage::SetGlassRenderersEnabled(bool enabled)
{
    for (const Ref<Renderer>& glass : _glassRenderers) {
        if (Renderer* renderer = glass.get()) renderer->SetEnabled(enabled);
    }
}

}   // namespace ZAVVP
