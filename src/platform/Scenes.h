#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

class World;
class SceneObject;

// A scene load in progress; progress runs from 0 to 1 and the load completes on a later frame.
class SceneLoad {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _name; }

private:
    friend class Scenes;
    std::string _name;
    bool _additive = true;
    int _framesLeft = 0;
    int _frames = 1;
    float _progress = 0.0f;
    bool _done = false;
};

// Named scene builders. A scene is built under no parent; each build gets a scene number so a
// single (non-additive) load can remove the previous scenes' objects, except those kept alive.
class Scenes {
public:
    using Builder = std::function<void(World& world)>;

    explicit Scenes(World& world) : _world(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return _builders.contains(name); }
    std::vector<std::string> Names() const;
    // Builds the scene now (single: removes the other scenes' objects first).
    void Load(const std::string& name, bool additive = false);
    // Builds the scene after `frames` frames, reporting progress meanwhile.
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name, bool additive = true, int frames = 3);
    const std::string& ActiveScene() const { return _active; }

    void Poll();

private:
    void Build(const std::string& name, bool additive);

    World& _world;
    std::map<std::string, Builder> _builders;
    std::vector<std::shared_ptr<SceneLoad>> _loads;
    std::string _active;
    int _nextScene = 1;
};

}  // namespace Velmora::Platform
