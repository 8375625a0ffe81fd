// One loose part of a multi-part crashable: the car hitting it switches its gravity on and hands the hit to the
// prop it belongs to.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Rigidbody;
class ZAV_CrashableObject_MultipleParts;

class ZAV_CrashableObject_Part : public Component {
public:
    Ref<ZAV_CrashableObject_MultipleParts> crashable;
    Ref<Rigidbody> rb;

protected:
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};
