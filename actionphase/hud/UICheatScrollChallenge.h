// The developer list of every challenge with its completed flag and a way to set it. It writes saved records,
// so it exists only in developer builds: elsewhere it takes itself away when it first runs. Its first line is the
// pattern of the others, copied from the line's own template.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui_text.h"

class ChallengeInfo;

class UICheatChallengeScrollItem : public Component {
public:
    void UpdateInfo_ChallengeInfo(ChallengeInfo* info);
    void UpdateInfo();
    void CompleteChallenge(bool completed);

    ChallengeInfo* _challengeInfo = nullptr;
    Ref<Text> challengeNameKey;
    Ref<Text> completedKey;
};

class UICheatScrollChallenge : public Component {
public:
    std::vector<Ref<UICheatChallengeScrollItem>> items;

protected:
    void Start() override;
};
