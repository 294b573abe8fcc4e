# The browser build has no Debian libraries to link, only header-only ones: spdlog, fmt,
# nlohmann-json, GLM, CLI11 and stb. Their headers are reached through a folder of links, so the
# host's /usr/include (glibc's headers among them) never enters the emscripten build.
set(TOLLBROOK_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${TOLLBROOK_WEB_HEADERS}")
foreach(dir spdlog fmt nlohmann glm CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/web.sh, which installs the Debian packages")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${TOLLBROOK_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()

function(tollbrook_header_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TOLLBROOK_WEB_HEADERS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()

tollbrook_header_library(fmt::fmt FMT_HEADER_ONLY)
tollbrook_header_library(spdlog::spdlog SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
tollbrook_header_library(nlohmann_json::nlohmann_json)
tollbrook_header_library(glm::glm)
tollbrook_header_library(CLI11::CLI11)
tollbrook_header_library(tb_stb)
add_library(Threads::Threads INTERFACE IMPORTED)
