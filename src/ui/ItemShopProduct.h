#pragma once

#include <string>

#include "economy/BalanceManager.h"
#include "economy/Money.h"
#include "platform/Ref.h"
#include "ui/ItemShop.h"
#include "ui/TextForReplace.h"

namespace Velmora {
class OfficeType;
}

namespace Velmora::Platform {
class Image;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// A row of the product shop: the level of one office kind.
class ItemShopProduct : public ItemShop {
public:
    // Authored configuration.
    Platform::Ref<Platform::Image> _iconImage;
    Platform::Ref<Platform::Text> _levelText;        // "{1}" the office kind's level
    Platform::Ref<Platform::Text> _accessLevelText;  // "{1}" the player level that opens it
    Platform::Ref<Platform::Text> _profitText;       // "{1}" coins per parcel now, "{2}" next
    Platform::Ref<Platform::Text> _priceText;        // "{1}" the price
    // Optional: "{1}" the office's position in its location, "{2}" its parcel kind.
    Platform::Ref<Platform::Text> _nameText;

    Velmora::OfficeType* OfficeType() const { return _officeType; }
    void SetOfficeType(Velmora::OfficeType* officeType) { _officeType = officeType; }

    void SetIcon(const std::string& sprite);
    void SetLevel(int level);
    void SetAccessLevel(int accessLevel);
    void SetProfit(const IntPair& values);
    void SetProfit(const MoneyPair& values);
    void SetPrice(Money price);
    void SetName(int idInLocation, const std::string& parcelKind);

    void Awake() override;

private:
    void FillProfit(const std::string& now, const std::string& next);

    TextForReplace _levelTextForReplace;
    TextForReplace _accessLevelTextForReplace;
    TextForReplace _profitTextForReplace;
    TextForReplace _priceTextForReplace;
    TextForReplace _nameTextForReplace;
    Velmora::OfficeType* _officeType = nullptr;
};

}  // namespace Velmora::Engine
