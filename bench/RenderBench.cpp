// The window backend under load and at start-up. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x1024x24"` with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's llvmpipe.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sdl/BareWindowProbe.h"
#include "platform/sdl/SdlBackend.h"

// POSIX leaves this declaration to the program; SpawnProbe copies the list for its child.
extern char** environ;

namespace {

using namespace Velmora::Platform;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The child mode starts only when this variable and the next are both set.
constexpr const char* kProbeVariable = "TOLLBROOK_STARTUP_PROBE";
constexpr const char* kStartVariable = "TOLLBROOK_STARTUP_T0_NS";
constexpr std::string_view kReplyMarker = "first-frame-ns=";  // the log shares the child's stdout

// On Linux the steady clock counts from the same origin in every process, so the child can
// subtract a time its parent read.
std::int64_t MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Leaves kind at its default and fills in only the quad, whereas Label has to select Text.
UiCommand Panel(ScreenRect rect) {
    UiCommand panel;
    panel.quad.rect = rect;
    panel.quad.color = Color{0.1f, 0.1f, 0.16f, 0.8f};
    panel.quad.cornerRadius = 6.0f;
    return panel;
}

UiCommand Label(ScreenRect rect, std::string text) {
    UiCommand label;
    label.kind = UiCommand::Kind::Text;
    label.text.rect = rect;
    label.text.text = std::move(text);
    label.text.sizePx = 14.0f;
    return label;
}

// 2,000 boxes on a ground plane seen from above at an angle, and 200 labels on panels.
RenderList BenchScene() {
    RenderList frame;
    frame.camera.position = {0.0f, 26.0f, 22.0f};
    frame.camera.view = glm::lookAt(frame.camera.position, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    frame.camera.projection =
        glm::perspective(glm::radians(45.0f), static_cast<float>(kWidth) / kHeight, 0.1f, 200.0f);
    MeshInstance ground;
    ground.mesh = MeshKind::Plane;
    ground.model = glm::scale(glm::mat4(1.0f), glm::vec3(60.0f, 1.0f, 60.0f));
    ground.color = Color::Rgb(0x9BD37A);
    ground.castsShadow = false;
    frame.meshes.push_back(ground);
    for (int i = 0; i < 2000; ++i) {
        MeshInstance box;
        // A grid of 50 columns by 40 rows, 0.8 apart: box 51 lands in column 1, row 1, at x =
        // -19.2, z = -15.2. Half of the 0.5 edge as height rests the boxes on the ground.
        const glm::vec3 position{(i % 50) * 0.8f - 20.0f, 0.25f, (i / 50) * 0.8f - 16.0f};
        box.model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(0.5f));
        box.color = Color::Rgb(0xC04040 + static_cast<std::uint32_t>(i % 7) * 0x101820);
        frame.meshes.push_back(box);
    }
    for (int i = 0; i < 200; ++i) {
        // Five columns of 108 and forty rows of 24 fill the 540 x 960 window exactly; label 7 sits
        // at x = 216, y = 24. The smaller rectangle leaves a gap between neighbours.
        const ScreenRect rect{static_cast<float>(i % 5) * 108.0f, static_cast<float>(i / 5) * 24.0f, 104.0f,
                              22.0f};
        frame.ui.push_back(Panel(rect));
        frame.ui.push_back(
            Label(rect, "Office " + std::to_string(i) + ": " + std::to_string(i * 37 % 1000) + "K"));
    }
    return frame;
}

SdlOptions BenchOptions() {
    SdlOptions options;
    // With vsync on, the display's refresh rate would cap the frame times.
    options.vsync = false;
    return options;
}

// Returns null after marking the run as skipped, so callers need only test the pointer and leave.
std::unique_ptr<SdlBackend> OpenBackend(benchmark::State& state, const SdlOptions& options) {
    try {
        return SdlBackend::Create(options);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

void PresentFrames(benchmark::State& state, SdlBackend& backend, const RenderList& frame) {
    backend.Present(frame);  // glyphs and shader variants are made on the first frame
    for (auto _ : state) {
        backend.Present(frame);
    }
    // These figures describe the last frame only, which is enough because the same list is
    // presented each time.
    const RenderStats stats = backend.LastStats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["msaa"] = backend.MultisampleCount();
}

// Argument 0 takes the defaults (no multisampling on a software rasteriser); 1 forces 4x.
void BM_RenderScene2000Boxes200Labels(benchmark::State& state) {
    SdlOptions options = BenchOptions();
    options.msaaOnSoftwareGl = state.range(0) == 1;
    if (auto backend = OpenBackend(state, options)) {
        PresentFrames(state, *backend, BenchScene());
    }
}

// The floor under the scene figures: clearing and presenting an empty frame.
void BM_PresentEmptyFrame(benchmark::State& state) {
    if (auto backend = OpenBackend(state, BenchOptions())) {
        RenderList empty;
        PresentFrames(state, *backend, empty);
    }
}
// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_PresentEmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RenderScene2000Boxes200Labels)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// Start-up is measured in a fresh process: this program runs itself with the probe variable
// set, and the child reports the nanoseconds from just before its spawn to its first frame.
std::int64_t SpawnProbe(const char* probe) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    variables.push_back(std::string(kProbeVariable) + "=" + probe);
    // The clock is read here, so the pipe and argument set-up below also counts towards the
    // start-up time.
    variables.push_back(std::string(kStartVariable) + "=" + std::to_string(MonotonicNanoseconds()));
    // Pointers are taken only once the list of strings is complete, since growing it could move
    // the characters they point to.
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);

    int output[2];
    // Failures come back as -1, which StartupBenchmark turns into a skipped run.
    if (pipe(output) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    // On Linux this path names the running program itself, whatever directory or name it was
    // started with.
    char self[] = "/proc/self/exe";
    char* arguments[] = {self, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop below would never see the end of
    // the stream and would hang.
    close(output[1]);
    std::string reply;
    char buffer[64];
    // Reads until the child closes its output, before waiting for it: a child with a long log
    // would otherwise block on a full pipe and never exit.
    for (ssize_t n; spawned == 0 && (n = read(output[0], buffer, sizeof(buffer))) > 0;) {
        reply.append(buffer, static_cast<size_t>(n));
    }
    close(output[0]);
    int status = 0;
    // If the spawn failed there is no child to wait for, so that test comes first. An exit by
    // signal or with a non-zero status discards the reply.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    // The marker may follow log lines. From "first-frame-ns=250000000" the number after the marker
    // is read, and parsing stops at the line break.
    const size_t marker = reply.find(kReplyMarker);
    return marker == std::string::npos
               ? -1
               : std::strtoll(reply.c_str() + marker + kReplyMarker.size(), nullptr, 10);
}

void StartupBenchmark(benchmark::State& state, const char* probe) {
    for (auto _ : state) {
        const std::int64_t nanoseconds = SpawnProbe(probe);
        if (nanoseconds < 0) {
            state.SkipWithError("the probe process failed (no display?)");
            return;
        }
        // The library expects seconds: 250,000,000 ns becomes 0.25. This value replaces its own
        // timing because the benchmarks are registered with UseManualTime.
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
    }
}

void BM_StartToFirstFrameBackend(benchmark::State& state) {
    StartupBenchmark(state, "backend");
}
void BM_StartToFirstFrameBareSdl(benchmark::State& state) {
    StartupBenchmark(state, "bare");
}
// The fixed count keeps the run to eight process starts instead of letting the library pick a
// number.
BENCHMARK(BM_StartToFirstFrameBackend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StartToFirstFrameBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The child side of a start-up measurement. It runs during static initialisation, before the
// benchmark library's main, and leaves the process as soon as the first frame is out.
bool RunProbe(const std::string& probe) {
    // Any other name takes the backend path. Exceptions are left to the caller, which reports them
    // and exits with a failure status.
    if (probe == "bare") {
        return PresentBareWindowFrame(kWidth, kHeight);
    }
    auto backend = SdlBackend::Create(BenchOptions());
    backend->Present(BenchScene());
    return true;
}

// This initialiser runs at every start. Without the two variables it yields false and the program
// goes on to its benchmarks; with them it never returns. The constants it reads are constexpr, so
// they are ready this early.
const bool kProbeRan = [] {
    const char* probe = std::getenv(kProbeVariable);
    const char* start = std::getenv(kStartVariable);
    if (probe == nullptr || start == nullptr) {
        return false;
    }
    bool ok = false;
    try {
        ok = RunProbe(probe);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    // The line is printed even after a failed probe; the exit status is what tells the parent to
    // ignore it.
    std::printf("%.*s%lld\n", static_cast<int>(kReplyMarker.size()), kReplyMarker.data(),
                static_cast<long long>(MonotonicNanoseconds() - std::strtoll(start, nullptr, 10)));
    // _Exit does not flush stdio, and output to a pipe is buffered, so without this the reply
    // would be lost.
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
}();

}  // namespace
