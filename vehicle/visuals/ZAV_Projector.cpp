/*
 * Feeds a projector's matrix, texture and attenuation to the shader globals. Init builds the
 * projection and publishes what rarely changes; Step, run on enable and on each Update, publishes
 * the matrix that follows the object. The static references record who holds slot A or B: Awake
 * takes the slot, OnDestroy gives it up, and OnDisable just resets the globals, leaving the slot
 * held.
 */
#include "vehicle/visuals/ZAV_Projector.h"

#include "platform/game_object.h"
#include "platform/rendering.h"
#include "vehicle/car/CarStatus.h"

namespace {

constexpr const char* kShadowTexture = "_ProjTex_Shadow";
constexpr const char* kLightTexture = "_ProjTex_Light_B";
constexpr const char* kShadowMatrix = "ProjMatrix_A";
constexpr const char* kLightMatrix = "ProjMatrix_B";
constexpr const char* kAttenuation = "ProjAttenuation";
constexpr const char* kTintShadow = "_Tint_ProjTex_Shadow";
constexpr const char* kTintExposure = "_Tint_Exposure";

}   // namespace

ShaderGlobals* ZAV_Projector::Globals() const
{
    RenderWorld* world = RenderWorld::Of(engine());
    return world ? &world->shaderGlobals() : nullptr;
}

void ZAV_Projector::Awake()
{
    Register();
}

void ZAV_Projector::Register()
{
    if (projector == ProjectorIndex::Projector_A_Ortho) shadow_instance = this;
    if (projector == ProjectorIndex::Projector_B_Persp) lightB_instance = this;
}

bool ZAV_Projector::SlotIsEmpty() const
{
    if (projector == ProjectorIndex::Projector_A_Ortho) return !shadow_instance;
    if (projector == ProjectorIndex::Projector_B_Persp) return !lightB_instance;
    // Slot C has no holder, so it reports as taken; otherwise Step would run Init every frame.
    return false;
}

void ZAV_Projector::OnEnable()
{
    // Init goes first because Step multiplies by the projection it builds. Stepping at once
    // replaces the identity matrix a previous disable left, without waiting for the next Update.
    Init();
    Step();
}

void ZAV_Projector::Init()
{
    ShaderGlobals* globals = Globals();
    if (projector == ProjectorIndex::Projector_A_Ortho) {
        if (globals) globals->SetGlobalTexture(kShadowTexture, proj_Tex);
        // An orthoSize of 5 and an aspect of 1 give a box from -10 to 10 both ways.
        const float halfWidth = 2.0f * orthoSize * aspect;
        projectionMatrix = Matrix4x4::Ortho(-halfWidth, halfWidth, -2.0f * orthoSize, 2.0f * orthoSize, near, far);
        ProjAttenuation.x = 1.0f - distance;
    } else {
        if (projector == ProjectorIndex::Projector_B_Persp && globals) globals->SetGlobalTexture(kLightTexture, proj_Tex);
        projectionMatrix = Matrix4x4::Perspective(fov, 2.0f * aspect, near, far);
        if (projector == ProjectorIndex::Projector_B_Persp) {
            ProjAttenuation.y = 1.0f - distance;
            ProjAttenuation.z = light_intensity;
        }
    }
    // The vector is shared by both slots: each fills only its own components and then publishes
    // the whole, which keeps the other slot's values.
    if (globals) globals->SetGlobalVector(kAttenuation, ProjAttenuation);
    origFar = far;
}

void ZAV_Projector::Update()
{
    Step();
}

void ZAV_Projector::Step()
{
    if (SlotIsEmpty()) {
        Register();
        Init();
    }
    // World points go into the projector's local space first, then through the projection. Only
    // the object's movement is picked up here; a new fov, aspect or orthoSize needs another Init.
    m = projectionMatrix * transform().worldToLocalMatrix();
    if (ShaderGlobals* globals = Globals()) {
        // Property ids last for the process, so each matrix's id is looked up once, where it was first needed.
        if (projector == ProjectorIndex::Projector_A_Ortho) {
            static const int shadowMatrix = PropertyToID(kShadowMatrix);
            globals->SetGlobalMatrix(shadowMatrix, m);
        }
        if (projector == ProjectorIndex::Projector_B_Persp) {
            static const int lightMatrix = PropertyToID(kLightMatrix);
            globals->SetGlobalMatrix(lightMatrix, m);
        }
    }
    // Pointing up, the projector reaches only upsideDownFar: it must not throw the car's shadow onto a roof.
    far = origFar + (upsideDownFar - origFar) * Mathf::Clamp01(transform().up().y * 0.5f + 0.5f);
}

void ZAV_Projector::OnDisable()
{
    ShaderGlobals* globals = Globals();
    if (!globals) return;
    RenderWorld& world = *RenderWorld::Of(engine());
    if (projector == ProjectorIndex::Projector_A_Ortho) {
        // The globals outlive this object; without the reset, shaders would go on reading its last
        // texture and matrix.
        globals->SetGlobalTexture(kShadowTexture, world.whiteTexture());
        globals->SetGlobalMatrix(kShadowMatrix, Matrix4x4::identity());
    }
    if (projector == ProjectorIndex::Projector_B_Persp) {
        globals->SetGlobalTexture(kLightTexture, world.blackTexture());
        globals->SetGlobalMatrix(kLightMatrix, Matrix4x4::identity());
    }
}

void ZAV_Projector::OnDestroy()
{
    const CarStatus* car = GetComponentInParent<CarStatus>();
    if (car && !car->isOwner) return;
    // The comparison protects a newer holder: when a replacement has woken before this one goes,
    // the slot stays with the replacement.
    if (shadow_instance == this) shadow_instance.reset();
    if (lightB_instance == this) lightB_instance.reset();
    // Only the tint goes back: publishing this projector's texture again would leave its shadow drawn through
    // the identity matrix the disable left, around the world's origin.
    SetTint(Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
}

void ZAV_Projector::SetNeonTintShadow(Color tintColor, float exposure)
{
    SetTint(tintColor, exposure);
    ShaderGlobals* globals = Globals();
    if (globals && projector == ProjectorIndex::Projector_A_Ortho) globals->SetGlobalTexture(kShadowTexture, proj_Tex);
}

void ZAV_Projector::SetTint(Color tintColor, float exposure)
{
    ShaderGlobals* globals = Globals();
    // Without a render world the tint is dropped, not stored, so it has to be set again later.
    if (!globals) return;
    globals->SetGlobalColor(kTintShadow, tintColor);
    globals->SetGlobalFloat(kTintExposure, exposure);
}
