// A darkness volume: objects with a darkness component fade to its brightness inside it (HD profiles only).
#pragma once

#include "platform/component.h"

class ZAV_DarknesMeshTrigger : public Component {
public:
    static constexpr int kFirstHdProfile = 2;

    float dark_light_Value = 1.0f;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static bool ProfileAllows();
};
