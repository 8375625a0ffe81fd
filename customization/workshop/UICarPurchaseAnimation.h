// The collection animation of the car-unlocked page: its panel hidden until the page's entry shows, then its
// sequence plays; the label of unlocked cars is there for the sequence's steps.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_text.h"

class GameObject;
class HorizontalLayoutGroup;
class ZavSequence;

class UICarPurchaseAnimation : public Component {
public:
    void Prepare();
    void LaunchAnimations();
    void UpdateCurrentCarsLabel();

    Ref<ZavSequence> collectionSequence;
    Ref<GameObject> screenPanel, collectionPanel, photoImage;
    Ref<Text> currentCarsLabel;
    Ref<HorizontalLayoutGroup> textLayout;
};
