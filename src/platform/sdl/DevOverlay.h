#pragma once

#include <functional>

#include <SDL.h>

#include "platform/RenderList.h"

struct ImGuiContext;

namespace Velmora::Platform {

// The developer overlay: a Dear ImGui layer over the frame, shown and hidden with F1. ImGui
// starts on first show, so a normal start pays nothing for it.
class DevOverlay {
public:
    DevOverlay(SDL_Window* window, SDL_GLContext context);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // The panel issues ImGui calls; it runs between the overlay's NewFrame and Render.
    void SetPanel(std::function<void()> panel) { _panel = std::move(panel); }
    void SetVisible(bool visible) { _visible = visible; }
    bool Visible() const { return _visible; }

    void ProcessEvent(const SDL_Event& event);
    bool TakesPointer() const;
    void Draw(const RenderStats& stats, double frameSeconds);

private:
    void Start();
    void DrawRendererWindow(const RenderStats& stats, double frameSeconds) const;

    SDL_Window* _window;
    SDL_GLContext _context;
    ImGuiContext* _imgui = nullptr;
    bool _visible = false;
    std::function<void()> _panel;
};

}  // namespace Velmora::Platform
