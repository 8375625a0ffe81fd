/*
 * Joins two calls that may come in either order, the pre-show step and Setup: the second to arrive
 * lets the opening continue, while Setup also starts the closing timer.
 */
#include "ui/navigation/UIToastMessage.h"

#include "ui/navigation/NavText.h"
#include "ui/navigation/UINavigationManager.h"

void UIToastMessage::ConfigurePreShow(PopUpCallback callback)
{
    if (setUpFirst) {
        setUpFirst = false;
        NavPopUp::ConfigurePreShow(std::move(callback));
        return;
    }
    preshowCallback = std::move(callback);
}

void UIToastMessage::Setup(const std::string& key, float seconds)
{
    timeToDissapear = seconds;
    if (lbMessage) lbMessage->SetText(NavLocalizedText(key));
    if (preshowCallback) {
        // The stored callback is emptied before it is used, so a second Setup cannot answer the
        // same opening twice.
        PopUpCallback answer = std::move(preshowCallback);
        preshowCallback = nullptr;
        NavPopUp::ConfigurePreShow(std::move(answer));
    } else {
        setUpFirst = true;
    }
    StartRoutine(CloseAfter(seconds));
}

Routine UIToastMessage::CloseAfter(float seconds)
{
    co_await WaitForSecondsRealtime{seconds};
    // If the canvas went off during the wait, Back would act on something else.
    if (!canvas || !canvas->enabled()) co_return;
    if (UINavigationManager* manager = Manager()) manager->Back();
}
