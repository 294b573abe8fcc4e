# The browser build: Debian's emscripten (clang 14) with the pieces its libc++ lacks (compat/),
# and C++ exceptions caught, which emscripten leaves off unless asked. WebAssembly's own
# exceptions (every current browser has them) keep the game at half native speed or better;
# emscripten's JavaScript ones route each call that may throw through JavaScript and cost twice
# that.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(TOLLBROOK_WEB_COMPAT "${CMAKE_CURRENT_LIST_DIR}/compat")
string(JOIN " " CMAKE_CXX_FLAGS_INIT -isystem "${TOLLBROOK_WEB_COMPAT}" -fwasm-exceptions
  -Wno-deprecated-experimental-coroutine)
