/*
 * Fills the texts and icon of a product shop row; each text setter puts its values into the
 * pattern that Awake took from the label. The name label and the icon are optional, and their
 * setters do nothing without them.
 */
#include "ui/ItemShopProduct.h"

#include "economy/AbbreviationMoney.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

void ItemShopProduct::Awake() {
    // The base Awake subscribes the upgrade button; without this call presses would not reach
    // OnClick.
    ItemShop::Awake();
    _levelTextForReplace.Take(*_levelText);
    _accessLevelTextForReplace.Take(*_accessLevelText);
    _profitTextForReplace.Take(*_profitText);
    _priceTextForReplace.Take(*_priceText);
    if (_nameText) {
        _nameTextForReplace.Take(*_nameText);
    }
}

void ItemShopProduct::SetName(int idInLocation, const std::string& parcelKind) {
    if (_nameText) {
        _nameTextForReplace.Fill(*_nameText, {std::to_string(idInLocation), parcelKind});
    }
}

void ItemShopProduct::SetIcon(const std::string& sprite) {
    if (_iconImage) {
        _iconImage->sprite = sprite;
    }
}

void ItemShopProduct::SetLevel(int level) {
    _levelTextForReplace.Fill(*_levelText, {std::to_string(level)});
}

void ItemShopProduct::SetAccessLevel(int accessLevel) {
    _accessLevelTextForReplace.Fill(*_accessLevelText, {std::to_string(accessLevel)});
}

void ItemShopProduct::SetProfit(const IntPair& values) {
    FillProfit(std::to_string(values[0]), std::to_string(values[1]));
}

void ItemShopProduct::SetProfit(const MoneyPair& values) {
    FillProfit(std::to_string(values[0]), std::to_string(values[1]));
}

// Both SetProfit overloads end here with plain decimals, so 1500 reads "1500", while SetPrice goes
// through the abbreviation.
void ItemShopProduct::FillProfit(const std::string& now, const std::string& next) {
    _profitTextForReplace.Fill(*_profitText, {now, next});
}

void ItemShopProduct::SetPrice(Money price) {
    _priceTextForReplace.Fill(*_priceText, {AbbreviationMoney::ConvertToKMT(price)});
}

}  // namespace Velmora::Engine
