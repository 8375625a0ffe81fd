// Prepares a car for the interior camera view while enabled (it sits on the interior camera's object, so it is
// switched with the view): the outside windows hide, the body stops casting shadows into the cockpit, the
// interior window follows the graphics profile's building-details switch, and the body is shown undamaged and
// kept from denting. Disabling undoes all of it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/renderer.h"

class CarStatus_ActionPhase;
class GameObject;
namespace ZAVVP {
class ZAVVP_VehicleDamage;
}

class ZAV_InteriorReferences : public Component {
public:
    Ref<GameObject> interiorCarGlass;
    Ref<CarStatus_ActionPhase> carStatusActionPhase;
    Ref<ZAVVP::ZAVVP_VehicleDamage> vehicleDamage;

    void OnPerformanceProfileChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowExternalGlass(bool visible);
    void SetBodyShadows(ShadowCastingMode mode);
};
