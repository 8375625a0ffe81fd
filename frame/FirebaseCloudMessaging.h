// Push messages for the game: it collects the data pairs of the messages it receives and, once the post-consent
// services are up, acts on the one key it knows, "free_car", whose value names a car the player then receives as
// ready to claim in the garage. Only a message from the game's own sender (`senderId`) grants a car; any other
// sender's pairs are collected and shown in debug but grant nothing. The registration token is shown and logged
// only in debug (the Notifications developer feature), never in a release build.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/object.h"
#include "platform/push.h"
#include "platform/routine.h"

class GameObject;
class InputField;

class FirebaseCloudMessaging : public ZUNO::Singleton<FirebaseCloudMessaging>, public ManagerableBase {
public:
    static constexpr const char* kLogPrefix = "#Notifications# ";
    static constexpr const char* kFreeCarKey = "free_car";
    static constexpr float kGrantDelaySeconds = 1.0f;

    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override;
    void ApplicationResume() override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const PushMessage& message);

    bool debug = false;
    Ref<GameObject> debugPanel;
    Ref<GameObject> debugNotification;
    Ref<InputField> textBox;
    std::optional<std::map<std::string, std::string>> metadata;
    // Whether the pairs in `metadata` came from the game's own sender.
    bool metadataFromGame = false;

    // The game's own push sender, a setting; the platform client, set by the app.
    static inline std::string senderId = kDefaultPushSenderId;
    static inline PushMessaging* platform = nullptr;

protected:
    void OnDisable() override;

private:
    void AddListeners();
    void RemoveListeners();
    void ShowDebugLine(const std::string& text);
    void OnPostCoppaServicesInitialized();
    Routine CheckMetadata(std::pair<std::string, std::string> pair);
};
