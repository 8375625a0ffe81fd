// The promotional popups (key "abtest_popups"): one rule per row, built for the popup scheduler.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/Pop_ups_Item.h"
#include "frame/remote_config/RemoteBuildResult.h"
#include "platform/enum_names.h"

// A forward declaration is enough for a vector of shared pointers; code that creates or reads a
// rule needs the full header.
class PopupBehaviour;

class ABTest_popups : public ABTest_Variant {
public:
    // The numbers are fixed explicitly, so reordering the lines changes nothing. Here none is the
    // last member, so a zero-initialised PopupType is rate_us, not none.
    enum class PopupType : int {
        rate_us = 0,
        starter_pack = 1,
        suscription = 2,
        daily_reward = 3,
        time_limited_offer_pack = 4,
        recomended_purchase = 5,
        none = 6
    };
    // Unlike in PopupType, none is 0 here, so a zero-initialised Placements means no placement.
    enum class Placements : int {
        none = 0,
        garage = 1,
        main_menu = 2,
        iap_shop = 3,
        pause = 4,
        challenge_ends = 5,
        car_claimed = 6,
        game_modes_menu = 7,
        scroll_daily_button = 8,
        scroll_suscription_button = 9,
        scroll_starter_button = 10,
        scroll_tlo = 11,
        starter_garage_button = 12,
        suscription_garage_button = 13,
        suscription_pause_button = 14,
        daily_garage_button = 15,
        rate_us_button_config = 16,
        customization_body = 17,
        customization_wheel = 18,
        customization_wheelColor = 19,
        customization_skin = 20
    };

    std::vector<Pop_ups_Item> popups;   // raw rows, dropped by Initialize
    // Filled by Initialize in row order and empty before it. Ownership is shared, so a rule handed
    // out stays alive after a later Initialize clears this list.
    std::vector<std::shared_ptr<PopupBehaviour>> popupBehaviours;

    // A popup id that is not a PopupType name stops the reading of the text.
    RemoteBuildResult Initialize();

    // Lists the members for a visitor, the base class's fields first. Only the raw rows are
    // offered as data; the built rules go through NotSerialized because Initialize derives them
    // from the rows.
    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("popups", popups);
        v.NotSerialized("popupBehaviours", popupBehaviours);
    }
};

// Links each member to its text. The table is separate from the enum, so a new member must be
// added in both places, or a lookup by name will not find it. The spellings "suscription" and
// "recomended_purchase" are what the text is compared with, so correcting them here would stop
// rows that use them from matching.
template <>
struct EnumNames<ABTest_popups::PopupType> {
    using T = ABTest_popups::PopupType;
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::rate_us, "rate_us"}, {T::starter_pack, "starter_pack"}, {T::suscription, "suscription"},
        {T::daily_reward, "daily_reward"}, {T::time_limited_offer_pack, "time_limited_offer_pack"},
        {T::recomended_purchase, "recomended_purchase"}, {T::none, "none"}};
};

// The same pairing for placements, with the same need to stay in step with the enum. Letter case
// counts for an exact lookup: "customization_wheelColor" has a capital C.
template <>
struct EnumNames<ABTest_popups::Placements> {
    using T = ABTest_popups::Placements;
    static constexpr std::pair<T, std::string_view> kNames[] = {
        {T::none, "none"}, {T::garage, "garage"}, {T::main_menu, "main_menu"}, {T::iap_shop, "iap_shop"},
        {T::pause, "pause"}, {T::challenge_ends, "challenge_ends"}, {T::car_claimed, "car_claimed"},
        {T::game_modes_menu, "game_modes_menu"}, {T::scroll_daily_button, "scroll_daily_button"},
        {T::scroll_suscription_button, "scroll_suscription_button"}, {T::scroll_starter_button, "scroll_starter_button"},
        {T::scroll_tlo, "scroll_tlo"}, {T::starter_garage_button, "starter_garage_button"},
        {T::suscription_garage_button, "suscription_garage_button"},
        {T::suscription_pause_button, "suscription_pause_button"}, {T::daily_garage_button, "daily_garage_button"},
        {T::rate_us_button_config, "rate_us_button_config"}, {T::customization_body, "customization_body"},
        {T::customization_wheel, "customization_wheel"}, {T::customization_wheelColor, "customization_wheelColor"},
        {T::customization_skin, "customization_skin"}};
};
