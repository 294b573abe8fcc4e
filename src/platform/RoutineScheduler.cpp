/*
 * Drives coroutine routines step by step: Start gives a routine an entry and runs it to its first
 * wait, and ResumeFrame and ResumeFixed later pass over the entries and hand those whose wait is
 * over to Step. Step is the one place that resumes a coroutine after such a wait, and it copies
 * the next wait into the entry for the passes to read. Ending takes two stages, since coroutines
 * may be on the stack at the time: Cancel marks the entry, and Compact destroys its frame once the
 * shared depth counter is back at zero.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>

#include "platform/Component.h"

namespace Velmora::Platform {

namespace {
// Keeps coroutine frames alive while any resume is on the stack, also when a routine throws.
struct DepthGuard {
    // The count nests: a pass raises it to 1 and Step inside that pass to 2, so Compact stays
    // blocked until the outermost guard has gone.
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
            // Destroying the outermost frame is enough: its promise destroys the routine it
            // awaits, and so on down the chain.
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
    // The passes read hostToken->alive without a null check, so a routine without a host needs a
    // token too.
    entry->hostToken = host != nullptr ? host->Token() : ImmortalToken();
    // The entry lives on the heap, so this reference holds even if the first step starts more
    // routines and _entries reallocates.
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    const RoutineId id = ref.id;
    Step(ref, now, frame, fixedStep);
    return IsRunning(id) ? id : RoutineId{};
}

void RoutineScheduler::Cancel(Entry& entry) {
    if (entry.cancelled) {
        return;
    }
    entry.cancelled = true;
    _compactDue = true;
    // Step sets the wait to None while a routine runs, so one that is stopped during its own step
    // is not subtracted a second time.
    if (entry.wait == RoutineWait::FixedStep) {
        --_fixedStepWaiters;
    }
}

// Ids start at 1, so an empty id matches no entry. A routine that stops itself still runs on to
// its next wait; its frame is destroyed later.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : _entries) {
        if (entry->id == id) {
            Cancel(*entry);
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
    bool any = false;
    for (auto& entry : _entries) {
        if (entry->host == host && !entry->cancelled) {
            Cancel(*entry);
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
    // A routine suspended in frame 5 is refused for the rest of frame 5 and considered again from
    // frame 6.
    if (entry.cancelled || entry.running || entry.suspendedFrame >= frame) {
        return false;
    }
    switch (entry.wait) {
        case RoutineWait::NextFrame:
            return entry.hostToken->alive;
        case RoutineWait::Seconds:
            return now >= entry.resumeAt && entry.hostToken->alive;
        case RoutineWait::Condition:
            // The host is tested first, so a condition is not called once its host is gone.
            return entry.hostToken->alive && entry.waiting->condition();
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
                // Hands the recorded step number back, so a resume by frame leaves the fixed-step
                // record unchanged.
                Step(entry, now, frame, entry.suspendedFixedStep);
            }
    }
    }
    // Must follow the guard's block: inside it the depth is above zero and Compact would do
    // nothing.
    Compact();
}

void RoutineScheduler::ResumeFixed(double now, std::uint64_t frame, std::uint64_t fixedStep) {
    if (_fixedStepWaiters == 0) {
        Compact();
        return;
    }
    {
        const DepthGuard guard(_resumeDepth);
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            Entry& entry = *_entries[i];
            // A routine that waits again during step 7 has 7 recorded, so it resumes at step 8 and
            // not twice in one step.
            if (!entry.cancelled && !entry.running && entry.wait == RoutineWait::FixedStep &&
                entry.hostToken->alive && entry.suspendedFixedStep < fixedStep) {
                Step(entry, now, frame, fixedStep);
            }
    }
    }
    Compact();
}

void RoutineScheduler::Step(Entry& entry, double now, std::uint64_t frame, std::uint64_t fixedStep) {
    entry.running = true;
    if (entry.wait == RoutineWait::FixedStep && !entry.cancelled) {
        --_fixedStepWaiters;
    }
    entry.wait = RoutineWait::None;
    {
        const DepthGuard guard(_resumeDepth);
        // Resume the innermost awaited routine; when it ends, its awaiting routine goes on.
        Routine::Handle current = Innermost(entry.handle);
        for (;;) {
            auto& promise = current.promise();
            promise.wait = RoutineWait::None;
            promise.condition = nullptr;
            current.resume();  // never throws: the promise keeps the routine's exception
            // Stops on an error, at a new wait, or when the outermost routine has ended. Otherwise
            // an awaited routine has ended and the one awaiting it is resumed in the same step.
            if (promise.error || !current.done() || current == entry.handle) {
                break;
            }
            Routine::Handle parent = ParentOf(entry.handle, current);
            // Unlinked before the destroy, or the parent's promise would later destroy the same
            // frame again.
            parent.promise().child = {};
            current.destroy();
            current = parent;
        }
    }
    entry.running = false;
    entry.suspendedFrame = frame;
    entry.suspendedFixedStep = fixedStep;
    // Looked up anew, because the step may have ended awaited routines or begun new ones.
    Routine::Handle innermost = Innermost(entry.handle);
    auto& waiting = innermost.promise();
    if (waiting.wait == RoutineWait::Seconds) {
        // WaitSeconds leaves a duration here; adding the current time makes it a deadline, so 2
        // seconds requested at time 10 gives 12.
        waiting.resumeAt += now;
    }
    std::exception_ptr error;
    // The error can sit at any level of the chain, so the whole chain is searched.
    for (Routine::Handle h = entry.handle; h; h = h.promise().child) {
        if (h.promise().error) {
            error = h.promise().error;
        }
    }
    if (error) {
        Cancel(entry);
        // Frees the frame only outside a pass; within one the entry stays marked until a later
        // Compact. The local exception pointer outlives the frame either way.
        Compact();
        std::rethrow_exception(error);
    }
    if (entry.handle.done()) {
        Cancel(entry);
        return;
    }
    entry.waiting = &waiting;
    entry.resumeAt = waiting.resumeAt;
    entry.wait = waiting.wait;
    if (entry.wait == RoutineWait::FixedStep && !entry.cancelled) {
        ++_fixedStepWaiters;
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
    // While a routine runs its frame must outlive this call; without a cancellation there is
    // nothing to remove (a host's end always stops its routines).
    if (_resumeDepth > 0 || !_compactDue) {
        return;
    }
    _compactDue = false;
    std::erase_if(_entries, [](const auto& entry) {
        if (entry->cancelled || !entry->hostToken->alive) {
            entry->handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace Velmora::Platform
