/*
 * Keeps the table of voice slots and turns each change into a command for Send, which the concrete
 * device carries to its renderer. A voice id pairs a slot number with a generation, so an id whose
 * slot has been reused finds nothing and its calls are ignored. When the table is full, a louder
 * new voice takes the slot of the quietest.
 */
#include <algorithm>

#include "platform/audio_mixing.h"

MixingBackend::Slot* MixingBackend::Find(VoiceId voice)
{
    // Slot numbers in ids start at 1, so 0 marks the empty id that Start returns when it finds no
    // room.
    if (voice.slot == 0 || voice.slot > kMaxMixVoices) return nullptr;
    Slot& slot = slots[voice.slot - 1];
    return slot.used && slot.generation == voice.generation ? &slot : nullptr;
}

int MixingBackend::FreeOrQuietestSlot(float volume)
{
    int quietest = -1;
    for (int i = 0; i < kMaxMixVoices; ++i) {
        const Slot& slot = slots[static_cast<std::size_t>(i)];
        if (!slot.used) return i;
        if (quietest < 0 || slot.volume < slots[static_cast<std::size_t>(quietest)].volume) quietest = i;
    }
    // The new voice must be strictly louder; at equal volume the playing one stays.
    if (!(volume > slots[static_cast<std::size_t>(quietest)].volume)) return -1;
    Release(quietest);
    return quietest;
}

void MixingBackend::Release(int index)
{
    Slot& slot = slots[static_cast<std::size_t>(index)];
    MixCommand command;
    command.kind = MixCommand::Kind::Stop;
    command.slot = static_cast<std::uint8_t>(index);
    // The stop must be sent before the samples are retired: the device may note how many commands
    // were sent by then and keep the samples until that many are taken.
    Send(command);
    slot.used = false;
    Retire(std::move(slot.samples));
    slot.samples.reset();
}

VoiceId MixingBackend::Start(const SoundData& sound, const VoiceSettings& settings, double offsetSeconds)
{
    const int index = FreeOrQuietestSlot(settings.volume);
    if (index < 0) return {};
    Slot& slot = slots[static_cast<std::size_t>(index)];
    slot.used = true;
    // Raised on every start, which is what makes ids from the slot's earlier use invalid.
    slot.generation += 1;
    slot.volume = settings.volume;
    // The command carries only a bare pointer to the samples, so the slot shares ownership to keep
    // them alive while the voice plays.
    slot.samples = sound.samples;
    MixCommand command;
    command.kind = MixCommand::Kind::Start;
    command.slot = static_cast<std::uint8_t>(index);
    command.settings = settings;
    command.samples = sound.samples ? sound.samples->data() : nullptr;
    command.frames = sound.frames;
    command.channels = sound.channels;
    command.frequency = sound.frequency;
    command.offsetSeconds = offsetSeconds;
    Send(command);
    return {static_cast<std::uint32_t>(index + 1), slot.generation};
}

void MixingBackend::Apply(VoiceId voice, const VoiceSettings& settings)
{
    Slot* slot = Find(voice);
    if (!slot) return;
    // Kept up to date because FreeOrQuietestSlot compares these volumes when it looks for a voice
    // to replace.
    slot->volume = settings.volume;
    MixCommand command;
    command.kind = MixCommand::Kind::Apply;
    command.slot = static_cast<std::uint8_t>(voice.slot - 1);
    command.settings = settings;
    Send(command);
}

void MixingBackend::SetPaused(VoiceId voice, bool paused)
{
    if (!Find(voice)) return;
    MixCommand command;
    command.kind = paused ? MixCommand::Kind::Pause : MixCommand::Kind::Resume;
    command.slot = static_cast<std::uint8_t>(voice.slot - 1);
    Send(command);
}

void MixingBackend::Stop(VoiceId voice)
{
    if (Find(voice)) Release(static_cast<int>(voice.slot - 1));
}

int MixingBackend::VoiceCount() const
{
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const Slot& slot) { return slot.used; }));
}
