#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"

namespace Velmora::Platform {

namespace {
// Keeps coroutine frames alive while any resume is on the stack, also when a routine throws.
struct DepthGuard {
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& _depth;
};
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(const Component* host, Routine routine, double now, std::uint64_t frame,
                                  std::uint64_t fixedStep) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = RoutineId{_nextId++};
    entry->handle = handle;
    entry->host = host;
    entry->hostToken = host != nullptr ? host->Token() : ImmortalToken();
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    const RoutineId id = ref.id;
    Step(ref, now, frame, fixedStep);
    return IsRunning(id) ? id : RoutineId{};
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : _entries) {
        if (entry->id == id) {
            entry->cancelled = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    bool any = false;
    for (auto& entry : _entries) {
        if (entry->host == host && !entry->cancelled) {
            entry->cancelled = true;
            any = true;
        }
    }
    if (any) {
        Compact();
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(), [id](const auto& entry) {
        return entry->id == id && !entry->cancelled && entry->handle && !entry->handle.done();
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& entry) { return !entry->cancelled; }));
}

bool RoutineScheduler::Ready(const Entry& entry, double now, std::uint64_t frame) const {
    if (entry.cancelled || entry.running || entry.suspendedFrame >= frame || !entry.hostToken->alive) {
        return false;
    }
    const auto& promise = Innermost(entry.handle).promise();
    switch (promise.wait) {
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            return now >= promise.resumeAt;
        case RoutineWait::Condition:
            return promise.condition();
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrame(double now, std::uint64_t frame) {
    // Index loop: routines started while resuming are appended and wait for a later frame.
    {
        const DepthGuard guard(_resumeDepth);
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = *_entries[i];
            if (Ready(entry, now, frame)) {
                Step(entry, now, frame, entry.suspendedFixedStep);
            }
    }
    }
    Compact();
}

void RoutineScheduler::ResumeFixed(double now, std::uint64_t frame, std::uint64_t fixedStep) {
    {
        const DepthGuard guard(_resumeDepth);
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = *_entries[i];
            if (!entry.cancelled && !entry.running && entry.hostToken->alive &&
                Innermost(entry.handle).promise().wait == RoutineWait::FixedStep &&
                entry.suspendedFixedStep < fixedStep) {
                Step(entry, now, frame, fixedStep);
            }
    }
    }
    Compact();
}

void RoutineScheduler::Step(Entry& entry, double now, std::uint64_t frame, std::uint64_t fixedStep) {
    entry.running = true;
    {
        const DepthGuard guard(_resumeDepth);
        // Resume the innermost awaited routine; when it ends, its awaiting routine goes on.
        Routine::Handle current = Innermost(entry.handle);
        for (;;) {
            auto& promise = current.promise();
            promise.wait = RoutineWait::None;
            promise.condition = nullptr;
            current.resume();  // never throws: the promise keeps the routine's exception
            if (promise.error || !current.done() || current == entry.handle) {
                break;
            }
            Routine::Handle parent = ParentOf(entry.handle, current);
            parent.promise().child = {};
            current.destroy();
            current = parent;
        }
    }
    entry.running = false;
    entry.suspendedFrame = frame;
    entry.suspendedFixedStep = fixedStep;
    Routine::Handle innermost = Innermost(entry.handle);
    if (innermost.promise().wait == RoutineWait::Seconds) {
        innermost.promise().resumeAt += now;
    }
    std::exception_ptr error;
    for (Routine::Handle h = entry.handle; h; h = h.promise().child) {
        if (h.promise().error) {
            error = h.promise().error;
        }
    }
    if (error) {
        entry.cancelled = true;
        Compact();
        std::rethrow_exception(error);
    }
    if (entry.handle.done()) {
        entry.cancelled = true;
    }
}

Routine::Handle RoutineScheduler::Innermost(Routine::Handle handle) {
    while (handle.promise().child) {
        handle = handle.promise().child;
    }
    return handle;
}

Routine::Handle RoutineScheduler::ParentOf(Routine::Handle root, Routine::Handle child) {
    while (root.promise().child != child) {
        root = root.promise().child;
    }
    return root;
}

void RoutineScheduler::Compact() {
    if (_resumeDepth > 0) {
        return;  // a routine is running: its frame must outlive this call
    }
    std::erase_if(_entries, [](const auto& entry) {
        if (entry->cancelled || !entry->hostToken->alive) {
            entry->handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace Velmora::Platform
