#include "platform/audio.h"

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& whyNot)
{
    whyNot = "this build plays no sound: the SDL audio device output is not part of it";
    return nullptr;
}
