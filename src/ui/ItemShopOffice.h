#pragma once

#include "economy/BalanceManager.h"
#include "economy/Money.h"
#include "platform/Ref.h"
#include "ui/ItemShop.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Text;
}

namespace Velmora::Engine {

// A row of the office shop: one of the four location-wide upgrades.
class ItemShopOffice : public ItemShop {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _profitText;          // "{1}" now, "{2}" at the next level
    Platform::Ref<Platform::Text> _profitMaxLevelText;  // "{1}" the final effect
    Platform::Ref<Platform::Text> _priceText;           // "{1}" the price

    int Profit() const { return _profit; }
    Money Price() const { return _price; }

    // Takes the three label texts as patterns; the office shop calls it once.
    void Init() override;
    void SetProfit(const IntPair& values);
    void SetProfitMatLevel(int value);
    void SetPrice(Money price);

private:
    TextForReplace _profitTextForReplace;
    TextForReplace _profitMaxLevelTextForReplace;
    TextForReplace _priceTextForReplace;
    int _profit = 0;
    Money _price = 0;
};

}  // namespace Velmora::Engine
