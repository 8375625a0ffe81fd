// A projector drawn by the world's shaders rather than by the engine: it publishes its projection (times its
// world-to-local matrix), its texture and its attenuation as global shader values. Slot A throws the car's
// shadow ("_ProjTex_Shadow", "ProjMatrix_A", attenuation x), slot B an extra light ("_ProjTex_Light_B",
// "ProjMatrix_B", attenuation y and intensity z), slot C nothing. Each slot belongs to the projector of that
// slot created last; when it is given up, the next one of the slot to step takes it over.
#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"
#include "platform/texture.h"

class ShaderGlobals;

class ZAV_Projector : public Component {
public:
    enum class ProjectorIndex { Projector_A_Ortho = 0, Projector_B_Persp = 1, Projector_C_Persp = 2 };

    ProjectorIndex projector = ProjectorIndex::Projector_A_Ortho;
    float fov = 60.0f;
    float aspect = 1.0f;
    bool orthographic = true;
    float orthoSize = 5.0f;
    float distance = 0.9f;          // the shaders receive 1 - distance
    float light_intensity = 1.0f;   // slot B
    std::shared_ptr<Texture> proj_Tex;
    float far = 1000.0f;
    float near = 0.3f;
    float upsideDownFar = 1.0f;     // far distance when the projector's up axis points straight up
    float origFar = 1000.0f;
    Matrix4x4 projectionMatrix = Matrix4x4::identity();
    Matrix4x4 m = Matrix4x4::identity();

    static inline Ref<ZAV_Projector> shadow_instance;
    static inline Ref<ZAV_Projector> lightB_instance;
    static inline Vector4 ProjAttenuation;
    static void ResetForNewRun()
    {
        shadow_instance.reset();
        lightB_instance.reset();
        ProjAttenuation = Vector4{};
    }
    TORVANE_RUN_WIDE_STATE(ZAV_Projector);

    void Init();
    void SetNeonTintShadow(Color tintColor, float exposure);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Step();
    bool SlotIsEmpty() const;
    void Register();
    void SetTint(Color tintColor, float exposure);
    ShaderGlobals* Globals() const;
};
