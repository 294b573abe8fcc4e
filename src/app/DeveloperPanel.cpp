/*
 * Draws one immediate-mode window that reads the world afresh on each call and keeps almost
 * nothing between frames. Draw opens and closes the window and has DrawLocations fill its last
 * section. A moved slider or a pressed button acts on the world right inside the draw.
 */
#include "app/DeveloperPanel.h"

#include <imgui.h>

#include "catalogs/Catalogs.h"
#include "catalogs/LocationType.h"
#include "catalogs/LocationTypesManager.h"
#include "core/ILocationManager.h"
#include "platform/Graphics.h"
#include "platform/Scenes.h"
#include "platform/World.h"

namespace Velmora::App {

void DeveloperPanel::Draw() {
    ImGui::SetNextWindowPos(ImVec2(10, 200), ImGuiCond_FirstUseEver);
    ImGui::Begin("Tollbrook Post");
    const auto& time = _world.Time();
    ImGui::Text("frame %llu  game time %.1f s", static_cast<unsigned long long>(time.FrameCount()), time.Time());
    ImGui::Text("objects %zu  components %zu  routines %zu", _world.ObjectCount(), _world.ComponentCount(),
                _world.Routines().Count());
    ImGui::Text("renderers %zu", _world.GetGraphics().RendererCount());
    // Copied from the world before the slider is drawn, so a scale set elsewhere shows here and is
    // not overwritten; it is written back only in a frame where the slider changed.
    _timeScale = time.TimeScale();
    if (ImGui::SliderFloat("time scale", &_timeScale, 0.0f, 10.0f)) {
        _world.Time().SetTimeScale(_timeScale);
    }
    if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) {
        for (const auto& name : _world.GetScenes().Names()) {
            if (ImGui::Button(name.c_str())) {
                _world.GetScenes().LoadAsync(name, false);
            }
        }
    }
    DrawLocations();
    ImGui::End();
}

void DeveloperPanel::DrawLocations() {
    if (!ImGui::CollapsingHeader("Locations", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    auto* locations = _world.FindComponent<Core::ILocationManager>();
    if (locations == nullptr) {
        ImGui::TextUnformatted("no location manager yet");
        return;
    }
    for (int index = 0; index < _catalogs.locationTypes->Count(); ++index) {
        const LocationType* location = _catalogs.locationTypes->GetByIndex(index);
        // ImGui tells buttons apart by their label, so the ID in front keeps two locations with
        // the same name separate.
        const std::string label = std::to_string(location->ID()) + " " + location->Name();
        if (ImGui::Button(label.c_str())) {
            locations->Load(location->ID());
        }
    }
}

}  // namespace Velmora::App
