/*
 * Fills the labels of an office shop row from patterns that Init must take before the setters run.
 * The current profit and the price are also kept as numbers, so Price returns the exact amount
 * while its label shows an abbreviated one.
 */
#include "ui/ItemShopOffice.h"

#include <string>

#include "economy/AbbreviationMoney.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

void ItemShopOffice::Init() {
    _profitTextForReplace.Take(*_profitText);
    _profitMaxLevelTextForReplace.Take(*_profitMaxLevelText);
    _priceTextForReplace.Take(*_priceText);
}

void ItemShopOffice::SetProfit(const IntPair& values) {
    _profit = values[0];
    _profitTextForReplace.Fill(*_profitText, {std::to_string(values[0]), std::to_string(values[1])});
}

void ItemShopOffice::SetProfitMatLevel(int value) {
    _profitMaxLevelTextForReplace.Fill(*_profitMaxLevelText, {std::to_string(value)});
}

void ItemShopOffice::SetPrice(Money price) {
    _price = price;
    _priceTextForReplace.Fill(*_priceText, {AbbreviationMoney::ConvertToKMT(price)});
}

}  // namespace Velmora::Engine
