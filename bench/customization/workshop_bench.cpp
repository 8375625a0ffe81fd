// Workshop costs on the null backend. Targets on one core: a tab switch that returns the icons of the old tab,
// lays out 30 new ones and rebuilds the list's layout under 2 ms; the orbit camera's drag and inertia steps
// allocation-free (the "allocations" counter must read 0).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/workshop/WorkshopScreen.h"
#include "customization/workshop/UIWorkshopCustomization.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "customization/workshop/UIWorkshopTabs.h"
#include "frontend/garagescene/CameraOrbiter.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "ui/animation/UITopbar.h"
#include "vehicle/car/CarStatus.h"

namespace {
using namespace Customization;
using AllocationCounter::allocations;
using AllocationCounter::counting;

constexpr int kIcons = 30;

// Thirty items in each of two colour tabs; everything else answers nothing.
struct ListOnly final : WorkshopServices {
    // Filled once in the constructor. GetCarItems returns it by value, so each call copies both
    // thirty-item lists, and a call made during a tab switch adds that copy to the measured time.
    WorkshopCarItems items;
    ListOnly()
    {
        // Module is the alias declared further down in this struct, that is CustomizationModule. A
        // constructor body sees the whole class, so the alias wins over the Module enum of the
        // Customization namespace.
        for (Module kind : {CustomizationModule::BODY_COLOR, CustomizationModule::WHEEL_COLOR}) {
            WorkshopKindItems& list = items.kinds[kind];
            for (int i = 0; i < kIcons; ++i) {
                WorkshopItem item;
                item.id = "Item_" + std::to_string(i);
                // The finishes rotate through the values 0, 1 and 2, so each covers ten of the
                // thirty items; item 4 gets value 1.
                item.finish = static_cast<PaintFinish>(i % 3);
                list.items.push_back(item);
            }
            // front() needs a list that is not empty, so kIcons must stay above zero. The default
            // is Item_0.
            list.defaultID = list.items.front().id;
        }
        // A single item with default values, so the wheel kind is present and not empty.
        items.kinds[CustomizationModule::WHEEL].items.push_back({});
    }
    using Module = CustomizationModule;
    // From here on the writing calls do nothing, the ownership and currency checks answer false,
    // and the lookups return empty or fixed values. GetCarItems is the exception with real data,
    // and GetLocalizedText hands back its key.
    CarCustomizationSet GetSavedData(CarStatus&) override { return {}; }
    void SaveData(CarStatus&, const CarCustomizationSet&) override {}
    void PaintItem(CarStatus&, Module, const std::string&, bool) override {}
    void ApplyCustomizationToCar(CarStatus&, const CarCustomizationSet&, bool) override {}
    WorkshopCarItems GetCarItems(CarID) override { return items; }
    void RequestCustomSkinThumb(CarID, Thumbnail) override {}
    void RequestSkinMiniatures(CarID, const std::vector<std::string>&, SkinThumbnail) override {}
    void AskQuestion(const std::string&, std::function<void()>, std::function<void()>) override {}
    TierData GetItemPrice(CarStatus&, Module, const std::string&) override { return {}; }
    PaintFinish GetBodyColorFinish(const std::string&) override { return PaintFinish::solid; }
    bool IsItemPurchased(CarID, CustomizationItem, const std::string&) override { return false; }
    void BuyItem(CarID, CustomizationItem, const std::string&) override {}
    std::vector<std::string> GetPurchasedSkins(CarID) override { return {}; }
    std::optional<std::string> GetProductPrice(const std::string&) override { return std::nullopt; }
    void BuyProduct(const std::string&) override {}
    bool RemoveCurrency(int, CustomizationItem, const std::string&) override { return false; }
    bool RemoveHardCurrency(int, CustomizationItem, const std::string&) override { return false; }
    void CountPurchase(CustomizationItem) override {}
    std::string GetAnalyticItemID(const PurchaseItem&) override { return {}; }
    void ShowNeedMoreCredits(int, bool) override {}
    bool IsInternetAvailable() override { return true; }
    void ShowToast(const std::string&, float) override {}
    std::string GetLocalizedText(const std::string& key) override { return key; }
    void PlaySound(UI_SOUND_TYPE) override {}
};

// The orbiter's frame step, called directly so that only its own work is timed.
class TimedOrbiter : public CameraOrbiter {
public:
    void Frame() { Update(); }
};
}  // namespace

