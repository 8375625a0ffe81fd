// One block of the store's scrolled row (currency packs, car packs, the video-gift chain, or any other kind):
// the store initialises and animates its blocks in list order when it shows and closes them when it hides.
#pragma once

#include "platform/component.h"

class ShopContentBlock : public Component {
public:
    virtual void AnimateBlock(bool) {}
    virtual void Init() {}
    virtual void OnClose() {}
};
