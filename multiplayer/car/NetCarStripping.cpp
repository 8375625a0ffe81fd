/*
 * Takes the single-player parts off a car copy: where a part sits on a child object that whole
 * object goes, where it sits on the car itself only the component does. Colliders are sorted
 * first, because the search starts at the vehicle controller's object. The car status then
 * supplies the references to cameras, lights and projectors, and the controller is destroyed last.
 * A car that lacks one of these parts is passed over without an error.
 */
#include "multiplayer/car/NetCarStripping.h"

#include "actionphase/driving/ZAV_DisableOnUI.h"
#include "frame/audio/IVehicleAudio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/physics_joint.h"
#include "platform/transform.h"
#include "vehicle/audio/ZAVVehicleAudio.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/input/ZAV_InteriorReferences.h"
#include "vehicle/physics/RigidbodyPause.h"
#include "vehicle/physics/VehicleTireEffects.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"
#include "vehicle/visuals/ZAV_CarShadow.h"
#include "world/props/ZAV_Crashable_PlayerCar_VFX.h"

namespace {
// Skips an empty reference, so the status may leave some of its parts unset.
void NetCarStrippingDestroyObject(Engine& engine, const Ref<GameObject>& object)
{
    if (object) engine.Destroy(*object);
}

// The objects that hold a part; on the car's own object only the part goes, never the car.
template <class T>
void NetCarStrippingDestroyObjectsOf(Engine& engine, GameObject& car)
{
    for (T* part : car.GetComponentsInChildren<T>(true)) {
        if (&part->gameObject() == &car) engine.Destroy(*part);
        else engine.Destroy(part->gameObject());
    }
}

// Looks at the car's own object only and never destroys an object, unlike the helper above.
template <class T>
void NetCarStrippingDestroyComponent(Engine& engine, GameObject& car)
{
    if (T* part = car.GetComponent<T>()) engine.Destroy(*part);
}
}  // namespace

void NetCarStripping::DestroySinglePlayerStuff(Engine& engine, GameObject& car)
{
    // Emptied while the component still exists; the component itself is destroyed further down.
    if (ZAV_DisableOnUI* disableOnUI = car.GetComponent<ZAV_DisableOnUI>()) disableOnUI->RemoveAllElements();
    Tarmic::ZAV_VehicleControllerCustom* controller = car.GetComponentInChildren<Tarmic::ZAV_VehicleControllerCustom>(true);
    if (controller) {
        // A collider on layer 12 goes, together with its object unless that object is the car. One
        // on layer 15 is hung directly under the controller's object, so that it no longer depends
        // on a parent that the steps below may destroy. Colliders on other layers stay where they
        // are.
        for (Collider* collider : controller->gameObject().GetComponentsInChildren<Collider>(true)) {
            const int layer = collider->gameObject().layer();
            if (layer == kDroppedColliderLayer && &collider->gameObject() == &car) engine.Destroy(*collider);
            else if (layer == kDroppedColliderLayer) engine.Destroy(collider->gameObject());
            else if (layer == kCarBodyLayer && &collider->gameObject() != &controller->gameObject())
                collider->transform().SetParent(&controller->transform());
        }
    }
    // The status may be missing, so each later use checks it.
    CarStatus_ActionPhase* status = car.GetComponent<CarStatus_ActionPhase>();
    if (status) {
        for (const CamerasConfiguration& camera : status->GameplayCameras) NetCarStrippingDestroyObject(engine, camera.cameraRef);
    }
    NetCarStrippingDestroyObjectsOf<Tarmic::ZAVVehicleAudio>(engine, car);
    if (status) {
        for (const Ref<GameObject>* part : {&status->frontLights, &status->cameraTarget, &status->light_zav_projector,
                                            &status->shadow_zav_projector, &status->light_projector, &status->shadow_projector})
            NetCarStrippingDestroyObject(engine, *part);
    }
    NetCarStrippingDestroyObjectsOf<ConfigurableJoint>(engine, car);
    NetCarStrippingDestroyObjectsOf<ZAV_InteriorReferences>(engine, car);
    NetCarStrippingDestroyObjectsOf<VehicleCameraValues>(engine, car);
    NetCarStrippingDestroyComponent<IVehicleAudio>(engine, car);
    NetCarStrippingDestroyComponent<VehicleTireEffects>(engine, car);
    NetCarStrippingDestroyComponent<ZAVVP::ZAVVP_CarVisuals>(engine, car);
    NetCarStrippingDestroyComponent<Tarmic::RigidbodyPause>(engine, car);
    NetCarStrippingDestroyComponent<ZAVVP::ZAVVP_VehicleDamage>(engine, car);
    NetCarStrippingDestroyComponent<ZAV_CarInput_Quillons>(engine, car);
    NetCarStrippingDestroyComponent<ZAV_CarShadow>(engine, car);
    NetCarStrippingDestroyComponent<ZAV_DisableOnUI>(engine, car);
    if (status) status->SetEnabled(false);
    NetCarStrippingDestroyObjectsOf<ZAV_Crashable_PlayerCar_VFX>(engine, car);
    NetCarStrippingDestroyObjectsOf<Car_PropSphereDetection>(engine, car);
    if (ZAV_CarShadow* shadow = car.GetComponentInChildren<ZAV_CarShadow>(true)) engine.Destroy(*shadow);
    // Only the component goes. Its object must stay, since the body colliders were hung under it
    // above.
    if (controller) engine.Destroy(*controller);
}