static void BM_WorkshopTabSwitchOfThirtyIcons(benchmark::State& state)
{
    GameHarness harness;
    Engine& engine = harness.engine();
    InstallHeadlessUi(engine);
    GameObject& root = engine.CreateGameObject("UI");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    UITopbar& topbar = engine.CreateGameObject("Topbar", root.transform()).AddComponent<UITopbar>();
    UIWorkshopNew& workshop = BuildWorkshopPage(root, topbar);
    auto services = std::make_shared<ListOnly>();
    // The page and the static member of UIWorkshopCustomization share one service object, so both
    // see the same items.
    workshop.services = services;
    UIWorkshopCustomization::services = services;
    CarStatus& car = engine.CreateGameObject("Car").AddComponent<CarStatus>();
    // The current car is static state pointing at an object of this harness's engine, which is why
    // the reset at the end of the function is needed.
    UIWorkshopCustomization::SetCurrentCar(&car);
    UIWorkshopTabs& tabs = *workshop.tabsController;
    tabs.Init();
    tabs.SetCurrentCarID(CarID::car_000);
    // Opens the first tab outside the timing. Since body starts false, the first timed switch goes
    // to WHEEL_COLOR, and every iteration really changes the tab.
    tabs.SetActiveTab(CustomizationModule::BODY_COLOR, true);
    harness.frames(5);
    bool body = false;
    for (auto _ : state) {
        // No frame runs inside the loop, so only work done within SetActiveTab itself is counted,
        // not anything left for a later frame.
        tabs.SetActiveTab(body ? CustomizationModule::BODY_COLOR : CustomizationModule::WHEEL_COLOR, false);
        body = !body;
        benchmark::DoNotOptimize(tabs.currentItems.size());
    }
    // Read after the last switch. Both tabs hold kIcons items, so it does not matter which one the
    // loop ended on.
    state.counters["icons"] = static_cast<double>(tabs.currentItems.size());
    // Runs while the harness is still alive. Static state outlives this function, and the car and
    // services set above belong to this run only.
    UIWorkshopCustomization::ResetForNewRun();
}
BENCHMARK(BM_WorkshopTabSwitchOfThirtyIcons)->Unit(benchmark::kMicrosecond);

static void BM_OrbitDragAndInertiaSteps(benchmark::State& state)
{
    GameHarness harness;
    Engine& engine = harness.engine();
    InstallHeadlessUi(engine);
    auto backend = MakeScriptedInputBackend();
    // The reference is taken before the backend is moved into Input, so the test can still script
    // touches afterwards.
    ScriptedInputBackend& input = *backend;
    Input::Install(engine, std::move(backend));
    GameObject& cameraObject = engine.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 1.0f, -5.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    TimedOrbiter& orbiter = engine.CreateGameObject("Orbiter").AddComponent<TimedOrbiter>();
    // The last vector repeats the camera position set above; change the two together.
    orbiter.Configure(&camera, {-80.0f, 80.0f, -60.0f, 60.0f, 1.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, Vector3::forward(),
                      {0.0f, 1.0f, -5.0f}, [] {}, [] {}, true, false, 1100.0f, 8.0f);
    orbiter.floorPositionY = -10.0f;
    input.TouchDown(1, {960.0f, 540.0f});
    // One frame between the touch and OnPointerDown lets the input take in the finger before the
    // orbiter is told of the press.
    harness.frames(1);
    PointerEventData press;
    orbiter.OnPointerDown(press);
    harness.frames(1);
    // The counter is cleared before counting is switched on, after all the setup and warm-up
    // frames, so their allocations are left out.
    allocations = 0;
    counting = true;
    bool drag = false;
    for (auto _ : state) {
        // Drag and inertia frames alternate, beginning with a drag, so the average time is that of
        // an even mix of both.
        drag = !drag;
        orbiter.isDragging = drag;
        // The finger never moves, so the previous position is put back each time to make a swipe
        // again. On a screen of 1920 by 1080 the touch lies at (0.5, 0.5), which is 0.01 to the
        // right of this.
        orbiter.lastPos = {0.49f, 0.5f};   // a small swipe each drag frame
        // Written afresh each iteration, together with the flag below, so a late iteration starts
        // from the same direction as the first and the motion cannot run down over a long run.
        orbiter.lastNonZeroDirection = {0.01f, 0.002f};
        orbiter.noFingerFirstFrame = false;
        orbiter.Frame();
        benchmark::DoNotOptimize(camera.transform().position());
    }
    counting = false;
    // This is the total over the whole run, not an average, so a single allocation in any step
    // shows. Counting is already off, so building the counter entry adds nothing.
    state.counters["allocations"] = static_cast<double>(allocations.load());
}
BENCHMARK(BM_OrbitDragAndInertiaSteps);

BENCHMARK_MAIN();
