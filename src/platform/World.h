#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/GameTime.h"
#include "platform/Random.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneObject.h"
#include "platform/TypeSlot.h"
#include "platform/UpdateList.h"
#include "platform/WorldContext.h"

namespace Velmora::Platform {

class SettingsStore;
class Resources;
class Scenes;
class Physics;
class Camera;
class Graphics;

struct WorldOptions {
    std::uint64_t seed = 1;
    int maxFixedStepsPerFrame = 8;
};

// Owns every scene object and runs the frame:
// 1 input, 2 Start, 3 fixed steps (FixedUpdate, physics, fixed routines), 4 Update,
// 5 frame routines, 6 LateUpdate, 7 end of frame (destroys, settings commit), 8 render.
class World {
public:
    explicit World(IBackend& backend, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame of `seconds` real time (the backend's frame time when negative).
    void Step(double seconds = -1.0);
    // Frames until `seconds` of game time have passed at the backend's frame time.
    void RunSeconds(double seconds);
    void RunFrames(int frames);
    // Pause and resume notifications: OnApplicationPause on every component, then a commit.
    void NotifyPause(bool paused);

    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);           // at the end of the frame
    void Destroy(Component& component);          // at the end of the frame
    void DestroyImmediate(SceneObject& object);  // now
    void DestroyImmediate(Component& component);
    void DontDestroyOnSceneChange(SceneObject& object);
    // Roots of the scene (objects without parent), prototypes excluded.
    std::vector<SceneObject*> Roots() const;
    SceneObject* Find(const std::string& name) const;
    template <class T>
    T* FindComponent() const;
    template <class T>
    std::vector<T*> FindComponents() const;

    // Objects created inside a construction batch get Awake and OnEnable when the outermost batch
    // ends, so builders can set authored fields first (templates and scenes use this).
    void BeginConstruction();
    void EndConstruction();

    GameTime& Time() { return _time; }
    const GameTime& Time() const { return _time; }
    Random& Rng() { return _random; }
    RoutineScheduler& Routines() { return _routines; }
    const PointerState& Pointer() const { return _pointer; }
    IBackend& Backend() { return _backend; }
    Resources& GetResources() { return *_resources; }
    Scenes& GetScenes() { return *_scenes; }
    Physics& GetPhysics() { return *_physics; }
    Graphics& GetGraphics() { return *_graphics; }
    // The world's single instances by type (the ads controller, for one).
    WorldContext& Context() { return _context; }
    const WorldContext& Context() const { return _context; }
    // The settings store, when one is attached (the game always has one; small tests may not).
    SettingsStore* Settings() const { return _settings; }
    void AttachSettings(SettingsStore* store) { _settings = store; }
    Camera* MainCamera() const;
    void SetMainCamera(Camera* camera);
    int CurrentScene() const { return _currentScene; }
    // The backend asked to close (the window's close button).
    bool QuitRequested() const { return _quitRequested; }
    // The developer overlay key was pressed this frame.
    bool OverlayToggled() const { return _overlayToggled; }
    // Escape or Back was pressed this frame.
    bool BackRequested() const { return _backRequested; }

    std::size_t ObjectCount() const { return _objects.size(); }
    // Changes whenever an object changes parent or gains or loses a component: caches of what lies
    // above an object (a root canvas) compare it.
    std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
    std::size_t ComponentCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Scenes;
    friend class Resources;

    void RegisterComponent(Component& component);
    void Awaken(Component& component);
    void ActivationChanged(Component& component, bool nowActive);
    // Brings a component's awake and enabled state in line with its flags: Awake, OnEnable or
    // OnDisable as needed, and a place in the next Start pass.
    void Reconcile(Component& component);
    void ReconcileHooks(Component& component);
    // Puts a component into the lists of its hooks, or out of them, as it is runnable or not.
    void SyncUpdateLists(Component& component);
    void RunStartPass();
    void RunFixedSteps();
    void EndOfFrame();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Release(SceneObject& object);
    void CompactLists(bool force = false);
    static void SortByCreation(std::vector<Component*>& components);
    static constexpr std::size_t kDeadComponentsBeforeSweep = 256;
    SceneObject& NewObject(const std::string& name, SceneObject* parent, bool prototype);

    IBackend& _backend;
    WorldOptions _options;
    GameTime _time;
    Random _random;
    RoutineScheduler _routines;
    PointerState _pointer;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Component*> _all;
    // Every component by concrete class id, in creation order: lookups by type visit only the
    // classes that are a T.
    std::vector<std::vector<Component*>> _byClass;
    // Per type looked up (by TypeSlotOf): the classes known to be one, found once per class.
    struct ClassesOfType {
        std::size_t examined = 0;                // classes of _byClass asked so far
        std::vector<ComponentClassId> matching;  // they are a T
        std::vector<ComponentClassId> unknown;   // they had no component to ask yet
    };
    template <class T>
    const std::vector<ComponentClassId>& ClassesOf() const;
    mutable std::vector<ClassesOfType> _classesOfType;
    UpdateList _updates;
    UpdateList _fixedUpdates;
    UpdateList _lateUpdates;
    std::vector<Component*> _pendingStart;
    // The size of _pendingStart after a pass that left only waiting components in it.
    static constexpr std::size_t kUnsettled = static_cast<std::size_t>(-1);
    std::size_t _settledStarts = kUnsettled;
    // Scratch lists of the start pass.
    std::vector<Component*> _startPass;
    std::vector<Component*> _startWaiting;
    std::vector<Component*> _pendingAwake;
    std::vector<Ref<SceneObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<Scenes> _scenes;
    std::unique_ptr<Physics> _physics;
    std::unique_ptr<Graphics> _graphics;
    SettingsStore* _settings = nullptr;
    WorldContext _context;
    Ref<Camera> _mainCamera;
    std::uint64_t _nextOrder = 1;
    std::uint64_t _hierarchyVersion = 1;
    double _fixedAccumulator = 0.0;
    int _constructionDepth = 0;
    int _buildingPrototype = 0;
    int _currentScene = 0;
    bool _listsDirty = false;
    bool _objectsDied = false;
    std::size_t _deadComponents = 0;
    std::vector<SceneObject*> _ownersWithDeadComponents;
    bool _inFrame = false;
    bool _quitRequested = false;
    bool _overlayToggled = false;
    bool _backRequested = false;
};

template <class T>
const std::vector<ComponentClassId>& World::ClassesOf() const {
    const std::size_t slot = TypeSlotOf<T>();
    if (slot >= _classesOfType.size()) {
        _classesOfType.resize(slot + 1);
    }
    ClassesOfType& classes = _classesOfType[slot];
    auto ask = [&](ComponentClassId id) {
        const std::vector<Component*>& list = _byClass[id];
        if (list.empty()) {
            return false;
        }
        if (ComponentAs<T>(*list.front()) != nullptr) {
            classes.matching.insert(std::upper_bound(classes.matching.begin(), classes.matching.end(), id),
                                    id);
        }
        return true;
    };
    std::erase_if(classes.unknown, ask);
    for (; classes.examined < _byClass.size(); ++classes.examined) {
        const auto id = static_cast<ComponentClassId>(classes.examined);
        if (!ask(id)) {
            classes.unknown.push_back(id);
        }
    }
    return classes.matching;
}

template <class T>
T* World::FindComponent() const {
    Component* first = nullptr;
    for (const ComponentClassId id : ClassesOf<T>()) {
        for (Component* component : _byClass[id]) {
            if (first != nullptr && component->_order > first->_order) {
                break;
            }
            if (component->IsAlive() && component->Owner().ActiveInHierarchy()) {
                first = component;
                break;
            }
        }
    }
    return first != nullptr ? ComponentAs<T>(*first) : nullptr;
}

template <class T>
std::vector<T*> World::FindComponents() const {
    std::vector<Component*> matches;
    std::size_t classes = 0;
    for (const ComponentClassId id : ClassesOf<T>()) {
        const std::vector<Component*>& list = _byClass[id];
        if (list.empty()) {
            continue;
        }
        ++classes;
        for (Component* component : list) {
            if (component->IsAlive() && component->Owner().ActiveInHierarchy()) {
                matches.push_back(component);
            }
        }
    }
    if (classes > 1) {
        SortByCreation(matches);
    }
    std::vector<T*> found;
    found.reserve(matches.size());
    for (Component* component : matches) {
        found.push_back(ComponentAs<T>(*component));
    }
    return found;
}

}  // namespace Velmora::Platform
