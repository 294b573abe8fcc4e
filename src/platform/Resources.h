#pragma once

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "platform/Template.h"

namespace Velmora::Platform {

class World;
class SceneObject;

// An asynchronous template load. Done on a later frame (or at once in immediate mode); the result
// is empty when no template has the name.
class TemplateRequest {
public:
    bool IsDone() const { return _done; }
    Template* Result() const { return _result; }

private:
    friend class Resources;
    std::string _name;
    bool _done = false;
    Template* _result = nullptr;
};

// The game's resources: named templates (loaded asynchronously, in request order) and named data
// assets (loaded synchronously).
class Resources {
public:
    explicit Resources(World& world) : _world(world) {}

    void RegisterTemplate(const std::string& name, Template::Builder builder);
    bool HasTemplate(const std::string& name) const;
    std::shared_ptr<TemplateRequest> LoadTemplateAsync(const std::string& name);
    // With immediate loads a request is done inside LoadTemplateAsync (tests use this).
    void SetImmediateLoads(bool immediate) { _immediate = immediate; }
    // The prototype of a template, built on first use.
    SceneObject& PrototypeOf(Template& templ);

    // Builds a fresh copy of the template under `parent`.
    SceneObject& Instantiate(const Template& templ, SceneObject* parent = nullptr);
    // Builds a fresh copy of the template whose prototype root is `prototype`.
    SceneObject& Instantiate(const SceneObject& prototype, SceneObject* parent = nullptr);
    template <class T>
    T& Instantiate(const T& prototypeComponent, SceneObject* parent = nullptr);

    template <class T>
    void RegisterAsset(const std::string& name, std::shared_ptr<T> asset) {
        _assets[name] = Asset{std::type_index(typeid(T)), std::move(asset)};
    }
    // The asset of that name and type, or nothing.
    template <class T>
    T* LoadAsset(const std::string& name) const {
        const auto found = _assets.find(name);
        if (found == _assets.end() || found->second.type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return static_cast<T*>(found->second.pointer.get());
    }

    // Completes the requests of earlier frames, in request order. Called by the world each frame.
    void Poll();

private:
    struct Asset {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> pointer;
    };
    void Complete(TemplateRequest& request);

    World& _world;
    std::map<std::string, std::unique_ptr<Template>> _templates;
    std::map<const SceneObject*, Template*> _byPrototype;
    std::map<std::string, Asset> _assets;
    std::deque<std::shared_ptr<TemplateRequest>> _pending;
    bool _immediate = false;
};

}  // namespace Velmora::Platform

#include "platform/SceneObject.h"

namespace Velmora::Platform {
template <class T>
T& Resources::Instantiate(const T& prototypeComponent, SceneObject* parent) {
    SceneObject& copy = Instantiate(prototypeComponent.Owner(), parent);
    T* found = copy.GetComponent<T>();
    if (found == nullptr) {
        throw std::logic_error("instantiated template '" + copy.Name() + "' lacks the expected component");
    }
    return *found;
}
}  // namespace Velmora::Platform
