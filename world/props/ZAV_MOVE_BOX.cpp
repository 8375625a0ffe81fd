/*
 * Pushes a body along this object's forward axis each physics step while its squared speed is
 * below the limit: by default 70 m/s gives 4900 and is pushed, 71 gives 5041 and logs an error
 * instead.
 */
#include "world/props/ZAV_MOVE_BOX.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"

void ZAV_MOVE_BOX::FixedUpdate()
{
    Rigidbody* body = rb.get();
    if (!body) return;
    if (body->velocity().sqrMagnitude() < squareVelocityLimit) {
        body->AddForce(transform().forward() * forceIncrement);
        return;
    }
    engine().log().Error(kTooFastError);
}
