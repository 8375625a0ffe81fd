// The home screen's garage card: the owned cars over the free-roam cars, a badge while a car waits to be
// claimed and another while there is new content.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

class Text;

class UIGarageCard : public Component {
public:
    static constexpr const char* kCounterKey = "str_home_garage_cars_counter";
    void Setup();

    Ref<Text> lbCars;
    Ref<GameObject> warningLabel;
    Ref<GameObject> newContentAlert;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNewItemDiscovered();
};
