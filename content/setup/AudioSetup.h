// The sound as the game's authors set it up: the master mixer asset, the audio manager with its channel
// controllers, source pools and clip tables, the facade, and the gameplay controller object that the pack
// "audio_assets" carries. Clips are taken from the resource table by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

class AudioMixer;
class Engine;
class GameObject;
class Logger;
class Resources;
enum class ClipSamples;

inline constexpr const char* kAudioAssetsPack = "audio_assets";
inline constexpr const char* kGameplayFXObject = "GameplayFX_AudioController";

// Master → MUSIC, FX_UI, FX_AMBIENT, FX_GAMEPLAY, FX_TRAFFICCAR, FX_CAR, each authored at −7 dB, so that a
// saved volume of 1 (+7 dB above the authored level) plays at a gain of 1; the nine exposed parameters.
std::shared_ptr<AudioMixer> BuildMasterMixer(Engine& engine);
// The manager on `object`, its four persistent controllers on children, and the master mixer.
void AddManagerAudio(GameObject& object);
// The facade on `object`, bound to the manager under the same root.
void AddAudioProxy(GameObject& object);
// The gameplay controller with its 16 world sources and its table, as the pack's object of that name.
void BuildGameplayFXAudioController(GameObject& root);

// The builder of the install-time pack "audio_assets": its two music clips (the clip set's "audio_assets/…") and
// the gameplay controller object.
void RegisterAudioPack();
// The pack's music files ("<soundsDir>/audio_assets/<name>.wav") in the resource table as "audio_assets/<name>".
// With ClipSamples::LengthOnly, only their lengths (for a device that plays nothing).
void RegisterAudioPackClips(Resources& table, const std::string& soundsDir, Logger& log, ClipSamples kept);

// Every clip name the content's tables ask for; the pack's music is under "audio_assets/".
std::vector<std::string> ContentAudioClipNames();
