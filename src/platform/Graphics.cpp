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

void Graphics::Remove(MeshRenderer* renderer) { std::erase(_renderers, renderer); }

void Graphics::Add(IUiLayer* layer) {
    if (std::find(_layers.begin(), _layers.end(), layer) == _layers.end()) {
        _layers.push_back(layer);
    }
}

void Graphics::Remove(IUiLayer* layer) { std::erase(_layers, layer); }

void Graphics::Build(World& world, const glm::ivec2& screenSize, RenderList& out) const {
    out.Clear();
    out.light = light;
    if (const Camera* camera = world.MainCamera()) {
        const float aspect = screenSize.y > 0 ? static_cast<float>(screenSize.x) / screenSize.y : 1.0f;
        out.camera.view = camera->ViewMatrix();
        out.camera.projection = camera->ProjectionMatrix(aspect);
        out.camera.position = camera->Owner().Position();
        out.camera.clear = camera->clearColor;
    }
    out.meshes.reserve(_renderers.size());
    for (const MeshRenderer* renderer : _renderers) {
        out.meshes.push_back(MeshInstance{renderer->mesh, renderer->Model(), renderer->material.color,
                                          renderer->material.emission, renderer->castsShadow});
    }
    std::vector<IUiLayer*> layers = _layers;
    std::stable_sort(layers.begin(), layers.end(),
                     [](const IUiLayer* a, const IUiLayer* b) { return a->SortOrder() < b->SortOrder(); });
    for (IUiLayer* layer : layers) {
        layer->AppendDrawCommands(out.ui, screenSize);
    }
}

void Graphics::Render(World& world, IBackend& backend) {
    Build(world, backend.ScreenSize(), _frame);
    backend.Present(_frame);
}

}  // namespace Velmora::Platform
