// The push messages' service object; in a developer build with its debug panel: the registration token's field
// and one line per token or message received, shown while the Notifications debug feature is on.
#pragma once

class GameObject;

void AddFirebaseCloudMessaging(GameObject& object);
