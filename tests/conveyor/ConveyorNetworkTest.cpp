#include <map>

#include <gtest/gtest.h>

#include "conveyor/ConveyorWorld.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/PostSubjectsCreator.h"

namespace Velmora::Testing {
namespace {

using Engine::PostSubject;
using Engine::PostSubjectPriceType;

// A small location built in code: the creator feeding two begin lanes, a five-point loop, and two
// office branches with their offices. Nothing takes parcels out of the stocks but the test, which
// plays the forklift now and then through the office's own operation; so the stocks fill, parcels
// find no room, ride on, and are taken on a later lap.
class ConveyorNetworkTest : public ConveyorWorld {
protected:
    static constexpr float kSpeed = 2.5f;

    ConveyorNetworkTest() {
        cycle = &MakeCycle(Polygon(5, 6.0f), kSpeed, 1.0f);
        const glm::vec3 start = cycle->_spline.SegmentPoint(0);
        begin = &MakeConveyer<Engine::ConveyerBegin>("Begin", Platform::Curve(), kSpeed);
        begin->_splineRight =
            Platform::Curve({start + glm::vec3(10, 0, -4), start + glm::vec3(4, 0, -1), start}, false);
        begin->_splineLeft =
            Platform::Curve({start + glm::vec3(10, 0, 4), start + glm::vec3(4, 0, 1), start}, false);
        begin->SetNextConveyer(*cycle);
        begin->SetDistanceBetweenElements(1.0f);

        for (int kind = 1; kind <= 2; ++kind) {
            // Branches leave across segments 1 and 3 of the loop, outwards.
            const int segment = kind == 1 ? 1 : 3;
            const glm::vec3 a = cycle->_spline.SegmentPoint(segment);
            const glm::vec3 b = cycle->_spline.SegmentPoint(segment + 1);
            const glm::vec3 at = 0.5f * (a + b);
            const glm::vec3 out = glm::normalize(at);
            offices[kind] = MakeOffice(kind, kind, at - out * 0.5f, at + out * 6.0f, kSpeed, 3.0f);
            cycle->SubscribeOnTakeElement(*offices[kind].branch);
            offices[kind].collector->OnCollect.Subscribe(
                &offices[kind],
                [this, kind](const Engine::CollectedPostSubject& c) { OnCollected(kind, c); });
        }
        offices[2].office->UpgradeMaxStock();

        auto& creatorObject = Make("Creator");
        creator = &creatorObject.AddComponent<Engine::PostSubjectsCreator>();
        creator->_spawn = *begin;
        creator->_content = Make("Parcels");
        creator->_distanceBetweenPostSubjects = 1.0f;
        container.Inject(*creator);
        // Every fifth parcel golden, as the all-gold booster would make it.
        creator->OnCreatedPostSubject.Subscribe(this, [this](PostSubject& parcel) {
            ++created;
            if (created % 5 == 0) {
                parcel.SetPriceType(PostSubjectPriceType::Gold);
            }
        });
        clicker = &Make("Golden tap").AddComponent<Engine::GoldenPackageClicker>();
        clicker->OnClick.Subscribe(this, [this](PostSubject&) { ++tapped; });
    }

    void OnCollected(int kind, const Engine::CollectedPostSubject& collected) {
        ++stocked;
        EXPECT_EQ(collected.postSubjectType, &parcelKind(kind));
        const auto laps = lapsOf.find(collected.postSubject.Token().get());
        if (laps != lapsOf.end() && laps->second.laps > 0) {
            ++takenOnALaterLap;
        }
    }

    // Follows every parcel on the loop: a jump of its position value back to the start is a lap.
    void CountLaps() {
        for (const auto& item : cycle->Items()) {
            if (!item->Transform) {
                continue;
            }
            Ride& ride = lapsOf[item->Transform->GetComponent<PostSubject>()->Token().get()];
            if (ride.seen && item->TF < ride.lastTF - 0.5f) {
                ++ride.laps;
            }
            ride.seen = true;
            ride.lastTF = item->TF;
        }
    }

    void TapAGoldenParcelOnTheLoop() {
        for (const auto& item : cycle->Items()) {
            auto* parcel = item->Transform ? item->Transform->GetComponent<PostSubject>() : nullptr;
            if (parcel != nullptr && parcel->PriceType() == PostSubjectPriceType::Gold) {
                Platform::PointerEventData tap;
                tap.pointerPressRaycast.gameObject = parcel->Owner();
                clicker->OnPointerClick(tap);
                return;
            }
        }
    }

    void CheckNoOfficeOverflows() {
        for (int kind = 1; kind <= 2; ++kind) {
            const OfficeParts& parts = offices[kind];
            const int committed =
                parts.office->Occupancy() + static_cast<int>(parts.branch->ElementsInPathCount());
            ASSERT_LE(committed, parts.office->MaxStockOccupancy()) << "office " << kind;
        }
    }

    std::size_t OnBelts() const {
        std::size_t count = begin->ItemCount2() + cycle->ItemCount();
        for (int kind = 1; kind <= 2; ++kind) {
            count += offices.at(kind).branch->ItemCount();
        }
        return count;
    }

    struct Ride {
        bool seen = false;
        float lastTF = 0.0f;
        int laps = 0;
    };

    Engine::CycleConveyor* cycle = nullptr;
    Engine::ConveyerBegin* begin = nullptr;
    Engine::PostSubjectsCreator* creator = nullptr;
    Engine::GoldenPackageClicker* clicker = nullptr;
    std::map<int, OfficeParts> offices;
    std::map<const void*, Ride> lapsOf;
    int created = 0;
    int stocked = 0;
    int tapped = 0;
    int takenFromStock = 0;
    int takenOnALaterLap = 0;
};

TEST_F(ConveyorNetworkTest, TwoMinutesOfParcelsEndOnABeltInTheirOfficeOrTapped) {
    const int frames = static_cast<int>(120.0 / Platform::GameTime::kFixedDeltaTime);
    for (int frame = 1; frame <= frames; ++frame) {
        world->Step();
        CountLaps();
        CheckNoOfficeOverflows();
        if (frame % 150 == 0) {  // every 3 s the forklift takes a parcel from each office
            for (int kind = 1; kind <= 2; ++kind) {
                if (offices[kind].office->Occupancy() > 0) {
                    offices[kind].office->TakeItem();
                    ++takenFromStock;
                }
            }
        }
        if (frame % 400 == 200) {
            TapAGoldenParcelOnTheLoop();
        }
    }

    int inStock = 0;
    for (int kind = 1; kind <= 2; ++kind) {
        inStock += offices[kind].office->Occupancy();
    }
    // Parcels alive are on a belt or shrinking into their office.
    const std::size_t live = creator->Items().size();
    std::size_t shrinking = 0;
    for (PostSubject* parcel : creator->Items()) {
        shrinking += parcel->Owner().LocalScale().x < creator->_scalePostSubject ? 1u : 0u;
    }
    EXPECT_EQ(live, OnBelts() + shrinking);
    EXPECT_EQ(static_cast<std::size_t>(created), live + static_cast<std::size_t>(stocked + tapped));
    EXPECT_EQ(stocked, inStock + takenFromStock);

    EXPECT_GT(created, 60);
    EXPECT_GT(tapped, 3);
    EXPECT_GT(takenFromStock, 40);
    EXPECT_GT(takenOnALaterLap, 10);
    EXPECT_GT(cycle->ItemCount(), 3u);
}

}  // namespace
}  // namespace Velmora::Testing
