#include "monetization/store/InApp.h"

#include "ui/navigation/UINavigationManager.h"

#include <algorithm>
#include <utility>

namespace {
std::string WithoutBlanks(std::string_view text)
{
    std::string kept(text);
    std::erase_if(kept, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return kept;
}
}  // namespace

InApp::InApp(StoreItem storeItem, ProductType type, std::string_view androidId, std::string_view iosId,
             std::string priceWithoutInternet)
    : item(storeItem),
      product_type(type),
      product_id_android(WithoutBlanks(androidId)),
      product_id_ios(WithoutBlanks(iosId)),
      price_no_internet(std::move(priceWithoutInternet))
{
}

std::string InApp::GetPrice() const { return internetData ? internetData->localizedPriceString : price_no_internet; }

double InApp::GetPrize() const { return internetData ? internetData->localizedPrice : 1.0; }

void InApp::DoPurchase(InAppsManager::Placements_Purchase placement) const
{
    if (InAppsManager* manager = InAppsManager::instance()) manager->BuyProduct(placement, item);
}

void InApp::PurchaseSuccessfullCallback()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->CloseLastPopUp();
}
