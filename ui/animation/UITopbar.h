// The one top bar of the menu scenes: the screen's title, the top-left button (settings, home or back), the
// player's soft and hard currency, video tokens and distance, the VIP badge and the store button with its warning
// badge. The navigation manager shows it with every screen that lists it; each screen then configures it for
// itself (ConfigureTopBar), and UITopbarSequences animates the change. From ConfigurePreShow until
// ConfigurePreHide (or until the bar is disabled) the counters follow the player record's change events.
#pragma once

#include <string>

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "monetization/store/UIStore.h"
#include "ui/navigation/NavScreen.h"
#include "ui/navigation/NavTopBar.h"

class PlayerInfo_DAO;
class UI_AudioEvent_Panel;
class TopbarBackSwap;
class UITopbarSequences;
class ZavSequence;

class UITopbar : public NavTopBar {
public:
    enum class TopLeftButtonState { SETTINGS = 0, HOME = 1, BACK = 2 };

    static constexpr const char* kSettingsScreen = "UISettings";
    static constexpr const char* kCheatsScreen = "UICheats";
    static constexpr const char* kProgressPopUp = "UIProgressPopup";

    // showTickets has no effect on the bar.
    void ConfigureTopBar(UIStore::Placement placement, TopLeftButtonState topLeftButtonIcon, bool showDistance,
                         bool showVIP, bool showTickets, bool showRightElementsGroup, bool showVideoCoins,
                         const std::string& localizedTitleID, TopbarSequenceType sequenceType);
    void ConfigurePreShow() override;
    void ConfigurePreHide() override;

    void OnCurrencyUpdated(int quantity);
    void OnHardCurrencyUpdated(int quantity);
    void OnVideoTokensUpdated(int quantity);
    // In the display unit: "1.50 KM".
    void OnDistanceUpdated(float distance);
    void UpdateTitleName(const std::string& localizationStringID);
    void OnLocalized();

    void TopLeftButtonAction();
    void GoToSettings();
    void GoToCheats();
    void GoToStore() { _GoToStore(UIStore::ShopTabTypes::offer_packs); }
    void GoToStoreDiamonds() { _GoToStore(UIStore::ShopTabTypes::get_hardCurrency); }
    void GoToStoreGold() { _GoToStore(UIStore::ShopTabTypes::get_gold); }
    void GoToStoreRudAvezuzeZida() { _GoToStore(UIStore::ShopTabTypes::rud_avezuze_zida); }
    void _GoToStore(UIStore::ShopTabTypes type);
    void ShowVideoTokensFTUEButton();
    void ShowProgressPopUp();
    void ToggleStoreButton(bool active);
    bool CheckForWarning() const;
    void UpdateLayout();
    void UpdateVisibleProgressBar();

    TopLeftButtonState TopLeftButtonSprite() const { return _TopLeftButtonSprite; }
    void SetTopLeftButtonSprite(TopLeftButtonState value) { _TopLeftButtonSprite = value; }
    bool ShowProgressBar() const { return _ShowProgressBar; }
    void SetShowProgressBar(bool value) { _ShowProgressBar = value; }
    bool ShowStoreBar() const { return _ShowStoreBar; }
    void SetShowStoreBar(bool value) { _ShowStoreBar = value; }

    Ref<GameObject> warningTomate;
    Ref<Button> btBack;
    Ref<UI_AudioEvent_Panel> backAudioEvent, settingsAudioEvent;
    Ref<Text> screenTitle;
    Ref<TopbarBackSwap> backSwap;
    Ref<Text> currencyLabel, distanceLabel, hardCurrency_label, videoCoin_label;
    Ref<RectTransform> statsContainer;
    Ref<GameObject> distancePanel;   // the progress group
    Ref<GameObject> ButtonStore;
    Ref<GameObject> vipObject;
    Ref<GameObject> ticketObject;
    Ref<GameObject> progressDistanceObject;
    Ref<GameObject> CurrencyParentVideoCoin;
    Ref<ZavSequence> videoTokensFTUE;
    Ref<UITopbarSequences> topbarSequences;
    std::string strDistance;
    PlayerInfo_DAO* playerPersistentData = nullptr;
    std::string lastKeyToLocalize;
    UIStore::Placement storePlacement = UIStore::Placement::undefined;
    int cycle = 0;
    RoutineHandle videoTokensFTUECoroutine;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnTotalDistanceChanged(float metres);
    void WriteCounters();
    Routine UpdateLayoutRoutine();
    Routine VideoTokensFTUERoutine();

    bool _ShowProgressBar = false;
    bool _ShowStoreBar = false;
    TopLeftButtonState _TopLeftButtonSprite = TopLeftButtonState::SETTINGS;
};
