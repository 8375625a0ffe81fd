// The component of the developer scene "MainConsumer": with a signed-in games account it starts the purchase
// store on the QA catalogue, consumes every purchase the store still holds (granting nothing), and 1.5 s of real
// time after the start deletes the save files, the old-version store and the preferences and loads
// "ReloadScene". Without an account it says so and changes nothing.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

class Text;
struct PurchaseResult;

class IAPManager : public Component {
public:
    static constexpr const char* kSceneName = "MainConsumer";
    static constexpr float kWipeDelaySeconds = 1.5f;

    Ref<Text> feedbackText;
    bool initialized = false;

protected:
    void Start() override;

private:
    void OnSignIn(bool success);
    void OnInitialized(bool ready);
    void OnPurchase(const PurchaseResult& result);
    void SetFeedback(const char* text);
    Routine WipeAndReload();
};
