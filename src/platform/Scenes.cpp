/*
 * Builds registered scenes into the world, at once or after a countdown. LoadAsync queues a shared
 * handle and Poll counts the queue down. That path and Load both end in Build, which clears the
 * world when asked and then runs the builder.
 */
#include "platform/Scenes.h"

#include <stdexcept>

#include "platform/World.h"

namespace Velmora::Platform {

void Scenes::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

std::vector<std::string> Scenes::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders) {
        names.push_back(name);
    }
    return names;
}

void Scenes::Load(const std::string& name, bool additive) { Build(name, additive); }

std::shared_ptr<SceneLoad> Scenes::LoadAsync(const std::string& name, bool additive, int frames) {
    // An unknown name fails here, at the caller, rather than later inside Poll.
    if (!Has(name)) {
        throw std::invalid_argument("no scene named '" + name + "'");
    }
    auto load = std::make_shared<SceneLoad>();
    load->_name = name;
    load->_additive = additive;
    // At least one poll, which also keeps the divisor in Poll from being zero.
    load->_frames = frames < 1 ? 1 : frames;
    load->_framesLeft = load->_frames;
    _loads.push_back(load);
    return load;
}

void Scenes::Poll() {
    std::vector<std::shared_ptr<SceneLoad>> loads;
    // Emptied first, so a builder that calls LoadAsync does not disturb this loop; its load is
    // first counted on the next Poll.
    loads.swap(_loads);
    for (auto& load : loads) {
        if (--load->_framesLeft > 0) {
            // With 3 frames, two polls report 1/3 and 2/3, and the third builds.
            load->_progress = 1.0f - static_cast<float>(load->_framesLeft) / static_cast<float>(load->_frames);
            _loads.push_back(load);
            continue;
        }
        Build(load->_name, load->_additive);
        load->_progress = 1.0f;
        load->_done = true;
    }
}

void Scenes::Build(const std::string& name, bool additive) {
    const auto found = _builders.find(name);
    if (found == _builders.end()) {
        throw std::invalid_argument("no scene named '" + name + "'");
    }
    if (!additive) {
        for (SceneObject* root : _world.Roots()) {
            if (!root->_dontDestroy) {
                _world.DestroyNow(*root);
            }
        }
    }
    // When the builder throws, this number is put back and _active keeps its old name.
    const int previous = _world._currentScene;
    _world._currentScene = _nextScene++;
    _world.BeginConstruction();
    try {
        found->second(_world);
    } catch (...) {
        _world.EndConstruction();
        _world._currentScene = previous;
        throw;
    }
    _world.EndConstruction();
    _active = name;
}

}  // namespace Velmora::Platform
