/*
 * Start looks up both components itself, replacing whatever the two fields held, and skips one
 * that is missing.
 */
#include "frame/audio/SceneBehaviourDemo.h"

#include "platform/game_object.h"

void SceneBehaviourDemo::Start()
{
    music = GetComponent<Music_AudioEvent>();
    ambient = GetComponent<Ambient_AudioEvent>();
    if (music) music->PlayMusic(MUSIC_ZONE::Gameplay);
    if (ambient) ambient->PlayAmbient();
}
