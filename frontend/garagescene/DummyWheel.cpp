/*
 * Puts the wheel and caliper meshes where the wheel collider stands, shifted and tilted by the
 * car's saved skin. The skin is looked up on each reposition, from car id to saved record to
 * preset database, so a changed skin shows the next time the wheel is placed.
 */
#include "frontend/garagescene/DummyWheel.h"

#include <string>

#include "customization/model/PresetDatabase.h"
#include "platform/game_object.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/car/CarStatus.h"

const Customization::SkinPreset* DummyWheel::GetSkinID(const CarStatus* car)
{
    ManagerCarInfo* catalogue = car ? ManagerCarInfo::instance() : nullptr;
    const CarInfo* info = catalogue ? catalogue->GetCarInfoByCarID(car->carID) : nullptr;
    const CarInfo_DAO* record = info ? info->carPersistentData : nullptr;
    if (!record || record->skinID().empty()) return nullptr;
    const Customization::SkinPresetSO* entry = Customization::PresetDatabase::presetDatabase().GetSkinByID(record->skinID());
    // Points into the database entry; the preset is not copied.
    return entry ? &entry->skin : nullptr;
}

void DummyWheel::RepositionWheel(const CarStatus* car)
{
    WheelCollider* collider = wheelCollider.get();
    Transform* visuals = wheelVisuals ? &wheelVisuals->transform() : nullptr;
    if (!collider || !visuals || !updateWheels) return;
    collider->steerAngle = steerAngle;
    collider->GetWorldPose(worldWheelPosition, worldWheelRotation);
    if (const Customization::SkinPreset* preset = GetSkinID(car)) {
        const Customization::WheelsTransformPreset* skin = &preset->wheelsTransformPreset;
        const std::string& name = collider->gameObject().name();
        float offset = 0.0f;
        float angle = 0.0f;
        // F is tested first, so a name with both letters counts as front. A name with neither
        // keeps offset and angle at zero.
        if (name.find('F') != std::string::npos) {
            offset = skin->frontWheelsOffset;
            angle = skin->frontWheelsAngle;
        } else if (name.find('R') != std::string::npos) {
            offset = skin->rearWheelsOffset;
            angle = skin->rearWheelsAngle;
        }
        // An offset of 0.05 moves a wheel at local x 0.7 by +0.05 along its own right axis, and
        // one at x -0.7 by -0.05.
        const float side = collider->transform().localPosition().x >= 0.0f ? 1.0f : -1.0f;
        worldWheelPosition = worldWheelPosition + (worldWheelRotation * Vector3::right()) * (offset * side);
        worldWheelRotation = worldWheelRotation * Quaternion::AngleAxis(angle * side, Vector3::forward());
    }
    visuals->SetPositionAndRotation(worldWheelPosition, worldWheelRotation);
    if (GameObject* caliper = wheelCalliperVisuals.get()) {
        caliper->transform().SetPositionAndRotation(worldWheelPosition, worldWheelRotation);
    }
}

void DummyWheel::ResetWheelAngle()
{
    // Must be off, or the next RepositionWheel would overwrite the straightened angles with the
    // collider's pose.
    updateWheels = false;
    for (GameObject* mesh : {wheelVisuals.get(), wheelCalliperVisuals.get()}) {
        if (!mesh) continue;
        const Vector3 euler = mesh->transform().localEulerAngles();
        mesh->transform().SetLocalEulerAngles({euler.x, 0.0f, euler.z});
    }
}
