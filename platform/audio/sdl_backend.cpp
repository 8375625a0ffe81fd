// The sound card through SDL. The main thread keeps the voice table (MixingBackend) and queues its changes
// through the frame; at the end of the frame it publishes them to a single-producer, single-consumer ring of
// plain commands. SDL's audio callback takes what was published, renders from it and counts the frames it
// played, which the DSP clock follows. Neither side waits for the other: the callback never locks or
// allocates, and the main thread never blocks on the callback. The samples of a stopped voice are kept until
// the callback has taken the stop, since it may still be reading them.
#include <SDL.h>

#include <atomic>
#include <deque>

#include "platform/audio_mixing.h"

namespace {
constexpr int kBufferFrames = 512;
constexpr std::size_t kRingCapacity = 4096;   // commands; a frame rarely sends more than a few hundred

class CommandRing {
public:
    // Producer: false when the consumer has not made room yet.
    bool Push(const MixCommand& command)
    {
        if (written - consumed.load(std::memory_order_acquire) >= kRingCapacity) return false;
        items[written % kRingCapacity] = command;
        ++written;
        return true;
    }
    void Publish() { published.store(written, std::memory_order_release); }
    std::uint64_t Consumed() const { return consumed.load(std::memory_order_acquire); }

    // Consumer.
    template <class Visit>
    void Drain(Visit&& visit)
    {
        const std::uint64_t end = published.load(std::memory_order_acquire);
        std::uint64_t at = consumed.load(std::memory_order_relaxed);
        for (; at < end; ++at) visit(items[at % kRingCapacity]);
        consumed.store(at, std::memory_order_release);
    }

private:
    std::array<MixCommand, kRingCapacity> items{};
    std::uint64_t written = 0;   // producer only
    std::atomic<std::uint64_t> published{0};
    std::atomic<std::uint64_t> consumed{0};
};

class SdlAudioBackend final : public MixingBackend {
public:
    ~SdlAudioBackend() override
    {
        if (device != 0) SDL_CloseAudioDevice(device);   // waits for a callback under way
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& whyNot)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            whyNot = std::string("SDL cannot start its audio: ") + SDL_GetError();
            return false;
        }
        started = true;
        SDL_AudioSpec wanted{};
        wanted.freq = kMixFrequency;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = kMixChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlAudioBackend::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);   // SDL converts to what the card takes
        if (device == 0) {
            whyNot = std::string("no audio device opens: ") + SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    void EndFrame(float) override
    {
        while (!pending.empty() && ring.Push(pending.front())) pending.pop_front();
        ring.Publish();
        const std::uint64_t consumed = ring.Consumed();
        while (!retired.empty() && retired.front().sequence <= consumed) retired.pop_front();
    }

    std::optional<double> playedSeconds() const override
    {
        return static_cast<double>(framesPlayed.load(std::memory_order_acquire)) / kMixFrequency;
    }

protected:
    void Send(const MixCommand& command) override
    {
        pending.push_back(command);
        ++sent;
    }
    void Retire(std::shared_ptr<const std::vector<float>> samples) override
    {
        if (samples) retired.push_back({sent, std::move(samples)});
    }

private:
    struct Retired {
        std::uint64_t sequence;   // the callback may read the samples until it has taken this many commands
        std::shared_ptr<const std::vector<float>> samples;
    };

    static void Callback(void* self, Uint8* stream, int bytes)
    {
        static_cast<SdlAudioBackend*>(self)->Play(reinterpret_cast<float*>(stream),
                                                  bytes / static_cast<int>(kMixChannels * sizeof(float)));
    }
    void Play(float* out, int frames)
    {
        ring.Drain([this](const MixCommand& command) { renderer.Execute(command); });
        renderer.Render(out, frames);
        framesPlayed.fetch_add(frames, std::memory_order_release);
    }

    bool started = false;
    SDL_AudioDeviceID device = 0;
    CommandRing ring;
    std::deque<MixCommand> pending;   // sent, not yet in the ring
    std::deque<Retired> retired;
    std::uint64_t sent = 0;
    std::atomic<std::int64_t> framesPlayed{0};
};
}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string& whyNot)
{
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(whyNot)) return nullptr;
    return backend;
}
