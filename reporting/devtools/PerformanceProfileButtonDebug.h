// One button of the developer graphics-profile panel: forces its profile, or (the Auto button) hands the choice
// back to the automatic adaptation. Green marks what is in force.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Button;
class Image;
class Text;
struct Profile;

class PerformanceProfileButtonDebug : public Component {
public:
    Ref<Button> profileButton;
    Ref<Image> background;
    Ref<Text> profileName;
    const Profile* profile = nullptr;   // a row of the profile table; none for the Auto button

    void Initialize(const Profile* forcedProfile);
    void InitializeAuto();
    void OnProfileChanged();
    void SetProfileDebug();
    void SetProfileAuto();

protected:
    void OnDisable() override;

private:
    bool IsInForce() const;
};
