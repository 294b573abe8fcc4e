/*
 * Keeps an ordered list of callbacks and calls the live ones with the arguments given to Invoke.
 * Both kinds of subscription end in Add as one Handler: members carry a thunk and an instance,
 * lambdas a std::function. The list is shared by pointer, so an Invoke in progress holds the old
 * list while Writable gives changes a copy. Dead subscribers are skipped when calling and
 * counting, and dropped from the list at the next Add.
 */
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Ref.h"

namespace Velmora::Platform {

// A multicast callback. Subscribers are identified by (instance, member function) or by a key for a
// lambda, so removing and adding again is harmless and repeatable. Invoke runs a snapshot of the
// subscribers in subscription order; a subscriber whose object was destroyed is never called.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(T* instance, Method method) {
        Add(MakeIdentity(instance, method), TokenOf(instance), nullptr, &CallMember<T, Method>,
            const_cast<void*>(static_cast<const void*>(instance)));
    }

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(T* instance, Method method) {
        Remove(MakeIdentity(instance, method));
    }

    // A lambda keyed by `key`; `lifetime` (optional) ties it to a world object.
    void Subscribe(const void* key, Callback callback, LifeTokenPtr lifetime = nullptr) {
        // The method bytes stay zero, so the key alone identifies the lambda; a second
        // subscription with the same key replaces the first.
        Add(Identity{key, {}}, std::move(lifetime), std::move(callback), nullptr, nullptr);
    }
    void Unsubscribe(const void* key) { Remove(Identity{key, {}}); }

    void Invoke(Args... args) const {
        if (!_handlers || _handlers->empty()) {
            return;
        }
        // Holding a second reference makes Writable clone the list on changes. A subscriber added
        // during the run waits for the next Invoke; one removed during it is still called while
        // its lifetime holds.
        const std::shared_ptr<const std::vector<Handler>> snapshot = _handlers;
        for (const Handler& handler : *snapshot) {
            // Checked just before each call, because an earlier subscriber may have ended the life
            // of a later one's object. A null lifetime means no such check.
            if (!handler.lifetime || handler.lifetime->alive) {
                if (handler.thunk != nullptr) {
                    handler.thunk(handler.instance, handler.identity.method.data(), args...);
                } else {
                    handler.callback(args...);
                }
            }
        }
    }

    bool HasSubscribers() const { return Count() > 0; }
    std::size_t Count() const {
        std::size_t count = 0;
        if (_handlers) {
            for (const Handler& handler : *_handlers) {
                count += (!handler.lifetime || handler.lifetime->alive) ? 1 : 0;
            }
        }
        return count;
    }
    // Only this reference is dropped, so a running Invoke finishes on its own snapshot.
    void Clear() { _handlers.reset(); }

private:
    struct Identity {
        const void* instance = nullptr;
        // Zero-filled because comparison covers all the bytes: a smaller member pointer leaves a
        // tail that must match between subscribing and unsubscribing.
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Identity&) const = default;
    };
    // Member subscribers call through a plain function pointer: cheaper than a std::function.
    using Thunk = void (*)(void* instance, const unsigned char* method, Args... args);
    struct Handler {
        Identity identity;
        LifeTokenPtr lifetime;
        Callback callback;
        Thunk thunk = nullptr;
        void* instance = nullptr;
    };

    // T and Method are fixed by the instantiation whose address Subscribe stores, so the erased
    // instance and bytes are turned back into the types they came from.
    template <class T, class Method>
    static void CallMember(void* instance, const unsigned char* method, Args... args) {
        Method member;
        std::memcpy(&member, method, sizeof(Method));
        (static_cast<T*>(instance)->*member)(args...);
    }

    template <class T, class Method>
    static Identity MakeIdentity(T* instance, Method method) {
        static_assert(sizeof(Method) <= 2 * sizeof(void*), "unsupported member function pointer");
        Identity identity{static_cast<const void*>(instance), {}};
        std::memcpy(identity.method.data(), &method, sizeof(Method));
        return identity;
    }

    // Copy on write: a running Invoke keeps its snapshot untouched.
    std::vector<Handler>& Writable() {
        if (!_handlers) {
            _handlers = std::make_shared<std::vector<Handler>>();
        } else if (_handlers.use_count() > 1) {
            // More than one owner means a snapshot is in use, so the change goes into a copy that
            // later calls will see.
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        }
        return *_handlers;
    }

    void Add(const Identity& identity, LifeTokenPtr lifetime, Callback callback, Thunk thunk, void* instance) {
        auto& handlers = Writable();
        // Removing the same identity first keeps one entry per subscriber, but moves it to the
        // end: after A and B, adding A again gives the order B, A.
        std::erase_if(handlers, [&](const Handler& h) {
            return h.identity == identity || (h.lifetime && !h.lifetime->alive);
        });
        handlers.push_back(Handler{identity, std::move(lifetime), std::move(callback), thunk, instance});
    }

    void Remove(const Identity& identity) {
        // Without this check Writable would allocate an empty list just to remove nothing. An
        // unknown identity leaves the subscribers as they are.
        if (!_handlers) {
            return;
        }
        std::erase_if(Writable(), [&](const Handler& h) { return h.identity == identity; });
    }

    // Null until the first subscription and again after Clear, so readers test it before use.
    std::shared_ptr<std::vector<Handler>> _handlers;
};

}  // namespace Velmora::Platform
