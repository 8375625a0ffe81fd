// The push messages' debug panel of a developer build: shown, with the token and one line per event, only while
// the Notifications debug feature is on.
#include "StartupFixture.h"
#include "content/setup/NotificationsDebugPanel.h"
#include "frame/FirebaseCloudMessaging.h"
#include "frame/ManagerDebug.h"
#include "platform/push.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

namespace {
// The texts of the panel's shown lines, in the order they came.
std::vector<std::string> ShownLines(const FirebaseCloudMessaging& messaging)
{
    // `debugNotification` serves only to find the container, which is its parent. The loop then
    // walks all the children in order and skips the inactive ones, so a hidden line does not count
    // as shown.
    std::vector<std::string> texts;
    const Transform& lines = *messaging.debugNotification->transform().parent();
    for (int i = 0; i < lines.childCount(); ++i) {
        const GameObject& line = lines.GetChild(i)->gameObject();
        if (!line.activeSelf()) continue;
        if (const Text* text = line.GetComponentInChildren<Text>()) texts.push_back(text->text());
    }
    return texts;
}
}  // namespace

TEST_F(StartupFixture, TheNotificationsDebugPanelShowsTheTokenAndTheMessagesOnlyWithItsFeature)
{
    // The round without the feature runs first, and each round switches all features off at its
    // end, so neither affects the other.
    for (const bool featureOn : {false, true}) {
        SCOPED_TRACE(featureOn ? "feature on" : "feature off");
        if (featureOn) ManagerDebug::ActiveDebugModuleRuntime(DebugFeatures::Notifications);
        PushMessaging push;
        FirebaseCloudMessaging::platform = &push;
        GameObject& object = engine().CreateGameObject("FirebaseCloudMessaging");
        AddFirebaseCloudMessaging(object);
        FirebaseCloudMessaging& messaging = *object.GetComponent<FirebaseCloudMessaging>();
        // These three are used without further checks below, so the test stops here if one is
        // missing.
        ASSERT_TRUE(messaging.debugPanel && messaging.debugNotification && messaging.textBox);
        push.DeliverToken("tok-1");   // registered before the service started
        messaging.Initialize(nullptr);
        // The title "Hi" is not part of the expected line: only the sender, the body and the pairs
        // are shown.
        push.DeliverMessage({"someone", PushNotification{"Hi", "Body"}, {{"k", "v"}}});
        game->frames(1);
        EXPECT_EQ(messaging.debugPanel->activeSelf(), featureOn);
        EXPECT_EQ(engine().log().Contains("Received Registration Token: tok-1"), featureOn);
        // The token box follows the feature as well; with it off, the text stays empty although
        // the token was delivered.
        EXPECT_EQ(messaging.textBox->text(), featureOn ? "tok-1" : "");
        const std::vector<std::string> expected =
            featureOn ? std::vector<std::string>{"Received Registration Token: tok-1",
                                                 "Received a new message from: someone\nMessage: Body\nk: v"}
                      : std::vector<std::string>{};
        EXPECT_EQ(ShownLines(messaging), expected);
        // `push` belongs to this round, so the messaging object that uses it is destroyed first.
        // The frame completes that, and only then is the pointer cleared.
        engine().Destroy(object);
        game->frames(1);
        FirebaseCloudMessaging::platform = nullptr;
        ManagerDebug::DisableAllDebugModuleRuntime();
    }
}
