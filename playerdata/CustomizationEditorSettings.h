// The colours of the customization inspector's tabs in the authoring tools; the running game does not read them.
#pragma once

#include "platform/color.h"

struct CustomizationEditorSettings {
    Color bodyTabBGColor = Color::white();
    Color wheelTabBGColor = Color::white();
    Color caliperTabBGColor = Color::white();
    Color glassWindowTintTabBGColor = Color::white();
    Color tireSmokeTabBGColor = Color::white();
    Color neonTabBGColor = Color::white();
    Color skinTabGBColor = Color::white();
};
