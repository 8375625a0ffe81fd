// A developer scene component: buttons that open the cloud conflict popup and the purchase-failed popup on
// demand. It exists in developer builds only; a release build never registers the type. The two buttons are
// wired to their popups once the navigation manager and those popups exist.
#pragma once

#include "platform/component.h"

class SER_TriggerCloudPopups : public Component {};
