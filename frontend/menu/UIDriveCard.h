// The home screen's drive card: the completed challenges over all challenges.
#pragma once

#include "platform/component.h"

class Text;

class UIDriveCard : public Component {
public:
    static constexpr const char* kCounterKey = "str_home_challenges_counter";
    void Setup();

    Ref<Text> lbChallenges;
};
