// Timeline and camera-brain costs in the late update. Target on one core: a frame with a playing timeline of
// 20 camera clips and 20 activation clips, 20 virtual cameras and one brain, under 0.05 ms over an empty frame.
#include <benchmark/benchmark.h>

#include "EngineHarness.h"
#include "platform/camera.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"

static void BM_TimelineAndBrainFrame(benchmark::State& state)
{
    EngineHarness engine;
    GameObject& real = engine->CreateGameObject("Main Camera");
    real.AddComponent<Camera>();
    real.AddComponent<CameraBrain>();
    auto asset = std::make_shared<TimelineAsset>();
    CameraTrack cameras;
    ActivationTrack props;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& shot = engine->CreateGameObject("Shot");
        shot.transform().SetPosition({static_cast<float>(i), 2.0f, 0.0f});
        VirtualCamera& camera = shot.AddComponent<VirtualCamera>();
        camera.priority = i;
        const double start = i * 0.5;
        cameras.clips.push_back({{start, 0.5}, &camera});
        props.clips.push_back({start, 0.25});
    }
    props.target = &engine->CreateGameObject("Prop");
    asset->cameraTracks.push_back(cameras);
    asset->activationTracks.push_back(props);
    PlayableDirector& director = engine.Spawn<PlayableDirector>();
    director.playableAsset = asset;
    director.extrapolationMode = DirectorWrapMode::Hold;
    director.Play();
    engine.frames(2);
    for (auto _ : state) engine->Frame(EngineHarness::kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimelineAndBrainFrame)->Arg(20);

BENCHMARK_MAIN();
