#pragma once

namespace Velmora::Platform {

// Opens a bare SDL window with an OpenGL 3.3 core context, clears and presents one frame, and
// closes it again: the floor that start-up measurements of the full backend are set against.
// Returns false when no window could be opened.
bool PresentBareWindowFrame(int width, int height);

}  // namespace Velmora::Platform
