/*
 * Holds one store product and works out its price text. `internetData` decides the source: when it
 * is set, the store's localised price is used, otherwise the text given at construction.
 * GetPriceWithFont also makes sure the store's text can be drawn, and a purchase is handed to
 * InAppsManager by store item.
 */
#include "monetization/store/InApp.h"

#include "platform/font_library.h"
#include "ui/navigation/UINavigationManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {
// Removes blanks inside the text as well as at its ends, so " a. b" becomes "a.b".
std::string WithoutBlanks(std::string_view text)
{
    std::string kept(text);
    std::erase_if(kept, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return kept;
}

std::string InAppNoBreakSpacesAsBlanks(const std::string& text)
{
    static constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The no-break space takes two bytes in UTF-8, hence the extra step past the second one.
        // At the end of the text compare uses just the bytes that are left, so it does not read
        // beyond them.
        if (text.compare(i, kNoBreakSpace.size(), kNoBreakSpace) == 0) {
            spaced.push_back(' ');
            ++i;
            continue;
        }
        spaced.push_back(text[i]);
    }
    return spaced;
}

// The shortest text that reads back as the same price: 4.99 gives "4.99", 5 gives "5".
std::string InAppDecimalText(double value)
{
    // The shortest form of a double needs at most 24 characters, so 32 are enough. to_chars writes
    // no terminator, and the end comes from `written.ptr`.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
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

std::string InApp::GetPriceWithFont(const FontLibrary* font) const
{
    if (!internetData) return price_no_internet;
    const std::string& text = internetData->localizedPriceString;
    if (text.empty() || !font) return text;
    std::string spaced = InAppNoBreakSpacesAsBlanks(text);
    // Blanks replace no-break spaces before the test, so a font lacking only that character still
    // shows the store's text. If another character is missing, such as a currency sign, the price
    // is rebuilt from its code, for example "USD 4.99".
    if (font->HasCharacters(spaced)) return spaced;
    return internetData->isoCurrencyCode + " " + InAppDecimalText(internetData->localizedPrice);
}

// Without store data this is a flat 1.0; `price_no_internet` is not parsed.
double InApp::GetPrize() const { return internetData ? internetData->localizedPrice : 1.0; }

void InApp::DoPurchase(InAppsManager::Placements_Purchase placement) const
{
    if (InAppsManager* manager = InAppsManager::instance()) manager->BuyProduct(placement, item);
}

void InApp::PurchaseSuccessfullCallback()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->CloseLastPopUp();
}
