// An in-memory shop for the workshop's tests: items, prices, ownership, a balance, a store, the questions asked
// and a clock for the sounds.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "customization/workshop/WorkshopGameServices.h"
#include "customization/workshop/WorkshopServices.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace WorkshopTesting {
using namespace Customization;
using Module = CustomizationModule;

// The soft price comes before the hard one: Tier(2, "currency_or_hard", 1500, 30) costs 1500 soft
// or 30 hard. The tier's name is the same for each call.
inline TierData Tier(int id, const char* type, int soft, int hard) { return {id, "tier", type, soft, hard}; }

// The thumbnail's three layers are pure red, green and blue. None is white, which lets a test
// count an icon's painted layers by looking for colours other than white.
inline WorkshopItem Item(const std::string& id, PaintFinish finish = PaintFinish::none)
{
    WorkshopItem item;
    item.id = id;
    item.finish = finish;
    item.thumbnail = {Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f)};
    return item;
}

// Stands in for the game behind the page: the page calls the overrides, which read or change plain
// fields, and a test sets those fields beforehand and checks them afterwards. Nothing here starts
// work of its own or answers later.
struct Shop final : WorkshopServices {
    Engine* engine = nullptr;
    WorkshopCarItems items;
    CarCustomizationSet saved;
    int saves = 0;
    std::map<std::string, TierData> prices;
    // Keyed by kind and id together, so owning an id as one kind says nothing about the same id as
    // another.
    std::set<std::pair<CustomizationItem, std::string>> owned;
    int soft = 0, hard = 0;
    std::map<CustomizationItem, int> counted;
    // Gets an entry from a payment that went through; a refused one leaves no trace here.
    std::vector<std::string> spendIds;
    std::map<std::string, std::string> products;
    std::vector<std::string> productsAsked;
    std::vector<std::pair<Module, std::string>> painted;
    int wholeSetsApplied = 0;
    CarCustomizationSet lastSetApplied;
    std::vector<std::pair<int, bool>> needMore;
    std::vector<std::string> toasts;
    bool online = true;
    std::vector<std::pair<UI_SOUND_TYPE, double>> sounds;
    // The answers to the last question, kept until a test calls one. They are empty until
    // AskQuestion has run, and calling an empty one throws.
    std::function<void()> accept, cancel;
    std::vector<std::vector<std::string>> skinBatches;   // the skin miniatures asked for, one list per batch
    std::string question;

    CarCustomizationSet GetSavedData(CarStatus&) override { return saved; }
    void SaveData(CarStatus&, const CarCustomizationSet& set) override
    {
        saved = set;
        ++saves;
    }
    void PaintItem(CarStatus&, Module module, const std::string& id, bool) override { painted.emplace_back(module, id); }
    void ApplyCustomizationToCar(CarStatus&, const CarCustomizationSet& set, bool) override
    {
        lastSetApplied = set;
        ++wholeSetsApplied;
    }
    WorkshopCarItems GetCarItems(CarID) override { return items; }
    // Answers with a null miniature before returning, so the caller's callback runs in the middle
    // of its own call.
    void RequestCustomSkinThumb(CarID, Thumbnail done) override { done(nullptr); }
    // Records the request and drops the callback, so no miniature arrives in these tests.
    void RequestSkinMiniatures(CarID, const std::vector<std::string>& skins, SkinThumbnail) override
    {
        skinBatches.push_back(skins);
    }
    // A second question replaces the first along with both its answers.
    void AskQuestion(const std::string& key, std::function<void()> yes, std::function<void()> no) override
    {
        question = key;
        accept = std::move(yes);
        cancel = std::move(no);
    }
    // An id without a price gets a default tier instead of an error, so tests need to price just
    // the items they look at.
    TierData GetItemPrice(CarStatus&, Module, const std::string& id) override
    {
        const auto found = prices.find(id);
        return found == prices.end() ? TierData{} : found->second;
    }
    PaintFinish GetBodyColorFinish(const std::string& id) override
    {
        for (const WorkshopItem& item : items.Of(Module::BODY_COLOR).items) {
            if (item.id == id) return item.finish;
        }
        return PaintFinish::none;
    }
    bool IsItemPurchased(CarID, CustomizationItem kind, const std::string& id) override { return owned.count({kind, id}) > 0; }
    void BuyItem(CarID, CustomizationItem kind, const std::string& id) override { owned.insert({kind, id}); }
    std::vector<std::string> GetPurchasedSkins(CarID) override { return {}; }
    // No entry in products means the store doesn't sell it, which is different from an empty price
    // text.
    std::optional<std::string> GetProductPrice(const std::string& product) override
    {
        const auto found = products.find(product);
        return found == products.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // Only notes the request. The outcome is up to the test, which raises the purchase events
    // itself.
    void BuyProduct(const std::string& product) override { productsAsked.push_back(product); }
    bool RemoveCurrency(int amount, CustomizationItem, const std::string& id) override { return Spend(soft, amount, id); }
    bool RemoveHardCurrency(int amount, CustomizationItem, const std::string& id) override { return Spend(hard, amount, id); }
    // Shared by both currencies; the caller picks the balance by reference. Having exactly the
    // price is enough: 300 against 300 leaves 0, while 299 is refused with the balance and
    // spendIds untouched.
    bool Spend(int& balance, int amount, const std::string& id)
    {
        if (balance < amount) return false;
        balance -= amount;
        spendIds.push_back(id);
        return true;
    }
    void CountPurchase(CustomizationItem kind) override { ++counted[kind]; }
    // Uses the game's own id builder, so spend ids checked in tests have the real format.
    std::string GetAnalyticItemID(const PurchaseItem& item) override { return WorkshopGameServices().GetAnalyticItemID(item); }
    void ShowNeedMoreCredits(int amount, bool isHard) override { needMore.emplace_back(amount, isHard); }
    bool IsInternetAvailable() override { return online; }
    void ShowToast(const std::string& key, float) override { toasts.push_back(key); }
    // Returns the key itself, which keeps expected texts independent of any language.
    std::string GetLocalizedText(const std::string& key) override { return key; }
    // Stamps the sound with game time, so engine has to be set before the page can play its first
    // sound.
    void PlaySound(UI_SOUND_TYPE sound) override { sounds.emplace_back(sound, engine->time().time()); }
};

}  // namespace WorkshopTesting
