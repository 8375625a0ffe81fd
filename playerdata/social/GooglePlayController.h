// The sign-in controller the manager makes: it signs the local player in to the games service and reports the
// outcome; a refusal is logged with the service's reason.
#pragma once

#include "playerdata/social/AbstractSocialController.h"

class GooglePlayController : public AbstractSocialController {
public:
    void Init() override;
    bool IsAuthenticated() const override;
    void Authenticate() override;
};
