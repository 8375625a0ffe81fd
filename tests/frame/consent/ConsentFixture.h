// An interface scene (canvas, safe-area root, navigation manager) with the consent pages registered, the plain
// and protected preference stores on one data folder, and a link opener that records what it was asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../startup/StartupFixture.h"
#include "HeadlessDevices.h"
#include "ScriptButtons.h"
#include "content/menu/ConsentPopups.h"
#include "frame/CoppaManager.h"
#include "frame/IDFALoader.h"
#include "frame/UIGdprPopup.h"
#include "platform/links.h"
#include "platform/ui_toolkit.h"
#include "playerdata/SaveCipherSettings.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/IphoneSafeArea.h"

// Opens nothing: it stores each address in call order and answers true, so tests can compare the
// exact list.
struct RecordingLinks : LinkOpener {
    LinkOpen OpenURL(const std::string& url) override
    {
        opened.push_back(url);
        return {true, {}};
    }
    std::vector<std::string> opened;
};

struct ConsentFixture : StartupFixture {
    static constexpr const char* kSceneName = "ConsentScene";

    RecordingLinks links;
    // Owned here and handed to the engine as a raw pointer, so it must not be replaced while the
    // engine is using it.
    std::unique_ptr<ProtectedPrefs> protectedPrefs;
    UINavigationManager* navigation = nullptr;

    std::string ProtectedPath() const { return dataDir + "/protected_prefs.json"; }
    // Builds a new store on the same file with the same key and vector. A test uses it to see what
    // has reached the disk, apart from what the running store holds in memory.
    std::unique_ptr<ProtectedPrefs> OpenProtected()
    {
        const SaveCipherSettings& cipher = SaveCipherSettings::Build();
        return std::make_unique<ProtectedPrefs>(ProtectedPath(), cipher.key, cipher.iv, logger);
    }
    GameHostParts Parts() override
    {
        GameHostParts parts = StartupFixture::Parts();
        // Null until StartEngine has created the store.
        parts.protectedPrefs = protectedPrefs.get();
        parts.links = &links;
        return parts;
    }
    void StartEngine() override
    {
        // Must come before the base class starts the engine, so that Parts has a store to hand
        // over.
        protectedPrefs = OpenProtected();
        StartupFixture::StartEngine();
    }
    void SetUp() override
    {
        StartupFixture::SetUp();
        // The interface and the popups are registered before the scene loads, and the navigation
        // manager is looked up afterwards because the scene is what creates it.
        InstallHeadlessUi(engine());
        RegisterConsentPopups(engine());
        LoadScene();
        navigation = UINavigationManager::instance();
        ASSERT_NE(navigation, nullptr);
    }
    // Virtual, so a derived fixture can start in another scene.
    virtual void LoadScene()
    {
        engine().scenes().RegisterScene(kSceneName, 40, BuildScene);
        engine().scenes().LoadScene(kSceneName);
        // A frame is run so that the requested scene is in place before SetUp looks for the
        // navigation manager.
        game->frames(1);
    }
    static void BuildScene(Engine& engine)
    {
        GameObject& canvas = engine.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        GameObject& safeArea = engine.CreateGameObject("SafeArea", canvas.transform());
        RectTransform& rect = safeArea.AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the rectangle fill the canvas.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        safeArea.AddComponent<IphoneSafeArea>();
        engine.CreateGameObject("UINavigationManager", canvas.transform()).AddComponent<UINavigationManager>();
    }
    // Writes through the store the engine uses and saves it. Call it before the popup is shown,
    // since the popup looks at the consent on opening. A failed assertion here leaves this helper
    // only, not the calling test.
    void StoreConsent()
    {
        protectedPrefs->SetBool(CoppaManager::kCoppaKey, true);
        ASSERT_TRUE(protectedPrefs->Save());
    }
    // Opens the popup and lets its opening animation end.
    CoppaManager& OpenPopup()
    {
        CoppaManager* popup = navigation->ShowPopUp<CoppaManager>();
        EXPECT_NE(popup, nullptr);
        game->seconds(1.0);
        return *popup;
    }
    // False when no such button can be pressed, for instance while the consent page is hidden.
    bool Tap(const char* button) { return PressButtonNamed(engine(), button); }
};

// Counts the raises of a static event without arguments for as long as it lives.
struct RaiseCount {
    // The subscription is keyed by this object's address and its lambda captures this, so the
    // object must not be copied or moved while it is counting.
    explicit RaiseCount(Event<>& watched) : event(watched)
    {
        event.Add(EventKey::Explicit(this), [this] { ++count; });
    }
    ~RaiseCount() { event.Remove(EventKey::Explicit(this)); }
    Event<>& event;
    int count = 0;
};
