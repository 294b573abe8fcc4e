/*
 * Collects mesh renderers and interface layers and turns them into one render list per frame.
 * Build and Render both go through BuildFrame, which sets light and camera, refreshes the mesh
 * instances in place and lets the layers append their commands in sort order. Renderer list,
 * instances and copied counts share one index, so a removal must shift them together.
 */
#include "platform/Graphics.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace Velmora::Platform {

void Graphics::Add(MeshRenderer* renderer) {
    if (std::find(_renderers.begin(), _renderers.end(), renderer) == _renderers.end()) {
        _renderers.push_back(renderer);
    }
}

void Graphics::Remove(MeshRenderer* renderer) {
    const auto found = std::find(_renderers.begin(), _renderers.end(), renderer);
    if (found == _renderers.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - _renderers.begin());
    _renderers.erase(found);
    // A renderer added since the last build has no instance yet, hence the bounds check. With 5
    // renderers and 3 instances, removing index 4 changes only the renderer list; removing index 1
    // also erases its instance and lowers _copied to 2, so the next build copies indexes 2 and 3
    // whole.
    if (_tracking && index < _frame.meshes.size()) {
        _frame.meshes.erase(_frame.meshes.begin() + static_cast<std::ptrdiff_t>(index));
        _copiedAt.erase(_copiedAt.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < _copied) {
            --_copied;
        }
    }
}

void Graphics::Add(IUiLayer* layer) {
    if (std::find(_layers.begin(), _layers.end(), layer) == _layers.end()) {
        _layers.push_back(layer);
        // Emptying the order makes its size differ from the layer list, which forces a new sort at
        // the next build.
        _drawOrder.clear();
    }
}

void Graphics::Remove(IUiLayer* layer) {
    if (std::erase(_layers, layer) > 0) {
        // The order holds raw pointers and places in _layers, and both go stale when a layer
        // leaves.
        _drawOrder.clear();
    }
}

bool Graphics::DrawOrderHolds() const {
    if (_drawOrder.size() != _layers.size()) {
        return false;
    }
    for (std::size_t i = 1; i < _drawOrder.size(); ++i) {
        const auto& [before, beforePlace] = _drawOrder[i - 1];
        const auto& [after, afterPlace] = _drawOrder[i];
        const int beforeOrder = before->SortOrder();
        const int afterOrder = after->SortOrder();
        // Sort orders are asked for anew each frame, so a layer may change its own at any time.
        // Two layers of order 0 with places 1 and 0 fail here, since equal orders must keep the
        // order they were added in.
        if (beforeOrder > afterOrder || (beforeOrder == afterOrder && beforePlace > afterPlace)) {
            return false;
        }
    }
    return true;
}

void Graphics::Build(World& world, const glm::ivec2& screenSize, RenderList& out) {
    BuildFrame(world, screenSize);
    if (&out != &_frame) {
        out = _frame;
    }
}

void Graphics::BuildFrame(World& world, const glm::ivec2& screenSize) {
    RenderList& out = _frame;
    out.ui.clear();
    out.light = light;
    // Without a main camera the list keeps the camera values of the previous build.
    if (const Camera* camera = world.MainCamera()) {
        // A screen of zero height gets a square aspect instead of a division by zero.
        const float aspect = screenSize.y > 0 ? static_cast<float>(screenSize.x) / screenSize.y : 1.0f;
        out.camera.view = camera->ViewMatrix();
        out.camera.projection = camera->ProjectionMatrix(aspect);
        out.camera.position = camera->Owner().Position();
        out.camera.clear = camera->clearColor;
    }
    RefreshInstances();
    if (!DrawOrderHolds()) {
        _drawOrder.clear();
        for (std::size_t i = 0; i < _layers.size(); ++i) {
            _drawOrder.emplace_back(_layers[i], i);
        }
        // Layers of orders 5, 0, 5 come out as places 1, 0, 2.
        std::stable_sort(_drawOrder.begin(), _drawOrder.end(), [](const auto& a, const auto& b) {
            return a.first->SortOrder() < b.first->SortOrder();
        });
    }
    for (std::size_t i = 0; i < _drawOrder.size(); ++i) {
        _drawOrder[i].first->AppendDrawCommands(out.ui, screenSize);
    }
}

void Graphics::RefreshInstances() {
    // From the first build on, Remove must edit the instances too.
    _tracking = true;
    const std::size_t count = _renderers.size();
    _frame.meshes.resize(count);
    _copiedAt.resize(count);
    const std::size_t copied = std::min(_copied, count);
    // Plain pointers: the stores below would otherwise make the compiler reload each vector's data.
    const MeshRenderer* const* renderers = _renderers.data();
    MeshInstance* instances = _frame.meshes.data();
    std::uint32_t* copiedAt = _copiedAt.data();
    for (std::size_t i = 0; i < copied; ++i) {
        const MeshRenderer& renderer = *renderers[i];
        MeshInstance& instance = instances[i];
        // Model() comes before the count is read, so a matrix made during that call is copied in
        // this same frame.
        const glm::mat4& model = renderer.Model();
        if (renderer.ModelsMade() != copiedAt[i]) {
            instance.model = model;
            copiedAt[i] = renderer.ModelsMade();
        }
        // These fields have no change count to compare, so they are written on every build.
        instance.mesh = renderer.mesh;
        instance.color = renderer.material.color;
        instance.emission = renderer.material.emission;
        instance.castsShadow = renderer.castsShadow;
    }
    for (std::size_t i = copied; i < count; ++i) {
        const MeshRenderer& renderer = *renderers[i];
        instances[i] = MeshInstance{renderer.mesh, renderer.Model(), renderer.material.color,
                                    renderer.material.emission, renderer.castsShadow};
        copiedAt[i] = renderer.ModelsMade();
    }
    _copied = count;
}

void Graphics::Render(World& world, IBackend& backend) {
    BuildFrame(world, backend.ScreenSize());
    // The kept frame goes to the backend directly, which saves the copy that Build makes.
    backend.Present(_frame);
}

}  // namespace Velmora::Platform
