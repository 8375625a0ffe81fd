/*
 * Sets a starting state in which the environment objects are on and the UI objects off, and can
 * destroy both groups. An object in both lists starts off, because the UI loop runs second.
 */
#include "actionphase/driving/ZAV_DisableOnUI.h"

#include "platform/engine.h"

void ZAV_DisableOnUI::Awake()
{
    for (const Ref<GameObject>& object : enviroObjects) {
        if (object) object->SetActive(true);
    }
    for (const Ref<GameObject>& object : uiObjects) {
        if (object) object->SetActive(false);
    }
}

void ZAV_DisableOnUI::RemoveAllElements()
{
    for (std::vector<Ref<GameObject>>* list : {&enviroObjects, &uiObjects}) {
        for (const Ref<GameObject>& object : *list) {
            if (object) engine().Destroy(*object);
        }
    }
}
