/*
 * Writes damaged and valid numbers into the saved settings and checks what the game reads and what
 * it leaves in the store. A table row names a key, a number and a reader; the test stores the
 * number, asks the matching getter through Read, then looks at the same key again. It goes on to
 * work out prices, occupancy and a truck payment on the level just read. The store has to be
 * written before the getter runs, because the check on the repair relies on that read.
 */
#include <gtest/gtest.h>

#include <string>

#include "DockWorld.h"
#include "catalogs/LevelLimit.h"

namespace Velmora::Engine {
namespace {

using Testing::DockWorld;

enum class Reader { OfficeKind, MaxStock, TruckCapacity, TruckSpeed, BeltSpeed, UpgradeCost };

// A value found in the store (as the store holds it: an upgrade level is kept minus 1), what the
// game reads, and what the store holds afterwards.
struct StoredLevelCase {
    const char* name;
    Reader reader;
    const char* key;
    int stored;
    int read;
    // For an upgrade this is read minus 1, as in stored 5, read 6, kept 5. For the office kind it
    // equals read, since that value is kept without the shift.
    int storedAfter;
};

class StoredLevelsTest : public DockWorld, public ::testing::WithParamInterface<StoredLevelCase> {
protected:
    int Read(Reader reader) {
        switch (reader) {
            case Reader::OfficeKind:
                return officeType->Level();
            case Reader::MaxStock:
                return office->GetMaxStockLevel();
            case Reader::TruckCapacity:
                return office->GetTruckCapacityLevel();
            case Reader::TruckSpeed:
                return office->GetTruckSpeedLevel();
            case Reader::BeltSpeed:
                return levels->Get(LocationUpgrade::BeltSpeed, -1);
            case Reader::UpgradeCost:
                return levels->Get(LocationUpgrade::UpgradeCost, -1);
        }
        // Every enumerator returns above, so this serves a value outside the enum.
        return -1;
    }
};

TEST_P(StoredLevelsTest, IsReadWithinItsRangeAndRepaired) {
    const StoredLevelCase& c = GetParam();
    settings->SetInt(c.key, c.stored);
    EXPECT_EQ(Read(c.reader), c.read);
    // Nothing runs between the read and this check, so the repair must be in the store once the
    // getter returns. A stored -1 would mean level 0; it is read as 1 and kept as 0.
    EXPECT_EQ(settings->GetInt(c.key), c.storedAfter);
    // Every price, effect and payment on the level is worked out without an overflow (the
    // sanitizer build stops on one), and a payment is never negative.
    office->GetPriceMaxStock();
    office->GetPriceTruckCapacity();
    office->GetPriceTruckSpeed();
    EXPECT_GE(office->MaxStockOccupancy(), 1);
    office->OnTruckShiped({PostSubjectPriceType::Default, PostSubjectPriceType::Gold});
    // Stops the test here when no payment came, since back() on an empty vector is undefined.
    ASSERT_FALSE(payments.empty());
    EXPECT_GE(payments.back(), 0);
}

// 2147483646 plus 1 still fits an int, while 2147483647 plus 1 does not, so both sides of that
// edge have a row. The smallest int is written as a subtraction because 2147483648 is no int
// literal.
INSTANTIATE_TEST_SUITE_P(
    Faults, StoredLevelsTest,
    ::testing::Values(
        StoredLevelCase{"OfficeKindAtTheLargestInt", Reader::OfficeKind, "Office1Level", 2147483647,
                        kMaxLevel, kMaxLevel},
        StoredLevelCase{"OfficeKindNegative", Reader::OfficeKind, "Office1Level", -3, 0, 0},
        StoredLevelCase{"OfficeKindClosedIsValid", Reader::OfficeKind, "Office1Level", 0, 0, 0},
        StoredLevelCase{"OfficeKindAtTheBound", Reader::OfficeKind, "Office1Level", kMaxLevel, kMaxLevel,
                        kMaxLevel},
        StoredLevelCase{"MaxStockNearTheLargestInt", Reader::MaxStock, "MaxStockLevel;1", 2147483646,
                        kMaxLevel, kMaxLevel - 1},
        StoredLevelCase{"TruckSpeedNearTheLargestInt", Reader::TruckSpeed, "TruckSpeedLevel;1", 2147483646,
                        kMaxLevel, kMaxLevel - 1},
        StoredLevelCase{"TruckSpeedAtTheLargestInt", Reader::TruckSpeed, "TruckSpeedLevel;1", 2147483647,
                        kMaxLevel, kMaxLevel - 1},
        StoredLevelCase{"TruckCapacityZero", Reader::TruckCapacity, "TruckCapacityLevel;1", -1, 1, 0},
        StoredLevelCase{"TruckCapacityAtTheSmallestInt", Reader::TruckCapacity, "TruckCapacityLevel;1",
                        -2147483647 - 1, 1, 0},
        StoredLevelCase{"BeltSpeedNearTheLargestInt", Reader::BeltSpeed, "1BeltSpeedLevel", 2147483646,
                        kMaxLevel, kMaxLevel - 1},
        StoredLevelCase{"UpgradeCostInPlayIsKept", Reader::UpgradeCost, "1UpgradeCostLevel", 5, 6, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Engine
