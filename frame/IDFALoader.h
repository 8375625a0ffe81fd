// The tracking-consent flow, one loader per run: an explanation popup, then the platform's own request, whose
// answer is remembered. The loader keeps its object across scene loads and removes it when the flow has ended.
//
// A second loader in the same run destroys its own object and leaves the first one in charge: `instance` keeps
// pointing at the live loader, so the flow runs once.
#pragma once

#include <functional>

#include "frame/IDFATracking.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

namespace ZUNO::Idfa {

class IDFALoader : public Component {
public:
    static constexpr const char* IOS_IDFA_KEY = "IosIDFAPopupShown";
    static constexpr const char* kPopupTemplate = "IOS_IDFA_Popup";

    static IDFALoader* instance() { return current.get(); }

    // Starts the flow: the explanation popup under the interface's safe-area root.
    void LoadIDFA();
    // True from creation until the flow has ended or its answer was already stored.
    bool IsActive() const { return isActive; }

    std::function<void()> OnLoaded;
    Ref<IDFATracking> _idfaTracking;   // inactive until the explanation has been answered

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun() { current = nullptr; }
    TORVANE_RUN_WIDE_STATE(IDFALoader);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnIDFACustomPopupAnswered();
    void OnAnswered();

    bool isActive = true;
    static inline Ref<IDFALoader> current;
};

}  // namespace ZUNO::Idfa
