#pragma once

#include <vector>

#include "platform/RenderList.h"

namespace Velmora::Platform {

class World;
class IBackend;
class MeshRenderer;

// Something that adds interface draw commands each frame (a canvas); lower order draws first.
class IUiLayer {
public:
    virtual ~IUiLayer() = default;
    virtual int SortOrder() const = 0;
    virtual void AppendDrawCommands(std::vector<UiCommand>& out, const glm::ivec2& screenSize) = 0;
};

// Collects what is visible into the frame's render list and hands it to the backend.
class Graphics {
public:
    DirectionalLight light;

    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void Add(IUiLayer* layer);
    void Remove(IUiLayer* layer);
    std::size_t RendererCount() const { return _renderers.size(); }

    void Build(World& world, const glm::ivec2& screenSize, RenderList& out) const;
    void Render(World& world, IBackend& backend);
    const RenderList& LastFrame() const { return _frame; }

private:
    std::vector<MeshRenderer*> _renderers;
    std::vector<IUiLayer*> _layers;
    RenderList _frame;
};

}  // namespace Velmora::Platform
