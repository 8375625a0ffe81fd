// A developer panel's component: its buttons upload the cloud copy now, take the cloud copy, or delete it. It
// exists in developer builds only; a release build never registers the type.
#pragma once

#include "platform/component.h"

class CloudTest : public Component {
public:
    void SaveButton();
    void LoadButton() {}   // reading happens at sign-in only
    void ResolveConflictWithCloudButton();
    void DeleteCloud();
};
