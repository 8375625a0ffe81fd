// The device of tests, the dedicated server and --headless runs: it keeps track of which voices exist, so a
// leak of voices shows, and outputs nothing. Play state and time live in the model above it.
#include <unordered_map>

#include "platform/audio.h"

namespace {
class NullAudioBackend final : public AudioBackend {
public:
    VoiceId Start(const SoundData&, const VoiceSettings&, double) override
    {
        const VoiceId id{nextSlot++, 1};
        live.emplace(id.slot, id.generation);
        return id;
    }
    void Apply(VoiceId, const VoiceSettings&) override {}
    bool playsSamples() const override { return false; }
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId voice) override
    {
        const auto entry = live.find(voice.slot);
        if (entry != live.end() && entry->second == voice.generation) live.erase(entry);
    }
    int VoiceCount() const override { return static_cast<int>(live.size()); }

private:
    std::uint32_t nextSlot = 1;
    std::unordered_map<std::uint32_t, std::uint32_t> live;
};
}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend()
{
    return std::make_unique<NullAudioBackend>();
}
