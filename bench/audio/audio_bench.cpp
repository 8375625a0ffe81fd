// Sound costs. Targets on one core: mixing one second of output (48,000 stereo frames, in the device's 512-frame
// buffers) with 64 voices, pitched, placed in 3D and spread over the seven mixer groups, under 20 ms of CPU; the
// vehicle audio of one car under 3 µs a physics step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "EngineHarness.h"
#include "content/setup/AudioSetup.h"
#include "content/cars/CarAudio.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "platform/audio_mixing.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "vehicle/audio/ZAVVehicleAudio.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
// The number of stereo frames asked for in one Render call. The output buffer in the mixing
// benchmark holds this many frames times kMixChannels floats.
constexpr int kDeviceBuffer = 512;

AudioClipPtr Tone(double hertz, int rate, int channels)
{
    // One second of sound: rate frames, each holding one float per channel. A frequency in whole
    // hertz completes whole cycles in that second, so the clip loops without a jump.
    std::vector<float> samples(static_cast<std::size_t>(rate * channels));
    // Samples are interleaved, so the integer division i / channels gives the frame and every
    // channel of a frame gets the same value. With two channels, samples 6 and 7 both belong to
    // frame 3.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i / channels) / rate));
    return AudioClip::FromSamples("tone", std::move(samples), channels, rate);
}

// Runs the physics step of the car's sound by itself.
struct TimedVehicleAudio : Tarmic::ZAVVehicleAudio {
    void Step() { FixedUpdate(); }
};
}  // namespace

static void BM_MixOneSecondOf64Voices(benchmark::State& state)
{
    EngineHarness engine;
    auto owned = std::make_unique<MixingBackend>();
    // Taken before the pointer is moved into AddAudio, because the timed loop calls Render on the
    // backend directly. It is usable only as long as the engine side keeps the backend alive.
    MixingBackend& mixer = *owned;
    AddAudio(engine.engine(), std::move(owned));
    const std::shared_ptr<AudioMixer> master = BuildMasterMixer(engine.engine());
    std::vector<AudioMixerGroupPtr> groups{master->masterGroup()};
    for (const char* name : {"MUSIC", "FX_UI", "FX_AMBIENT", "FX_GAMEPLAY", "FX_TRAFFICCAR", "FX_CAR"})
        groups.push_back(master->FindGroup(std::string("Master/") + name));
    engine->CreateGameObject("Listener").AddComponent<AudioListener>();
    const AudioClipPtr clips[] = {Tone(220.0, 44100, 1), Tone(330.0, 48000, 2), Tone(440.0, 22050, 1)};
    // Clips repeat every 3 voices and groups every 7, so a pairing returns only after 21 voices.
    // Voice 10 plays clip 1 through group 3, FX_AMBIENT.
    for (int i = 0; i < kMaxMixVoices; ++i) {
        GameObject& object = engine->CreateGameObject("Voice");
        // The voices lie on a widening spiral, so distance and direction both vary. Voice 0 is at
        // (2, 0, 0), voice 10 at about (6.5, 0, 10.1).
        object.transform().SetPosition({std::cos(0.1f * i) * (2.0f + i), 0.0f, std::sin(0.1f * i) * (2.0f + i)});
        AudioSource& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        source.SetClip(clips[i % 3]);
        // Pitch climbs in steps of 0.025 from 0.5, reaching 1.0 at voice 20.
        source.SetPitch(0.5f + 0.025f * static_cast<float>(i));
        source.SetSpatialBlend(1.0f);
        source.SetOutputAudioMixerGroup(groups[static_cast<std::size_t>(i) % groups.size()]);
        source.Play();
    }
    engine.frames(1);
    std::vector<float> out(kDeviceBuffer * kMixChannels);
    for (auto _ : state) {
        // The loop rounds up to whole buffers: 48,000 / 512 is 93.75, so 94 calls render 48,128
        // frames. No engine frame runs here, so the time is that of Render alone.
        for (int done = 0; done < kMixFrequency; done += kDeviceBuffer) mixer.Render(out.data(), kDeviceBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = kMaxMixVoices;
}
BENCHMARK(BM_MixOneSecondOf64Voices)->Unit(benchmark::kMillisecond);

static void BM_VehicleAudioPerPhysicsStep(benchmark::State& state)
{
    EngineHarness engine;
    AddPhysics(engine.engine());
    RegisterTestTrack(engine.engine());
    engine->scenes().LoadScene(TestTrack::kSceneName);
    engine->RegisterTemplate("SoundingCar", [](GameObject& root) {
        TestCar::Build(root);
        // The timing subclass is added to the template itself, so the GetComponent below finds it
        // on the spawned car.
        SetUpCarAudio(root.AddComponent<TimedVehicleAudio>(), root, CarSize::Small);
    });
    GameObject& car = *engine->Instantiate("SoundingCar", {.position = Vector3{0.0f, 0.0f, -1000.0f}});
    auto& audio = *car.GetComponent<TimedVehicleAudio>();
    auto* controller = car.GetComponent<Tarmic::ZAV_VehicleControllerCustom>();
    // 75 frames of 0.02 s give the car 1.5 s before the throttle opens; the 150 after that are 3 s
    // of driving.
    engine.frames(75, 0.02f);
    controller->throttleInput = 1.0f;
    engine.frames(150, 0.02f);   // driving, every loop sounding
    // The engine does not advance between steps, so the car's physics stays as the warm-up left it
    // while the audio step repeats.
    for (auto _ : state) audio.Step();
    state.counters["gear"] = audio.simulatedGear();
}
BENCHMARK(BM_VehicleAudioPerPhysicsStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
