// Swaps two meshes by a volume: the inside one while the player's car is in it, the outside one otherwise.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class Renderer;

class SimpleLodTrigger : public Component {
public:
    Ref<Renderer> lod_inside;
    Ref<Renderer> lod_outside;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Show(bool inside);
};
