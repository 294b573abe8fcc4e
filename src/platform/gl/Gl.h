#pragma once

// The GL entry points of the shared renderer: desktop OpenGL 3.3 core through libepoxy, or
// OpenGL ES 3.0 (WebGL 2 in a browser). The renderer keeps to the calls both have.
#if defined(TOLLBROOK_GLES)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
