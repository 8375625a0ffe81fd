// The interface test scene loaded in a headless engine with the UI system, a crash reporter writing its jsonl
// file, and helpers to tap the pages' buttons and read the navigation trail back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/testscenes/UiTestPages.h"
#include "content/testscenes/UiTestScene.h"
#include "frame/ManagerErrors.h"
#include "platform/crash_reporter.h"
#include "platform/json.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/NavText.h"
#include "ui/navigation/UINavigationManager.h"

// Where the scene's buttons sit on the 1920 x 1080 headless screen.
inline constexpr Vector2 kButtonA{560.0f, 540.0f};
inline constexpr Vector2 kButtonB{1360.0f, 540.0f};
inline constexpr Vector2 kButtonClose{960.0f, 340.0f};

struct UiSceneFixture : ::testing::Test {
    std::string reportDir;
    std::unique_ptr<CrashReporter> reporter;
    std::unique_ptr<GameHarness> harness;
    UiSystem* ui = nullptr;
    UINavigationManager* nav = nullptr;
    UiTestScreenA* screenA = nullptr;
    UiTestScreenB* screenB = nullptr;
    UiTestPopUp* popUp = nullptr;
    UiTestToast* toast = nullptr;
    UiTestTopBar* topBar = nullptr;

    void SetUp() override
    {
        ResetStatics();
        EngineHarness folder;   // only borrows a fresh folder name
        reportDir = folder.dataDir() + "-reports";
        reporter = std::make_unique<CrashReporter>(reportDir);
        harness = std::make_unique<GameHarness>(GameHostParts{nullptr, reporter.get()});
        ui = &InstallHeadlessUi(engine());
        RegisterUiTestScene(engine());
        engine().scenes().LoadScene(kUiTestSceneName);
        harness->frames(1);
        nav = UINavigationManager::instance();
        screenA = engine().FindObjectOfType<UiTestScreenA>();
        screenB = engine().FindObjectOfType<UiTestScreenB>();
        popUp = engine().FindObjectOfType<UiTestPopUp>();
        toast = engine().FindObjectOfType<UiTestToast>();
        topBar = engine().FindObjectOfType<UiTestTopBar>();
        ASSERT_TRUE(nav && screenA && screenB && popUp && toast && topBar);
    }
    void TearDown() override
    {
        harness.reset();
        reporter.reset();
        std::filesystem::remove_all(reportDir);
        ResetStatics();
    }
    static void ResetStatics()
    {
        SetNavTextSource(nullptr);
    }

    Engine& engine() { return harness->engine(); }
    void Frames(int count) { harness->frames(count); }
    void Seconds(double seconds) { harness->seconds(seconds); }

    // Taps a point and runs the frame that delivers it.
    void Tap(Vector2 point)
    {
        ui->events().input().Click(point);
        harness->frames(1);
    }
    // How many clicks a page button takes from now on.
    std::shared_ptr<int> CountClicks(const std::string& buttonName)
    {
        auto count = std::make_shared<int>(0);
        GameObject* object = engine().Find(buttonName);
        EXPECT_NE(object, nullptr) << buttonName;
        if (object) object->GetComponent<Button>()->onClick.Add(EventKey::Explicit(count.get()), [count] { ++*count; });
        return count;
    }
    bool GateOpen() const { return nav->canvasGroup->blocksRaycasts(); }

    // A page made at run time under the safe-area root; it registers itself.
    template <class T>
    T& MakePanel(const std::string& name)
    {
        GameObject& object = engine().CreateGameObject(name, *nav->GetCanvasRoot());
        object.SetActive(false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        object.AddComponent<Canvas>();
        object.AddComponent<GraphicRaycaster>();
        T& panel = object.AddComponent<T>();
        object.SetActive(true);
        return panel;
    }

    // The crash reporter's messages of plain log lines and breadcrumbs, in file order.
    std::vector<std::string> Trail() const
    {
        std::vector<std::string> messages;
        std::ifstream file(reporter->reportPath());
        for (std::string text; std::getline(file, text);) {
            auto parsed = JsonValue::Parse(text);
            if (!parsed.value) continue;
            const JsonValue* kind = parsed.value->Find("kind");
            const JsonValue* message = parsed.value->Find("message");
            if (!kind || !message) continue;
            if (kind->AsString() == "log" || kind->AsString() == "breadcrumb") messages.push_back(message->AsString());
        }
        return messages;
    }
    std::string LastCustomKey(const std::string& key) const
    {
        std::string value;
        std::ifstream file(reporter->reportPath());
        for (std::string text; std::getline(file, text);) {
            auto parsed = JsonValue::Parse(text);
            if (!parsed.value) continue;
            const JsonValue* name = parsed.value->Find("key");
            if (name && name->AsString() == key) value = parsed.value->Find("value")->AsString();
        }
        return value;
    }
};

// A popup without animations: it answers every step at once.
class PlainPopUp : public NavPopUp {};
class OtherPlainPopUp : public NavPopUp {};
class ThirdPlainPopUp : public NavPopUp {};
// A third screen for overlapping changes.
class UiTestScreenC : public UiTestScreen {};
