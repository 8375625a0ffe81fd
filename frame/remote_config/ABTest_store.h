// The store's free video-gift chain and its soft-currency packs (key "abtest_store").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "frame/remote_config/BonusLabel.h"

class ABTest_store : public ABTest_Variant {
public:
    // One step of the chain. A visitor sees just the members named in Fields, so a new member
    // needs a line there too.
    struct VideoChainItem {
        std::string reward_type;   // "soft_currency" or "hard_currency"
        std::int32_t amount = 0;
        std::int32_t cooldown = 0;   // seconds

        template <class V>
        void Fields(V& v)
        {
            v("reward_type", reward_type);
            v("amount", amount);
            v("cooldown", cooldown);
        }
    };
    struct VideoChain {
        std::int32_t reset_cooldown = 0;   // seconds
        std::vector<VideoChainItem> items;

        template <class V>
        void Fields(V& v)
        {
            v("reset_cooldown", reset_cooldown);
            v("items", items);
        }
    };
    // soft_currency is the full amount with the bonus included, not the amount before it.
    struct SoftCurrencyPack {
        std::string pack_id;
        std::int32_t soft_currency = 0;
        std::int32_t hard_price = 0;
        std::int32_t bonus = 0;   // percent

        template <class V>
        void Fields(V& v)
        {
            v("pack_id", pack_id);
            v("soft_currency", soft_currency);
            v("hard_price", hard_price);
            v("bonus", bonus);
        }
    };

    // Its items keep the order of the configuration list.
    VideoChain video_chain_01;
    std::vector<SoftCurrencyPack> soft_packs;
    // Off unless the configuration turns it on.
    bool enable_soft_video = false;

    // Splits the pack's total into base and bonus: 1200 with a bonus of 20 gives 1200 × 100 / 120
    // = 1000, so the label shows 1000 + 200. A bonus of 0 or less gives an empty string.
    static std::string GetBonusString(const SoftCurrencyPack& pack, const NumberFormatter& format, std::string_view bonusWord)
    {
        return FormatBonusLabel(pack.soft_currency, pack.bonus, kSoftCurrencyBonusColour, format, bonusWord);
    }

    template <class V>
    void Fields(V& v)
    {
        // The base class's fields are visited first, then the store's own in this order.
        ABTest_Variant::Fields(v);
        v("video_chain_01", video_chain_01);
        v("soft_packs", soft_packs);
        v("enable_soft_video", enable_soft_video);
    }
};
