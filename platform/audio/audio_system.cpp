/*
 * Connects the audio device, mixers, sources and listeners to the engine's frame. AddAudio creates
 * the system once and registers what is already enabled; later objects register themselves as they
 * are enabled. After each late update the mixers advance, the sources step and the device closes
 * the frame. Mixers are held weakly, and entries whose object is gone are dropped along the way.
 */
#include <algorithm>
#include <cassert>

#include "platform/audio.h"
#include "platform/device_choice.h"

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backendDevice)
    : host(engine), device(std::move(backendDevice))
{
    assert(device && "the app chooses the audio device");
    // A device that reports no played time leaves the engine's DSP clock as it was.
    if (!device->playedSeconds()) return;
    AudioBackend* clock = device.get();
    host.time().SetDspClock([clock] { return *clock->playedSeconds(); });
}

AudioSystem::~AudioSystem()
{
    // The clock function holds a bare pointer to the device, so it must be removed before the
    // device is destroyed.
    host.time().SetDspClock(nullptr);
    for (const auto& weak : mixers) {
        // A mixer may be held elsewhere for longer than this system, so its pointer to the engine
        // is cleared.
        if (auto mixer = weak.lock()) mixer->host = nullptr;
    }
}

std::shared_ptr<AudioMixer> AudioSystem::CreateMixer(std::string name)
{
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create(std::move(name));
    mixer->host = &host;
    std::erase_if(mixers, [](const std::weak_ptr<AudioMixer>& weak) { return weak.expired(); });
    mixers.push_back(mixer);
    return mixer;
}

void AudioSystem::SetListenerVolume(float value)
{
    masterGain = std::clamp(value, 0.0f, 1.0f);
}

AudioListener* AudioSystem::activeListener() const
{
    // Searched from the newest: the listener registered last wins, and when it is disabled or gone
    // the one before it takes over.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (AudioListener* listener = it->get(); listener && listener->isActiveAndEnabled()) return listener;
    }
    return nullptr;
}

void AudioSystem::Register(AudioSource& source)
{
    const bool known = std::any_of(sources.begin(), sources.end(),
                                   [&](const Ref<AudioSource>& entry) { return entry.get() == &source; });
    if (!known) sources.emplace_back(source);
}

void AudioSystem::Register(AudioListener& listener)
{
    // Removing it first avoids a duplicate and moves a listener that is enabled again to the end,
    // where it takes precedence.
    Unregister(listener);
    listeners.emplace_back(listener);
}

void AudioSystem::Unregister(const AudioListener& listener)
{
    std::erase_if(listeners, [&](const Ref<AudioListener>& entry) { return !entry || entry.get() == &listener; });
}

// Mixers first, so sources play this frame with the mixer values of this frame.
void AudioSystem::OnAfterLateUpdate()
{
    const float delta = host.time().unscaledDeltaTime();
    std::erase_if(mixers, [](const std::weak_ptr<AudioMixer>& weak) { return weak.expired(); });
    for (const auto& weak : mixers) {
        if (auto mixer = weak.lock()) mixer->Advance(delta);
    }
    std::erase_if(sources, [](const Ref<AudioSource>& entry) { return !entry; });
    const std::vector<Ref<AudioSource>> stepping = sources;   // a step may stop or destroy sources
    for (const Ref<AudioSource>& entry : stepping) {
        // Looked up again for each entry, since an earlier step may have destroyed this source.
        if (AudioSource* source = entry.get()) source->Step(delta, host.time().dspTime(), allPaused);
    }
    // Comes last, so the commands from all the steps above go out with this frame.
    device->EndFrame(delta);
}

AudioSystem* Audio(const Engine& engine)
{
    return engine.GetSystem<AudioSystem>();
}

AudioSystem& AddAudio(Engine& engine, std::unique_ptr<AudioBackend> device, SourceLocation caller)
{
    if (AudioSystem* existing = Audio(engine)) {
        RefuseSecondDevice(engine, "audio", caller);
        return *existing;
    }
    AudioSystem& system = engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(device)));
    // These were enabled before there was a system, so their own registration found none. They are
    // only registered here; a play on awake that was skipped then is not made up for.
    for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
        if (source->isActiveAndEnabled()) system.Register(*source);
    }
    for (AudioListener* listener : engine.FindObjectsOfType<AudioListener>()) {
        if (listener->isActiveAndEnabled()) system.Register(*listener);
    }
    return system;
}

void AudioListener::OnEnable()
{
    if (AudioSystem* system = Audio(engine())) system->Register(*this);
}

void AudioListener::OnDisable()
{
    if (AudioSystem* system = Audio(engine())) system->Unregister(*this);
}
