/*
 * Times the conveyor code on the null backend in three ways: the loop's Move alone, a whole world
 * step around the same loop, and the fixed update of a belt of slats. Both loop benchmarks build
 * their own LoopScene, whose constructor does the wiring, so the timed part is a single call.
 * Order matters in that constructor: the catalogs are registered before offices and parcels look
 * their types up, and the services exist before the offices that are given them. Inverted rate
 * counters turn the totals into time per parcel or per slat.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "catalogs/Catalogs.h"
#include "catalogs/OfficeType.h"
#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCollector.h"
#include "core/GameLayers.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BalanceManager.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "offices/Office.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/Layers.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"

namespace Velmora::Engine {
namespace {

// A full location's loop: 200 parcels on a five-point loop with six office branches. The offices
// are full, so every branch crossing asks for admission and every parcel rides on.
class LoopScene {
public:
    static constexpr int kParcels = 200;
    static constexpr int kOffices = 6;

    LoopScene() : _settings(Platform::SettingsStore::InMemory()), _world(_backend) {
        // A frame as long as the fixed delta makes each Step carry one fixed step, which the
        // per-parcel figure of ConveyorWorldFixedStep relies on.
        _backend.SetFrameSeconds(Platform::GameTime::kFixedDeltaTime);
        _world.AttachSettings(_settings.get());
        ContentData content;
        // Ids start at 1, and an office type shares its id with the parcel kind it takes, so the
        // lookups below use i + 1 and 1 + i % kOffices rather than plain indices.
        for (int kind = 1; kind <= kOffices; ++kind) {
            content.postSubjectTypes.items.push_back({{kind, "Parcel " + std::to_string(kind), ""}, ""});
            OfficeTypeData office;
            office.id = kind;
            office.name = "Office " + std::to_string(kind);
            office.postSubjectType = kind;
            content.officeTypes.items.push_back(office);
        }
        _catalogs = Catalogs::Register(_world.GetResources(), content, *_settings);

        Platform::SceneObject& services = _world.CreateObject("Services");
        auto& balance = services.AddComponent<BalanceManager>();
        auto& stored = services.AddComponent<Core::StoredValuesOfCore>(*_settings);
        auto& levels = services.AddComponent<UpgradeLevels>();
        auto& upgrades = services.AddComponent<Upgrades>();
        // The container lives only for this constructor. It hands out pointers to components that
        // stay in the world, and its bindings are made before the Inject calls that draw on them.
        Platform::Container container;
        container.BindSingle<Core::StoredValuesOfCore>(&stored);
        container.BindSingle<BalanceManager>(&balance);
        container.BindSingle<UpgradeLevels>(&levels);
        container.Inject(levels);
        container.Inject(upgrades);

        const float radius = 40.0f;  // a loop of about 250 units: one parcel every 1.25
        std::vector<glm::vec3> corners;
        for (int i = 0; i < 5; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 5.0f;
            corners.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        }
        cycle = &_world.CreateObject("Cycle").AddComponent<CycleConveyor>();
        // The loop is a closed curve, while the branches below are open ones with two points.
        cycle->_spline = Platform::Curve(corners, true);
        cycle->_spline.Refresh();
        cycle->SetSpeed(2.0f);

        for (int i = 0; i < kOffices; ++i) {
            // The half step puts the branches at 30, 90, 150 degrees and so on up to 330, so none
            // falls on a loop corner, which lie at multiples of 72 degrees.
            const float angle = 2.0f * 3.14159265f * (static_cast<float>(i) + 0.5f) / kOffices;
            const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
            // The references between office, branch and services are set before EndConstruction;
            // the first item and the loop's subscription follow once the pair is complete.
            _world.BeginConstruction();
            Platform::SceneObject& root = _world.CreateObject("Office");
            auto& office = root.AddComponent<Office>();
            auto& branch = _world.CreateObject("Branch", &root).AddComponent<OfficeBranchConveyor>();
            // The branch runs outwards from 32 to 48 units, so it crosses the loop: even a
            // straight side between two corners comes no nearer the centre than 40 x cos 36
            // degrees, about 32.4.
            branch._spline = Platform::Curve({out * (radius - 8.0f), out * (radius + 8.0f)}, false);
            branch._office = office;
            branch.SetSpeed(2.0f);
            office._conveyer = branch;
            office.SetOfficeType(_catalogs.officeTypes->GetById(i + 1));
            office.SetIdInLocation(i + 1);
            office.SetUpgradeLevels(levels);
            office.SetUpgrades(upgrades);
            office.SetBalanceManager(balance);
            _world.EndConstruction();
            office.AddItem(PostSubjectPriceType::Default);
            cycle->SubscribeOnTakeElement(branch);
        }

        const auto kinds = _catalogs.postSubjectTypes;
        for (int i = 0; i < kParcels; ++i) {
            Platform::SceneObject& parcel = _world.CreateObject("Parcel");
            parcel.SetLayer(Core::Layers::Parcel);
            auto& renderer = parcel.AddComponent<Platform::MeshRenderer>();
            auto& postSubject = parcel.AddComponent<PostSubject>();
            postSubject._meshRenderer = renderer;
            // Kinds repeat 1 to 6 along the loop. As 200 is 6 x 33 + 2, kinds 1 and 2 get 34
            // parcels and the others 33.
            postSubject.SetPostSubjectType(kinds->GetById(1 + i % kOffices));
            parcel.AddComponent<Platform::KinematicBody>();
            parcel.AddComponent<Platform::BoxCollider>().size = glm::vec3(0.5f);
            const ConveyerItemPtr item = MakeConveyerItem(parcel);
            cycle->AddItem(item, false);
            // Spreads the parcels evenly: number 50 starts at 0.25 and the last at 0.995, short of
            // 1, which is the same point as 0 on a closed loop. Set after AddItem so that this
            // position is the one that stands.
            item->TF = static_cast<float>(i) / kParcels;
        }
        // Runs the first frames here, so that their one-off work stays out of the timings.
        _world.RunFrames(2);
    }

    Platform::World& World() { return _world; }
    // Points at a component inside _world, so it is valid only as long as the scene.
    CycleConveyor* cycle = nullptr;

private:
    // Members are destroyed in reverse order, so the settings and the backend, both handed to the
    // world, must stay declared before it.
    std::unique_ptr<Platform::SettingsStore> _settings;
    Platform::NullBackend _backend;
    Platform::World _world;
    Catalogs _catalogs;
};

void PerParcel(benchmark::State& state) {
    // kIsRate divides the parcel count by the elapsed seconds and kInvert turns the result over:
    // 200 parcels x 1,000 iterations in 0.01 s give 50 ns. Call it after the timed loop, when the
    // iteration count is final.
    state.counters["ns_per_parcel"] =
        benchmark::Counter(static_cast<double>(LoopScene::kParcels) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The loop's own fixed step: every parcel advanced, placed, its body told, six branch points tested.
void ConveyorLoopMove(benchmark::State& state) {
    LoopScene scene;
    for (auto _ : state) {
        scene.cycle->Move();
    }
    PerParcel(state);
}
BENCHMARK(ConveyorLoopMove);

// A whole frame of one fixed step: the loop, the parcels' own fixed step, the physics step that
// applies the moves, and the rest of the frame.
void ConveyorWorldFixedStep(benchmark::State& state) {
    LoopScene scene;
    for (auto _ : state) {
        scene.World().Step();
    }
    PerParcel(state);
}
BENCHMARK(ConveyorWorldFixedStep);

// A belt of 30 slats over a belt surface, with `range(0)` moving parcels elsewhere in the scene:
// every slat probes the belt below it each fixed step.
void BeltSlatsStep(benchmark::State& state) {
    Platform::NullBackend backend;
    Platform::World world(backend);
    // Without immediate loads the template requested below might not be ready when Result is read
    // on the same line.
    world.GetResources().SetImmediateLoads(true);
    world.GetResources().RegisterTemplate("Slat", [](Platform::SceneObject&) {});
    Platform::SceneObject& surface = world.CreateObject("Surface");
    surface.SetLayer(Core::Layers::Belt);
    // Centred at z = 15 and 30 long, the surface spans z from 0 to 30, under the whole belt.
    surface.SetPosition({0, 0, 15});
    surface.AddComponent<Platform::BoxCollider>().size = glm::vec3(2, 0.5f, 30);
    Platform::SceneObject& belt = world.CreateObject("Belt");
    belt.SetLocalScale({1, 1, 29.5f});
    world.BeginConstruction();
    auto& slats = world.CreateObject("Slats", &belt).AddComponent<ConveyorBeltLinesElementController>();
    slats._distance = 1.0f;
    slats._lineTemplate = world.GetResources().LoadTemplateAsync("Slat")->Result();
    slats._speed = 2.0f;
    world.EndConstruction();
    for (int i = 0; i < state.range(0); ++i) {
        Platform::SceneObject& parcel = world.CreateObject("Parcel");
        parcel.SetLayer(Core::Layers::Parcel);
        // Rows of 20, starting at x = 20 and one unit apart: parcel 21 stands at x = 21, z = 1.
        // The surface is only 2 wide around x = 0, so the parcels add colliders to the scene
        // without lying under a slat.
        parcel.SetPosition({20.0f + static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        parcel.AddComponent<Platform::KinematicBody>();
        parcel.AddComponent<Platform::BoxCollider>();
    }
    world.RunFrames(1);
    for (auto _ : state) {
        slats.FixedUpdate();
    }
    // Divides by the slats that really stand, so the figure stays right if the belt's length or
    // spacing changes.
    state.counters["ns_per_slat"] = benchmark::Counter(
        static_cast<double>(slats.Lines().size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The run with no parcels is the baseline; the gap to the run with 200 is what unrelated colliders
// cost the probes.
BENCHMARK(BeltSlatsStep)->Arg(0)->Arg(200);

}  // namespace
}  // namespace Velmora::Engine
