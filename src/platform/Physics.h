#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Ray.h"

namespace Velmora::Platform {

class Collider;
class KinematicBody;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Ray casts against colliders by layer mask, kinematic moves and trigger entries. Static
// colliders (not under a kinematic body) sit in a grid on the ground plane so a cast visits only
// the cells along its path; they are assumed not to move once registered.
class Physics {
public:
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(KinematicBody* body);
    void Remove(KinematicBody* body);

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e6f,
                                       std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;

    // The physics step of a fixed step: pending moves, then trigger entries.
    void Step();

    std::size_t ColliderCount() const { return _static.size() + _dynamic.size(); }
    // Changes whenever a static collider comes or goes (enabled, disabled, created, destroyed), so
    // what is worked out from the static geometry can be kept until then.
    std::uint64_t StaticVersion() const { return _staticVersion; }
    // An object's layer has changed: which moving colliders a trigger may see is found again.
    void LayerChanged() { ++_layerVersion; }

private:
    using Cell = std::pair<int, int>;
    struct CellHash {
        std::size_t operator()(const Cell& c) const {
            return std::hash<long long>()((static_cast<long long>(c.first) << 32) ^
                                          (c.second & 0xFFFFFFFFLL));
        }
    };

    void RebuildGrid() const;
    bool Accepts(const Collider& c, std::uint32_t mask, bool hitTriggers) const;
    void Visit(const Ray& ray, float maxDistance, std::uint32_t mask, bool hitTriggers,
               std::vector<RaycastHit>& hits, bool nearestOnly) const;
    void ReportTriggers();
    void RefreshTriggerColliders();
    void RefreshWatchedMovers(std::uint32_t watched);
    bool TriggersAsLastStep() const;

    using Touch = std::pair<const Collider*, const Collider*>;  // mover, trigger

    std::vector<Collider*> _static;
    std::vector<Collider*> _dynamic;
    std::vector<KinematicBody*> _bodies;
    // Pairs that overlapped in the last step, sorted. The scratch lists keep their capacity from
    // step to step, so a steady step allocates nothing.
    std::vector<Touch> _touching;
    std::vector<Touch> _touchingNow;
    // The active triggers as a step sees them, this step's and the last one's: while they and a
    // mover's bounds stay the same, the mover touches what it touched and enters nothing.
    struct TriggerState {
        Collider* collider = nullptr;
        Bounds bounds;
        std::uint32_t detectLayers = 0;
    };
    std::vector<TriggerState> _triggers;
    std::vector<TriggerState> _previousTriggers;
    bool _previousTriggersValid = false;
    // The trigger colliders, found again only when colliders come or go: a collider's isTrigger is
    // read then, as it is set when the collider is built.
    std::vector<Collider*> _triggerColliders;
    std::uint64_t _colliderVersion = 1;
    std::uint64_t _triggerCollidersVersion = 0;
    // The moving colliders on a layer that some trigger watches, in registration order; found again
    // when colliders come or go, a layer changes or the watched layers do. Most movers (parcels)
    // are on layers no trigger watches.
    std::vector<Collider*> _watchedMovers;
    // Per watched mover: its bounds when the last step tested it against the triggers, and
    // whether that step did.
    std::vector<Bounds> _moverBounds;
    std::vector<char> _moverTested;
    std::uint64_t _layerVersion = 1;
    std::uint64_t _watchedMoversColliderVersion = 0;
    std::uint64_t _watchedMoversLayerVersion = 0;
    std::uint32_t _watchedMoversLayers = 0;
    std::vector<std::pair<Collider*, Collider*>> _entered;
    mutable std::vector<RaycastHit> _nearestHits;
    mutable std::unordered_map<Cell, std::vector<Collider*>, CellHash> _grid;
    mutable std::vector<Collider*> _oversized;
    mutable bool _gridDirty = true;
    std::uint64_t _staticVersion = 1;
    mutable std::uint32_t _stamp = 0;
    static constexpr float kCell = 2.0f;
};

}  // namespace Velmora::Platform
