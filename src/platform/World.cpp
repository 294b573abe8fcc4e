/*
 * Owns the objects and runs the frame. A component is registered once; Reconcile then compares its
 * flags with its owner's state and calls Awake, OnEnable or OnDisable as needed, while
 * RunStartPass calls Start later and lets it into the update lists. Step keeps a fixed order:
 * input, scene and resource polling, starts, fixed steps, Update, routines, LateUpdate, queued
 * destroys, drawing. Destruction has two stages: the hooks run and the component is marked dead,
 * then CompactLists drops it outside the frame. BeginConstruction and EndConstruction must be
 * paired, or awakening stays held back.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Graphics.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SettingsStore.h"

namespace Velmora::Platform {

namespace {
// Absorbs rounding in summed times: with a step of 0.02, an accumulator of 0.0199999995 still
// counts as a full step.
constexpr double kStepEpsilon = 1e-9;

bool Live(const Component* component) {
    return component != nullptr && component->IsAlive();
}
}  // namespace

// Resources and Scenes receive the world while it is still being built, so their constructors must
// not rely on a complete one.
World::World(IBackend& backend, WorldOptions options)
    : _backend(backend),
      _options(options),
      _random(options.seed),
      _resources(std::make_unique<Resources>(*this)),
      _scenes(std::make_unique<Scenes>(*this)),
      _physics(std::make_unique<Physics>()),
      _graphics(std::make_unique<Graphics>()) {}

World::~World() {
    // Tear down like a scene change: every component gets OnDisable and OnDestroy.
    for (SceneObject* root : Roots()) {
        DestroyNow(*root);
    }
    // Roots leaves prototypes out, so they are taken here. Reconcile never awakens their
    // components, which therefore get no OnDestroy.
    for (auto& object : _objects) {
        if (object->IsAlive()) {
            DestroyNow(*object);
        }
    }
    CompactLists(true);
    _objects.clear();
}

SceneObject& World::NewObject(const std::string& name, SceneObject* parent, bool prototype) {
    auto object = std::make_unique<SceneObject>(*this, name);
    SceneObject& ref = *object;
    // Passed down from the parent, and forced while a prototype is being built, so that no part of
    // a prototype tree becomes active.
    ref._prototype = prototype || (parent != nullptr && parent->_prototype) || _buildingPrototype > 0;
    ref._activeInHierarchy = !ref._prototype && (parent == nullptr || parent->_activeInHierarchy);
    ref._scene = _currentScene;
    _objects.push_back(std::move(object));
    if (parent != nullptr) {
        ref._parent = parent;
        parent->_children.push_back(&ref);
    }
    return ref;
}

SceneObject& World::CreateObject(const std::string& name, SceneObject* parent) {
    return NewObject(name, parent, false);
}

void World::RegisterComponent(Component& component) {
    // Numbers only grow, so _all and the class lists are in creation order by appending alone.
    component._order = _nextOrder++;
    ++_hierarchyVersion;
    _all.push_back(&component);
    // Class id 7 with three lists present grows the table to eight; the lists between stay empty.
    if (component._classId >= _byClass.size()) {
        _byClass.resize(component._classId + 1);
    }
    _byClass[component._classId].push_back(&component);
    if (component.Owner()._prototype) {
        return;  // a template's prototype is inspected, never run
    }
    if (_constructionDepth > 0) {
        _pendingAwake.push_back(&component);
    } else {
        Reconcile(component);
    }
}

void World::Awaken(Component& component) {
    // Set before the call, so that an activation change inside Awake cannot awaken the component
    // again.
    component._awoken = true;
    component.Awake();
}

// The hooks go first because they may change the enabled or active state; the lists then follow
// the final state.
void World::Reconcile(Component& component) {
    ReconcileHooks(component);
    SyncUpdateLists(component);
}

void World::SyncUpdateLists(Component& component) {
    if (component._hooks == 0) {
        return;
    }
    // A dead component is always marked destroying first, so that flag stands for both.
    const bool runnable = component._started && component._enabled && !component._destroying &&
                          component.Owner()._activeInHierarchy;
    // The flag records membership, so repeated calls neither add a component twice nor search for
    // one that is not listed.
    if (runnable == component._inUpdateLists) {
        return;
    }
    component._inUpdateLists = runnable;
    auto apply = [&](UpdateList& list, std::uint8_t hook) {
        if ((component._hooks & hook) == 0) {
            return;
        }
        if (runnable) {
            list.Add(component);
        } else {
            list.Remove(component);
        }
    };
    apply(_updates, kHookUpdate);
    apply(_fixedUpdates, kHookFixedUpdate);
    apply(_lateUpdates, kHookLateUpdate);
}

void World::ReconcileHooks(Component& component) {
    if (!component.IsAlive() || component._destroying || component.Owner()._prototype) {
        return;
    }
    const bool active = component.Owner().ActiveInHierarchy();
    if (!active) {
        if (component._enabledCalled) {
            component._enabledCalled = false;
            component.OnDisable();
        }
        return;
    }
    if (!component._awoken) {
        if (_constructionDepth > 0) {
            return;  // awakened when the construction batch ends
        }
        Awaken(component);
    }
    // Read afresh, since Awake may have disabled the component or deactivated its object.
    const bool wantEnabled = component._enabled && component.Owner().ActiveInHierarchy();
    if (wantEnabled && !component._enabledCalled) {
        component._enabledCalled = true;
        component.OnEnable();
        // Enabling, disabling and enabling again before the first Start queues the component
        // twice; RunStartPass removes the duplicate.
        if (!component._started) {
            _pendingStart.push_back(&component);
        }
    } else if (!wantEnabled && component._enabledCalled) {
        component._enabledCalled = false;
        component.OnDisable();
    }
}

void World::ActivationChanged(Component& component, bool nowActive) {
    Reconcile(component);
    // After Reconcile, so that routines begun in OnDisable are stopped too.
    if (!nowActive) {
        _routines.StopAll(&component);
    }
}

void World::BeginConstruction() {
    ++_constructionDepth;
}

void World::EndConstruction() {
    if (--_constructionDepth > 0) {
        return;
    }
    std::vector<Component*> pending;
    // Emptied first, so that a construction batch opened inside an Awake fills a fresh list and
    // not the one being walked.
    pending.swap(_pendingAwake);
    for (Component* component : pending) {
        if (Live(component)) {
            Reconcile(*component);
        }
    }
}

void World::RunStartPass() {
    // Whoever waited in the last pass (disabled or inactive) is put in the list again when it
    // becomes enabled and active: without such an entry the pass would start nothing.
    if (_pendingStart.empty() || _pendingStart.size() == _settledStarts) {
        return;
    }
    // The three lists trade buffers, so a steady frame allocates nothing here.
    _startPass.clear();
    _startPass.swap(_pendingStart);
    _startWaiting.clear();
    for (Component* component : _startPass) {
        if (!Live(component) || component->_started || component->_destroying) {
            continue;
        }
        if (component->_enabled && component->Owner().ActiveInHierarchy()) {
            // Marked and listed before Start runs, so the component gets its Update in this same
            // frame unless Start disables it.
            component->_started = true;
            SyncUpdateLists(*component);
            component->Start();
        } else {
            _startWaiting.push_back(component);
        }
    }
    // Components created during this pass start in the next one; keep creation order.
    const bool addedDuringPass = !_pendingStart.empty();
    _startWaiting.insert(_startWaiting.end(), _pendingStart.begin(), _pendingStart.end());
    auto byOrder = [](auto* a, auto* b) { return a->_order < b->_order; };
    if (!std::is_sorted(_startWaiting.begin(), _startWaiting.end(), byOrder)) {
        std::sort(_startWaiting.begin(), _startWaiting.end(), byOrder);
    }
    // Sorting has put repeated entries side by side, which unique needs to find them.
    _startWaiting.erase(std::unique(_startWaiting.begin(), _startWaiting.end()), _startWaiting.end());
    _pendingStart.swap(_startWaiting);
    // If three components wait and none was added, the next pass returns at once while the size is
    // 3. Enabling one of them makes it 4, and the pass runs.
    _settledStarts = addedDuringPass ? kUnsettled : _pendingStart.size();
}

void World::RunFixedSteps() {
    const double fixed = _time._fixedDeltaTime;
    _fixedAccumulator += _time._deltaTime;
    int steps = 0;
    while (_fixedAccumulator + kStepEpsilon >= fixed && steps < _options.maxFixedStepsPerFrame) {
        _fixedAccumulator -= fixed;
        ++steps;
        _time._fixedTime += fixed;
        _time._inFixedStep = true;
        _fixedUpdates.Dispatch<&Component::FixedUpdate>();
        _physics->Step();
        ++_time._fixedStepCount;
        _routines.ResumeFixed(_time._fixedTime, _time._frameCount, _time._fixedStepCount);
        _time._inFixedStep = false;
    }
    // With a step of 0.02 and a limit of 5, a delta of 0.5 leaves 0.4 after the fifth step; it is
    // cut to 0.02, one step for the next frame.
    if (steps == _options.maxFixedStepsPerFrame && _fixedAccumulator > fixed) {
        _fixedAccumulator = fixed;  // a long hitch: drop the backlog instead of spiralling
    }
}

void World::Step(double seconds) {
    _inFrame = true;
    // A negative argument means that the backend supplies the frame's length.
    const double delta = seconds < 0.0 ? _backend.FrameSeconds() : seconds;
    AppEvents events;
    _backend.Poll(_pointer, events);
    // A quit request stays set once made, while the two flags below last one frame because the
    // next Step overwrites them.
    _quitRequested = _quitRequested || events.quitRequested;
    _overlayToggled = events.toggleDeveloperOverlay;
    _backRequested = events.backRequested;
    if (events.paused) {
        NotifyPause(true);
    }
    if (events.resumed) {
        NotifyPause(false);
    }
    ++_time._frameCount;
    _time._unscaledDeltaTime = static_cast<float>(delta);
    _time._deltaTime = static_cast<float>(delta * _time._timeScale);
    _time._time += static_cast<double>(_time._deltaTime);
    _time._realTime += delta;

    _scenes->Poll();
    _resources->Poll();
    RunStartPass();
    RunFixedSteps();
    _updates.Dispatch<&Component::Update>();
    _routines.ResumeFrame(_time._time, _time._frameCount);
    _lateUpdates.Dispatch<&Component::LateUpdate>();
    // Cleared before EndOfFrame, because CompactLists returns at once while it is set.
    _inFrame = false;
    EndOfFrame();
    if (_backend.Draws()) {
        _graphics->Render(*this, _backend);
    }
}

void World::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void World::RunSeconds(double seconds) {
    // Counts scaled time: at a time scale of 0.5, one second here takes two unscaled seconds of
    // frames. The time scale must be above zero for the loop to end.
    const double end = _time._time + seconds - kStepEpsilon;
    while (_time._time < end) {
        Step();
    }
}

void World::NotifyPause(bool paused) {
    // Walked by index, because a hook may create components and so make _all reallocate.
    for (std::size_t i = 0; i < _all.size(); ++i) {
        Component* component = _all[i];
        if (Live(component) && component->_awoken && !component->_destroying) {
            component->OnApplicationPause(paused);
        }
    }
    if (_settings != nullptr) {
        _settings->Commit();
    }
}

void World::Destroy(SceneObject& object) {
    // The flag is set when destruction begins, not here, so two calls can queue the object twice;
    // DestroyNow ignores the second.
    if (!object._destroyQueued) {
        _destroyQueue.emplace_back(&object);
    }
}

void World::Destroy(Component& component) {
    _componentDestroyQueue.emplace_back(&component);
}

// The hooks run before this returns, but inside a frame CompactLists does nothing, so the memory
// stays until a later sweep.
void World::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
    CompactLists(true);
}

void World::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
    CompactLists(true);
}

void World::DestroyComponentNow(Component& component) {
    if (component._destroying || !component.IsAlive()) {
        return;
    }
    // Set first: it makes a nested destroy return at once and makes SyncUpdateLists take the
    // component off its lists.
    component._destroying = true;
    SyncUpdateLists(component);
    ++_hierarchyVersion;
    if (component._enabledCalled) {
        component._enabledCalled = false;
        component.OnDisable();
    }
    if (component._awoken) {
        component.OnDestroy();
    }
    _routines.StopAll(&component);
    // Comes after the hooks, so that OnDisable and OnDestroy still see a live component.
    component.MarkDestroyed();
    _listsDirty = true;
    ++_deadComponents;
    _ownersWithDeadComponents.push_back(&component.Owner());
}

void World::DestroyNow(SceneObject& object) {
    if (!object.IsAlive() || object._destroyQueued) {
        return;
    }
    object._destroyQueued = true;
    object.RefreshActiveInHierarchy(false);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        DestroyComponentNow(*object._components[i]);
    }
    // A copy, because each child erases itself from its parent's list as it is destroyed.
    const std::vector<SceneObject*> children = object._children;
    for (SceneObject* child : children) {
        DestroyNow(*child);
    }
    if (object._parent != nullptr) {
        std::erase(object._parent->_children, &object);
        object._parent = nullptr;
        ++_hierarchyVersion;
    }
    object.MarkDestroyed();
    _listsDirty = true;
    _objectsDied = true;
}

void World::CompactLists(bool force) {
    // Inside a frame a destroyed component's memory must outlive the loops and routines that may
    // still hold it; it is released at the end of a frame. Every loop skips dead entries, so the
    // lists are swept only once enough of them are dead, not on every frame that destroys a parcel.
    if (!_listsDirty || _inFrame) {
        return;
    }
    // Of 800 components, 100 dead ones are an eighth and start a sweep; with fewer, it waits
    // unless the fixed threshold is reached.
    if (!force && _deadComponents < kDeadComponentsBeforeSweep && _deadComponents * 8 < _all.size()) {
        return;
    }
    _listsDirty = false;
    _deadComponents = 0;
    auto dead = [](Component* c) { return !c->IsAlive(); };
    // The plain pointer lists are swept before the owners drop their components, because the test
    // reads the component itself.
    std::erase_if(_all, dead);
    for (std::vector<Component*>& list : _byClass) {
        std::erase_if(list, dead);
    }
    std::erase_if(_pendingStart, dead);
    // The old count could match by chance: 3 settled, one swept away, one newly enabled makes 3
    // again, and that one would not start.
    _settledStarts = kUnsettled;
    std::erase_if(_pendingAwake, dead);
    // Only the objects that lost components, and the object list only when objects died.
    std::sort(_ownersWithDeadComponents.begin(), _ownersWithDeadComponents.end());
    _ownersWithDeadComponents.erase(
        std::unique(_ownersWithDeadComponents.begin(), _ownersWithDeadComponents.end()),
        _ownersWithDeadComponents.end());
    // Done before dead objects are erased, since an owner may be among them.
    for (SceneObject* owner : _ownersWithDeadComponents) {
        std::erase_if(owner->_components, [](const auto& c) { return !c->IsAlive(); });
    }
    _ownersWithDeadComponents.clear();
    if (_objectsDied) {
        std::erase_if(_objects, [](const auto& object) { return !object->IsAlive(); });
        _objectsDied = false;
    }
}

void World::EndOfFrame() {
    // Destroys queued while destroying (OnDestroy may destroy more) are carried out too.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Ref<SceneObject>> objects;
        // Swapped out, so that destroys queued by the hooks land in fresh queues and are taken by
        // the next round.
        objects.swap(_destroyQueue);
        std::vector<Ref<Component>> components;
        components.swap(_componentDestroyQueue);
        for (auto& component : components) {
            if (Component* target = component.Get()) {
                DestroyComponentNow(*target);
            }
        }
        for (auto& object : objects) {
            if (SceneObject* target = object.Get()) {
                DestroyNow(*target);
            }
        }
    }
    CompactLists();
    if (_settings != nullptr) {
        _settings->Commit();
    }
}

void World::DontDestroyOnSceneChange(SceneObject& object) {
    SceneObject* root = &object;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    root->_dontDestroy = true;
}

// Gives a copy, in creation order, so the caller can destroy objects while walking it. Inactive
// roots are included.
std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects) {
        if (object->_parent == nullptr && !object->_prototype && object->IsAlive() &&
            !object->_destroyQueued) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// Searches the objects in creation order, so the oldest active one wins when names repeat.
SceneObject* World::Find(const std::string& name) const {
    for (const auto& object : _objects) {
        if (object->IsAlive() && !object->_prototype && object->_activeInHierarchy &&
            object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

Camera* World::MainCamera() const {
    return _mainCamera.Get();
}

void World::SetMainCamera(Camera* camera) {
    _mainCamera = Ref<Camera>(camera);
}

void World::SortByCreation(std::vector<Component*>& components) {
    std::sort(components.begin(), components.end(), [](auto* a, auto* b) { return a->_order < b->_order; });
}

std::size_t World::ComponentCount() const {
    // Dead components stay in _all until a sweep, so they are subtracted; those of prototypes are
    // counted.
    return _all.size() - _deadComponents;
}

}  // namespace Velmora::Platform
