/*
 * Layers ImGui windows over a rendered frame while the overlay is visible. The first visible Draw
 * calls Start; until then the context pointer is null, and the event, pointer and destructor paths
 * do nothing. Each Draw runs a full ImGui frame, with the built-in window first and the optional
 * panel after it.
 */
#include "platform/sdl/DevOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/gl/Shaders.h"

namespace Velmora::Platform {

DevOverlay::DevOverlay(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}

DevOverlay::~DevOverlay() {
    // Backends go before the ImGui context they are registered in. The GL shutdown deletes GL
    // objects, so the window and GL context must outlive this object.
    if (_imgui != nullptr) {
        ImGui::SetCurrentContext(_imgui);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(_imgui);
    }
}

void DevOverlay::Start() {
    _imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(_imgui);
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini dropped in the working folder
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(_window, _context);
    // The version line loses its trailing newline because ImGui's backend appends one itself.
    ImGui_ImplOpenGL3_Init(std::string(kGlslVersionLine.substr(0, kGlslVersionLine.size() - 1)).c_str());
}

void DevOverlay::ProcessEvent(const SDL_Event& event) {
    if (_imgui != nullptr && _visible) {
        ImGui::SetCurrentContext(_imgui);
        ImGui_ImplSDL2_ProcessEvent(&event);
    }
}

bool DevOverlay::TakesPointer() const {
    if (_imgui == nullptr || !_visible) {
        return false;
    }
    ImGui::SetCurrentContext(_imgui);
    // ImGui updates this flag in NewFrame, so the answer reflects the last drawn frame.
    return ImGui::GetIO().WantCaptureMouse;
}

void DevOverlay::Draw(const RenderStats& stats, double frameSeconds) {
    if (!_visible) {
        return;
    }
    if (_imgui == nullptr) {
        Start();
    }
    ImGui::SetCurrentContext(_imgui);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawRendererWindow(stats, frameSeconds);
    if (_panel) {
        _panel();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawRendererWindow(const RenderStats& stats, double frameSeconds) const {
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Renderer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // A frame time of zero shows 0 fps instead of dividing by zero; 0.02 s shows 20.00 ms and 50
    // fps.
    ImGui::Text("%.2f ms (%.0f fps)", frameSeconds * 1000.0, frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0);
    ImGui::Text("%d draw calls, %d instances, %d interface commands", stats.drawCalls, stats.instances,
                stats.uiCommands);
    ImGui::End();
}

}  // namespace Velmora::Platform
