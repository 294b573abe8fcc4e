/*
 * Holds named templates and builds world objects from them. A load request completes at once in
 * immediate mode and otherwise in a later Poll; completing it builds the template's prototype on
 * first use and records which template it belongs to. Instantiating a prototype does not copy it:
 * its address leads back to the template, whose builder runs again on a new object.
 */
#include "platform/Resources.h"

#include "platform/World.h"

namespace Velmora::Platform {

void Resources::RegisterTemplate(const std::string& name, Template::Builder builder) {
    _templates[name] = std::make_unique<Template>(name, std::move(builder));
}

bool Resources::HasTemplate(const std::string& name) const { return _templates.contains(name); }

std::shared_ptr<TemplateRequest> Resources::LoadTemplateAsync(const std::string& name) {
    auto request = std::make_shared<TemplateRequest>();
    request->_name = name;
    if (_immediate) {
        Complete(*request);
    } else {
        _pending.push_back(request);
    }
    return request;
}

void Resources::Poll() {
    if (_pending.empty()) {
        return;  // an empty deque still allocates: most frames load nothing
    }
    // Only requests made before this frame: one made while completing waits for the next.
    std::deque<std::shared_ptr<TemplateRequest>> due;
    due.swap(_pending);
    for (auto& request : due) {
        Complete(*request);
    }
}

void Resources::Complete(TemplateRequest& request) {
    const auto found = _templates.find(request._name);
    // An unknown name still completes the request but leaves _result untouched, so being done does
    // not mean a template was found.
    if (found != _templates.end()) {
        PrototypeOf(*found->second);
        request._result = found->second.get();
    }
    request._done = true;
}

SceneObject& Resources::PrototypeOf(Template& templ) {
    if (templ._prototype == nullptr) {
        ++_world._buildingPrototype;
        SceneObject& root = _world.NewObject(templ.Name(), nullptr, true);
        templ.Build()(root);
        --_world._buildingPrototype;
        templ._prototype = &root;
        _byPrototype[&root] = &templ;
    }
    return *templ._prototype;
}

SceneObject& Resources::Instantiate(const Template& templ, SceneObject* parent) {
    _world.BeginConstruction();
    SceneObject& root = _world.CreateObject(templ.Name(), parent);
    try {
        templ.Build()(root);
    } catch (...) {
        // Construction has to be closed on this path too, or the world would still be in it after
        // the builder threw.
        _world.EndConstruction();
        throw;
    }
    _world.EndConstruction();
    return root;
}

SceneObject& Resources::Instantiate(const SceneObject& prototype, SceneObject* parent) {
    const auto found = _byPrototype.find(&prototype);
    if (found == _byPrototype.end()) {
        throw std::logic_error("'" + prototype.Name() + "' is not the prototype of a template");
    }
    return Instantiate(*found->second, parent);
}

}  // namespace Velmora::Platform
