#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace Velmora::Platform {

class Component;

// Owns every suspended routine and resumes each at its wait. A routine ends with its host: the
// world stops a host's routines when the host is destroyed or its object deactivated.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once; returns an empty id when the routine finished inside it.
    RoutineId Start(const Component* host, Routine routine, double now, std::uint64_t frame,
                    std::uint64_t fixedStep);
    void Stop(RoutineId id);
    void StopAll(const Component* host);
    bool IsRunning(RoutineId id) const;

    // Step 5 of the frame: routines waiting for the next frame, for seconds or for a condition.
    void ResumeFrame(double now, std::uint64_t frame);
    // After each fixed step's physics: routines waiting for a fixed step.
    void ResumeFixed(double now, std::uint64_t frame, std::uint64_t fixedStep);

    std::size_t Count() const;

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        const Component* host = nullptr;
        LifeTokenPtr hostToken;
        std::uint64_t suspendedFrame = 0;
        std::uint64_t suspendedFixedStep = 0;
        // The innermost routine's wait, taken when the entry suspended, so a pass reads the entry
        // alone instead of walking its chain of coroutine frames.
        RoutineWait wait = RoutineWait::None;
        double resumeAt = 0.0;
        Routine::promise_type* waiting = nullptr;
        bool running = false;
        bool cancelled = false;
    };

    // Resumes one entry and records its next wait; rethrows what the routine threw.
    void Step(Entry& entry, double now, std::uint64_t frame, std::uint64_t fixedStep);
    bool Ready(const Entry& entry, double now, std::uint64_t frame) const;
    void Cancel(Entry& entry);
    static Routine::Handle Innermost(Routine::Handle handle);
    static Routine::Handle ParentOf(Routine::Handle root, Routine::Handle child);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 1;
    int _resumeDepth = 0;
    // Entries waiting for a fixed step (not cancelled): most fixed steps have none to look for.
    std::size_t _fixedStepWaiters = 0;
    bool _compactDue = false;  // an entry was cancelled since the last compaction
};

}  // namespace Velmora::Platform
