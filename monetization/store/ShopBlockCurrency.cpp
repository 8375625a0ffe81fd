#include "monetization/store/ShopBlockCurrency.h"

#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "monetization/store/UIStorePack.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"

// Each card is named after what it sells ("Card_" + the product, "SoftCard_" + the pack's number from 1), so
// scripts and tests reach a product's card whatever the order; a soft card beyond the remote packs hides.
void ShopBlockCurrency::Init()
{
    RemoteConfig* config = RemoteConfig::instance();
    const RemoteData* data = config ? config->inGameData.get() : nullptr;
    for (std::size_t k = 0; k < packs.size(); ++k) {
        UIStorePack* card = packs[k].get();
        if (!card) continue;
        if (hardCurrency) {
            const StoreItem item = data ? data->abtest_shop_order.GetStoreItemByOrder(static_cast<int>(k)) : StoreItem::minipack;
            card->gameObject().SetName("Card_" + std::string(EnumName(item).value_or("")));
            card->InitHardCurrency(item);
            ShowPicture(*card, static_cast<std::size_t>(item));
            continue;
        }
        card->gameObject().SetName("SoftCard_" + std::to_string(k + 1));
        const bool hasPack = data && k < data->abtest_store.soft_packs.size();
        card->gameObject().SetActive(hasPack);
        if (hasPack) card->InitSoftCurrency(data->abtest_store.soft_packs[k], static_cast<int>(k));
        ShowPicture(*card, k);
    }
}

// A card without a picture of its own keeps the one it has.
void ShopBlockCurrency::ShowPicture(UIStorePack& card, std::size_t picture) const
{
    if (!card.packImage || picture >= packImages.size()) return;
    card.packImage->SetSprite(packImages[picture]);
}

void ShopBlockCurrency::OnClose()
{
    for (const Ref<UIStorePack>& card : packs) {
        if (card) card->TabOnDisable();
    }
}
