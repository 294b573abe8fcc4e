#pragma once

#include <cstdint>
#include <utility>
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

    // Builds the frame's list (LastFrame) and copies it into out.
    void Build(World& world, const glm::ivec2& screenSize, RenderList& out);
    void Render(World& world, IBackend& backend);
    const RenderList& LastFrame() const { return _frame; }

private:
    void BuildFrame(World& world, const glm::ivec2& screenSize);
    void RefreshInstances();
    bool DrawOrderHolds() const;

    std::vector<MeshRenderer*> _renderers;
    std::vector<IUiLayer*> _layers;
    // The layers by sort order, equal orders as they were added (each with its place in _layers);
    // sorted again only when a frame finds it no longer holds.
    std::vector<std::pair<IUiLayer*, std::size_t>> _drawOrder;
    // The frame's instances are kept from one build to the next, one per renderer in the same
    // order, each with the renderer's model count it was copied at; Add and Remove keep them in
    // step once a frame has been built (a headless run never pays for them). A build rewrites only
    // the models made again since.
    RenderList _frame;
    std::vector<std::uint32_t> _copiedAt;
    std::size_t _copied = 0;  // instances from here on are new and copied whole
    bool _tracking = false;
};

}  // namespace Velmora::Platform
