#pragma once

#include <functional>
#include <string>

namespace Velmora::Platform {

class SceneObject;

// A named builder of an object tree. Its prototype is one built copy that is never active and runs
// no hooks: callers inspect it (its components and their authored fields) before instancing.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    const Builder& Build() const { return _builder; }
    SceneObject* Prototype() const { return _prototype; }

private:
    friend class Resources;
    std::string _name;
    Builder _builder;
    SceneObject* _prototype = nullptr;
};

}  // namespace Velmora::Platform
