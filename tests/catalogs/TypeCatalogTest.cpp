/*
 * Exercises the behaviour that the type catalogs share, mostly through LevelTypesManager: handing
 * out ids, removal, lookups, and the hooks that enter a new entry in its catalog or take it out
 * again. The later tests load templates for parcel kinds through the resources of a test world,
 * both at once and on a later frame. Two rules run through all of it: an id of 0 marks an entry
 * that has none yet, and a lookup or load that finds nothing yields nullptr, while misuse throws
 * std::logic_error.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "catalogs/LevelTypesManager.h"
#include "catalogs/PostSubjectType.h"
#include "platform/Resources.h"
#include "support/TestWorld.h"

namespace Velmora {
namespace {

// Pass 0 as the id for an entry that should receive one from the catalog.
std::shared_ptr<LevelType> Level(int id, const char* name) {
    return std::make_shared<LevelType>(LevelTypeData{{id, name, ""}, "icon"});
}

class TypeCatalogTest : public ::testing::Test {
protected:
    LevelTypesManager catalog;
};

// The next id comes from a counter, not from the number of entries. After adding two and removing
// one, Count() is 1 and CurrentId() is still 2, so the next entry gets 3; counting entries would
// have handed out 2 again.
TEST_F(TypeCatalogTest, AddItemHandsOutIdsThatAreNeverReused) {
    const auto first = Level(0, "a");
    const auto second = Level(0, "b");
    EXPECT_EQ(catalog.AddItem(first), 1);
    EXPECT_EQ(catalog.AddItem(second), 2);
    catalog.RemoveItem(second.get());
    EXPECT_EQ(catalog.Count(), 1);
    EXPECT_EQ(catalog.CurrentId(), 2);
    EXPECT_EQ(catalog.AddItem(Level(0, "c")), 3);
}

// An empty pointer returns 0, which is no valid id, and leaves the counter alone, so the next real
// entry still gets 1.
TEST_F(TypeCatalogTest, EmptyEntryIsNotAddedAndTakesNoId) {
    EXPECT_EQ(catalog.AddItem(nullptr), 0);
    EXPECT_EQ(catalog.Count(), 0);
    EXPECT_EQ(catalog.CurrentId(), 0);
    EXPECT_EQ(catalog.AddItem(Level(0, "a")), 1);
}

TEST_F(TypeCatalogTest, RemoveItemTakesTheFirstOccurrenceAndIgnoresStrangers) {
    const auto entry = Level(1, "a");
    catalog.AddItem(entry);
    // The same object now fills two places, and a single RemoveItem must free just one of them.
    catalog.AddItem(entry);
    catalog.RemoveItem(nullptr);
    // The stranger has the same id and name but another address, and removal goes by address. The
    // temporary lives until the end of the statement, so the raw pointer is valid during the call.
    catalog.RemoveItem(Level(1, "a").get());
    EXPECT_EQ(catalog.Count(), 2);
    catalog.RemoveItem(entry.get());
    EXPECT_EQ(catalog.Count(), 1);
    EXPECT_EQ(catalog.GetByIndex(0), entry.get());
}

TEST_F(TypeCatalogTest, LookupsByIdIndexAndNameFindTheFirstMatchOrNothing) {
    // The second argument is the last id handed out, here the highest of the three. Ids are
    // deliberately out of order, so id 2 sits at index 1 and mixing up ids with indexes would
    // show.
    const LevelTypesManager filled({Level(4, "Same"), Level(2, "Same"), Level(9, "Other")}, 9);
    EXPECT_EQ(filled.GetById(2)->Name(), "Same");
    EXPECT_EQ(filled.GetById(2), filled.GetByIndex(1));
    EXPECT_EQ(filled.GetById(3), nullptr);
    EXPECT_EQ(filled.GetByName("Same"), filled.GetByIndex(0));
    EXPECT_EQ(filled.GetByName("same"), nullptr);
    EXPECT_EQ(filled.GetByName("Other"), filled.GetById(9));
    EXPECT_EQ(filled.GetByIndex(-1), nullptr);
    EXPECT_EQ(filled.GetByIndex(filled.Count()), nullptr);
    EXPECT_EQ(filled.GetByIndex(filled.Count() - 1)->ID(), 9);
    // Dereferenced so that the type_info objects are compared with their own ==, as their
    // addresses need not be equal for the same type.
    EXPECT_EQ(*filled.ElementType(), typeid(LevelType));
}

// The catalog accepts an entry of another class, and the mismatch surfaces only at the typed
// lookup. The entry keeps its id 5 when added; with a different id the lookup would find nothing
// and return nullptr instead of throwing.
TEST_F(TypeCatalogTest, TypedLookupOfAnEntryOfAnotherClassIsAnError) {
    catalog.AddItem(std::make_shared<PostSubjectType>(PostSubjectTypeData{{5, "Letters", "Parcel"}, "icon"}));
    EXPECT_THROW(catalog.GetById(5), std::logic_error);
}

using TypeEntryHooksTest = Testing::TestWorld;

TEST_F(TypeEntryHooksTest, NewEntryRegistersInItsCatalogAndAuthoredEntriesDoNot) {
    // The counter starts at 4 although the only entry has id 1, so the new entry must get 5, not
    // 2.
    auto catalog =
        std::make_shared<LevelTypesManager>(std::vector<std::shared_ptr<LevelType>>{Level(1, "a")}, 4);
    world->GetResources().RegisterAsset(LevelTypesManager::ClassName, catalog);
    const auto authored = Level(7, "authored");
    const auto fresh = Level(0, "fresh");

    authored->OnCreated(world->GetResources());
    // With id 0 the entry finds its catalog in the resources and adds itself; the authored one,
    // with id 7, stays out. That makes two entries: "a" and "fresh".
    fresh->OnCreated(world->GetResources());

    EXPECT_EQ(authored->ID(), 7);
    EXPECT_EQ(fresh->ID(), 5);
    EXPECT_EQ(catalog->Count(), 2);
    EXPECT_EQ(catalog->GetById(5), fresh.get());
    // Destruction takes the entry out of the catalog but does not turn the counter back.
    fresh->OnDestroyed(world->GetResources());
    EXPECT_EQ(catalog->GetById(5), nullptr);
    EXPECT_EQ(catalog->CurrentId(), 5);
}

// Without a registered catalog there is nowhere to get an id from, so creation throws instead of
// leaving the entry at 0.
TEST_F(TypeEntryHooksTest, NewEntryWithoutItsCatalogIsAnError) {
    EXPECT_THROW(Level(0, "fresh")->OnCreated(world->GetResources()), std::logic_error);
}

class Host : public Platform::Component {};
class FakeParcel : public Platform::Component {};

class TemplateLoadTest : public Testing::TestWorld {
protected:
    // "Bare" exists but has no FakeParcel, which separates a template lacking the component from a
    // template that is not registered at all.
    TemplateLoadTest() {
        world->GetResources().RegisterTemplate(
            "Parcel Letters", [](Platform::SceneObject& root) { root.AddComponent<FakeParcel>(); });
        world->GetResources().RegisterTemplate("Bare", [](Platform::SceneObject&) {});
    }

    static std::shared_ptr<PostSubjectType> Kind(const char* templateName) {
        return std::make_shared<PostSubjectType>(PostSubjectTypeData{{1, "Letters", templateName}, "icon"});
    }

    // The temporary kind is gone when this returns, while the callback may run frames later, so a
    // pending load must not depend on the kind still being alive.
    void Load(const char* templateName) {
        Kind(templateName)
            ->GetTemplate([this](Platform::Template* result) { loaded.push_back(result); }, host);
    }

    Host& host = Make("host").AddComponent<Host>();
    std::vector<Platform::Template*> loaded;
};

TEST_F(TemplateLoadTest, TemplateThereAtOnceReachesTheCallbackInsideTheCall) {
    world->GetResources().SetImmediateLoads(true);
    Load("Parcel Letters");
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_NE(loaded[0], nullptr);
    EXPECT_EQ(loaded[0]->Name(), "Parcel Letters");
}

TEST_F(TemplateLoadTest, TemplateLoadedAsynchronouslyArrivesOnALaterFrame) {
    Load("Parcel Letters");
    EXPECT_TRUE(loaded.empty());
    Frames(1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->Name(), "Parcel Letters");
    // Further frames must not deliver the same result again.
    Frames(2);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(TemplateLoadTest, UnknownTemplateArrivesAsNothing) {
    Load("No Such Template");
    Frames(1);
    // The expected vector holds one null pointer: a failed load still calls back, once, so a
    // caller waiting for the answer is not left hanging.
    EXPECT_EQ(loaded, std::vector<Platform::Template*>{nullptr});
}

TEST_F(TemplateLoadTest, CallbackNeverRunsOnceTheHostIsGone) {
    Load("Parcel Letters");
    // Destroyed before any frame has run, while the load is still pending. Unlike for an unknown
    // template, the callback is not called at all, not even with nullptr.
    world->DestroyImmediate(host.Owner());
    Frames(2);
    EXPECT_TRUE(loaded.empty());
}

// A template without the component and an unknown template both give nullptr, so the callback
// can't tell the two apart.
TEST_F(TemplateLoadTest, ParcelTemplateHandsOverThePrototypesComponentOrNothing) {
    world->GetResources().SetImmediateLoads(true);
    std::vector<FakeParcel*> parcels;
    const auto collect = [&parcels](FakeParcel* parcel) { parcels.push_back(parcel); };
    for (const char* name : {"Parcel Letters", "Bare", "No Such Template"}) {
        Kind(name)->PostSubjectTemplate<FakeParcel>(collect, host);
    }
    ASSERT_EQ(parcels.size(), 3u);
    ASSERT_NE(parcels[0], nullptr);
    EXPECT_TRUE(parcels[0]->Owner().IsTemplatePrototype());
    EXPECT_EQ(parcels[1], nullptr);
    EXPECT_EQ(parcels[2], nullptr);
}

}  // namespace
}  // namespace Velmora
