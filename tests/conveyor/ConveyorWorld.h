/*
 * Gives conveyor and office tests a small working game world without scene files. The constructor
 * fills the catalogs, registers parcel templates, then creates the services, binds them in the
 * container and injects those that need it, in that order. The builders rely on this: MakeParcel
 * and MakeOffice look their kind up in the catalogs, and offices receive the same services through
 * setters. Conveyors come from MakeConveyer with a curve and a speed, and tests advance everything
 * by stepping the world.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogs/Catalogs.h"
#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "conveyor/ConveyerBegin.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/FeedingConveyor.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCollector.h"
#include "core/GameLayers.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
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
#include "support/CoreStubs.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {

// A world with the catalogs of one location of six office kinds (office kind i takes parcel kind
// i), parcel templates, the economy and the stored values, and builders for conveyors and offices.
// Frames last one fixed step, so each frame moves the conveyors exactly once.
class ConveyorWorld : public TestWorld {
protected:
    // Kinds are numbered from 1 to this value, so loops over them start at 1 and include it.
    static constexpr int kKinds = 6;

    ConveyorWorld() : settings(Platform::SettingsStore::InMemory()) {
        backend.SetFrameSeconds(Platform::GameTime::kFixedDeltaTime);
        world->AttachSettings(settings.get());
        // With immediate loads a request has its result as soon as it is made, which MakeParcel
        // counts on when it reads Result() without stepping a frame.
        resources().SetImmediateLoads(true);
        ContentData content;
        LocationTypeData location;
        location.id = 1;
        location.name = "Harbour";
        // One number ties the entries together: kind 3 gives parcel type 3 named "Parcel 3",
        // template "Parcel3" and office type 3 that takes parcel type 3. The template name has no
        // space and must match the registered one exactly.
        for (int kind = 1; kind <= kKinds; ++kind) {
            PostSubjectTypeData parcel;
            parcel.id = kind;
            parcel.name = "Parcel " + std::to_string(kind);
            parcel.templateName = "Parcel" + std::to_string(kind);
            content.postSubjectTypes.items.push_back(parcel);
            OfficeTypeData office;
            office.id = kind;
            office.name = "Office " + std::to_string(kind);
            office.postSubjectType = kind;
            content.officeTypes.items.push_back(office);
            location.officeTypes.push_back(kind);
            resources().RegisterTemplate(parcel.templateName, BuildParcel);
        }
        // Added only after the loop, because the list takes a copy and the location must already
        // hold its six office kinds.
        content.locationTypes.items.push_back(location);
        catalogs = Catalogs::Register(resources(), content, *settings);
        // The stub's location is set before any service is injected, so a service that asks for it
        // finds it filled.
        locationManager.location = catalogs.locationTypes->GetById(1);

        Platform::SceneObject& services = Make("Services");
        balance = &services.AddComponent<Engine::BalanceManager>();
        stored = &services.AddComponent<Core::StoredValuesOfCore>(*settings);
        container.BindSingle<Core::ILocationManager>(&locationManager);
        container.BindSingle<Core::ILevelManager>(&levelManager);
        container.BindSingle<Engine::BalanceManager>(balance);
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        levels = &services.AddComponent<Engine::UpgradeLevels>();
        upgrades = &services.AddComponent<Engine::Upgrades>();
        // Both are bound before either is injected, so the order of the two Inject calls does not
        // matter if one asks for the other.
        container.BindSingle<Engine::UpgradeLevels>(levels);
        container.BindSingle<Engine::Upgrades>(upgrades);
        container.Inject(*levels);
        container.Inject(*upgrades);
    }

    Platform::Resources& resources() { return world->GetResources(); }
    // The lookup is dereferenced unchecked, so kind must lie between 1 and kKinds; the same holds
    // for parcelKind().
    Velmora::OfficeType& officeType(int kind) { return *catalogs.officeTypes->GetById(kind); }
    Velmora::PostSubjectType& parcelKind(int kind) { return *catalogs.postSubjectTypes->GetById(kind); }

    // A parcel as its template makes it: the parcel, its renderer, body and collider, and a model.
    static void BuildParcel(Platform::SceneObject& root) {
        root.SetLayer(Core::Layers::Parcel);
        auto& renderer = root.AddComponent<Platform::MeshRenderer>();
        auto& parcel = root.AddComponent<Engine::PostSubject>();
        // Links that a template would carry are set by hand here. The same builder serves every
        // kind, so it leaves the parcel type open and MakeParcel fills it in.
        parcel._meshRenderer = renderer;
        parcel._defaultMaterial.color = Platform::Color::Rgb(0xB07A4A);
        parcel._goldMaterial.color = Platform::Color::Rgb(0xFFD24A);
        parcel._goldMaterial.emission = Platform::Color::Rgb(0x806010);
        root.AddComponent<Platform::KinematicBody>();
        root.AddComponent<Platform::BoxCollider>().size = glm::vec3(0.5f);
        root.GetWorld().CreateObject("Model", &root);
    }

    Engine::PostSubject& MakeParcel(
        int kind, Engine::PostSubjectPriceType price = Engine::PostSubjectPriceType::Default) {
        auto request = resources().LoadTemplateAsync(parcelKind(kind).TemplateName());
        auto& parcel = *resources().Instantiate(*request->Result()).GetComponent<Engine::PostSubject>();
        // The type comes first and the price second, so the parcel already knows its kind when its
        // price type is applied.
        parcel.SetPostSubjectType(&parcelKind(kind));
        parcel.SetPriceType(price);
        return parcel;
    }

    Engine::ConveyerItemPtr ItemFor(Engine::PostSubject& parcel) {
        return Engine::MakeConveyerItem(parcel.Owner());
    }

    // A straight curve between two local points.
    static Platform::Curve Straight(const glm::vec3& from, const glm::vec3& to) {
        return Platform::Curve({from, to}, false);
    }

    // Corners lie at equal angles in the xz plane, the first at centre + (radius, 0, 0). With 4
    // corners and radius 6 they are (6,0,0), (0,0,6), (-6,0,0) and (0,0,-6), up to rounding. The
    // curve is closed, so the last corner joins the first without being repeated.
    static Platform::Curve Polygon(int corners, float radius, const glm::vec3& centre = glm::vec3(0.0f)) {
        std::vector<glm::vec3> points;
        for (int i = 0; i < corners; ++i) {
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(corners);
            points.push_back(centre + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
        }
        return Platform::Curve(std::move(points), true);
    }

    // Works for a conveyor type that has a _spline field and SetSpeed(). Without a parent the
    // object stands at the top of the scene, and the curve's points are local to it.
    template <class TConveyer>
    TConveyer& MakeConveyer(const char* name, Platform::Curve curve, float speed,
                            Platform::SceneObject* parent = nullptr) {
        auto& conveyer = Make(name, parent).AddComponent<TConveyer>();
        conveyer._spline = std::move(curve);
        conveyer.SetSpeed(speed);
        return conveyer;
    }

    Engine::CycleConveyor& MakeCycle(Platform::Curve curve, float speed, float room = 1.0f) {
        auto& cycle = MakeConveyer<Engine::CycleConveyor>("Cycle", std::move(curve), speed);
        // room is the distance kept between neighbouring parcels, so a larger value lets fewer of
        // them ride the loop.
        cycle.SetDistanceBetweenElements(room);
        return cycle;
    }

    // An office of `kind` at `idInLocation` with its branch (world points `from` → `to`) and its
    // collector, wired as the office template wires them.
    struct OfficeParts {
        // Plain pointers into components owned by their scene objects; they are valid only as long
        // as the office object lives. The null defaults let a map create an empty entry before
        // MakeOffice fills it.
        Engine::Office* office = nullptr;
        Engine::OfficeBranchConveyor* branch = nullptr;
        Engine::PostSubjectsCollector* collector = nullptr;
    };

    OfficeParts MakeOffice(int kind, int idInLocation, const glm::vec3& from, const glm::vec3& to,
                           float speed, float shrinkSpeed = 4.0f) {
        // Office, branch and collector refer to one another, so they are created and linked inside
        // one construction block and none is complete before the block ends.
        world->BeginConstruction();
        OfficeParts parts;
        Platform::SceneObject& root = Make(("Office " + std::to_string(idInLocation)).c_str());
        parts.office = &root.AddComponent<Engine::Office>();
        parts.branch = &Make("Branch", &root).AddComponent<Engine::OfficeBranchConveyor>();
        // The points are local to the branch. They serve as world points because neither the root
        // nor the branch is moved or turned here; moving the office later carries its branch
        // along.
        parts.branch->_spline = Straight(from, to);
        parts.branch->_office = *parts.office;
        parts.branch->SetSpeed(speed);
        parts.collector = &root.AddComponent<Engine::PostSubjectsCollector>();
        parts.collector->_officeConveyer = *parts.branch;
        parts.collector->_speedScaling = shrinkSpeed;
        parts.office->_conveyer = *parts.branch;
        parts.office->_postSubjectsCollector = *parts.collector;
        parts.office->SetOfficeType(&officeType(kind));
        parts.office->SetIdInLocation(idInLocation);
        // The services are handed over by setters and not by the container, still within the
        // block, so the office has its type, id and services when construction ends.
        parts.office->SetUpgradeLevels(*levels);
        parts.office->SetUpgrades(*upgrades);
        parts.office->SetBalanceManager(*balance);
        parts.office->SetLocationManager(Platform::Ref<Core::ILocationManager>(&locationManager));
        parts.office->SetLevelManager(Platform::Ref<Core::ILevelManager>(&levelManager));
        world->EndConstruction();
        return parts;
    }

    // Frames until `done` holds, at most `limit` frames; true when it held.
    template <class Pred>
    bool FramesUntil(Pred done, int limit = 3000) {
        // The condition is tested before each step, so nothing moves if it already holds. The
        // default limit of 3000 frames at 0.02 s is 60 s of game time.
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            world->Step();
        }
        // The last step may be the one that meets the condition, so it is tested once more after
        // the loop.
        return done();
    }

    std::unique_ptr<Platform::SettingsStore> settings;
    Catalogs catalogs;
    // The container and the offices hold the addresses of these two stubs, so a test changes what
    // they see by changing the stub, not by replacing it.
    StubLocationManager locationManager;
    StubLevelManager levelManager;
    // Set by the constructor and owned by the "Services" object; destroying that object would
    // leave these four pointers dangling.
    Engine::BalanceManager* balance = nullptr;
    Core::StoredValuesOfCore* stored = nullptr;
    Engine::UpgradeLevels* levels = nullptr;
    Engine::Upgrades* upgrades = nullptr;
    Platform::Container container;
};

}  // namespace Velmora::Testing
