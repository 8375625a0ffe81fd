// The one holder of a scene's world-space billboards: their sprite parts under "Sprites", their text parts under
// "Texts", so that each kind is drawn together. A root read before it exists is made under the holder at the
// world origin.
#pragma once

#include "platform/component.h"

class Canvas3DHolder : public Component {
public:
    Transform& EntryPoints() { return Root(_EntryPoints, "EntryPoints"); }
    Transform& Sprites() { return Root(_Sprites, "Sprites"); }
    Transform& Texts() { return Root(_Texts, "Texts"); }

private:
    Transform& Root(Ref<GameObject>& root, const char* name);

    Ref<GameObject> _EntryPoints, _Sprites, _Texts;
};
