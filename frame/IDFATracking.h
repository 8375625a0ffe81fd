// The step of the tracking flow that asks the platform: on its first frame it sends the request and waits for
// the answer, which it stores (as its number) under "IosIDFAPopupShown" in the plain preference store.
#pragma once

#include <functional>

#include "frame/AppTrackingTransparency.h"
#include "platform/component.h"

namespace ZUNO::Idfa {

class IDFATracking : public Component {
public:
    std::function<void()> OnAnswered;
    bool _isUserAcceptedIDFA = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnAuthorizationRequestDone(AppTrackingTransparency::AuthorizationStatus status);
};

}  // namespace ZUNO::Idfa
