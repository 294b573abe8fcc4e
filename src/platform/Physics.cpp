/*
 * Keeps the registered colliders, answers ray casts against them, and in each step applies pending
 * kinematic moves and reports new trigger overlaps. Colliders are split at registration into
 * static ones, found through a grid on the XZ plane, and dynamic ones, tested one by one. Adding
 * or removing a collider marks the derived data as stale, and it is rebuilt only when next needed.
 * Trigger reporting compares this step's mover and trigger pairs with the last step's and
 * announces only the new ones.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/SameBits.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
// A static collider covering more cells than this stays out of the grid and is tested on every
// cast. With 2-unit cells, a floor from 0 to 100 on both axes would fill 51 x 51 = 2601 cells.
constexpr int kMaxCellsPerCollider = 256;

bool UnderBody(const Collider& collider) {
    return collider.Owner().GetComponentInParent<KinematicBody>() != nullptr;
}

void Tell(SceneObject& object, Collider& other) {
    // Indexing and reading the size again on each pass lets a handler add components without
    // leaving the loop on a stale iterator.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (component.IsActiveAndEnabled()) {
            component.OnTriggerEnter(other);
        }
    }
}
}  // namespace

void Physics::Add(Collider* collider) {
    if (collider->_registered) {
        return;
    }
    collider->_registered = true;
    ++_colliderVersion;
    // Decided once and remembered, so that Remove searches the list the collider was put in even
    // if its object has been reparented since.
    collider->_static = !UnderBody(*collider);
    (collider->_static ? _static : _dynamic).push_back(collider);
    if (collider->_static) {
        _gridDirty = true;
        ++_staticVersion;
    }
}

void Physics::Remove(Collider* collider) {
    if (!collider->_registered) {
        return;
    }
    collider->_registered = false;
    ++_colliderVersion;
    if (collider->_static) {
        std::erase(_static, collider);
        _gridDirty = true;
        ++_staticVersion;
    } else {
        std::erase(_dynamic, collider);
    }
    // Dropping the pairs leaves no pointer to the collider here and makes a later overlap count as
    // a new entry. The order of the rest is kept, which the searches in ReportTriggers need.
    std::erase_if(_touching,
                  [collider](const auto& pair) { return pair.first == collider || pair.second == collider; });
}

void Physics::Add(KinematicBody* body) {
    if (std::find(_bodies.begin(), _bodies.end(), body) == _bodies.end()) {
        _bodies.push_back(body);
    }
    body->_inPhysics = true;
}

void Physics::Remove(KinematicBody* body) {
    std::erase(_bodies, body);
    body->_inPhysics = false;
}

bool Physics::Accepts(const Collider& c, std::uint32_t mask, bool hitTriggers) const {
    return (hitTriggers || !c.isTrigger) && LayerMask::Contains(mask, c.Owner().Layer()) &&
           c.IsActiveAndEnabled();
}

void Physics::RebuildGrid() const {
    _grid.clear();
    _oversized.clear();
    for (Collider* collider : _static) {
        const Bounds b = collider->WorldBounds();
        // Rounding down keeps cells even across zero: x = -1 gives -0.5 and cell -1, where a plain
        // cast would give cell 0.
        const int x0 = static_cast<int>(std::floor(b.min.x / kCell));
        const int x1 = static_cast<int>(std::floor(b.max.x / kCell));
        const int z0 = static_cast<int>(std::floor(b.min.z / kCell));
        const int z1 = static_cast<int>(std::floor(b.max.z / kCell));
        if (static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerCollider) {
            _oversized.push_back(collider);
            continue;
        }
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                _grid[{x, z}].push_back(collider);
            }
        }
    }
    _gridDirty = false;
}

void Physics::Visit(const Ray& ray, float maxDistance, std::uint32_t mask, bool hitTriggers,
                    std::vector<RaycastHit>& hits, bool nearestOnly) const {
    if (_gridDirty) {
        RebuildGrid();
    }
    // A collider spanning several cells turns up in each of them; the stamp lets one cast test it
    // once, so it yields at most one hit.
    ++_stamp;
    auto test = [&](Collider* collider) {
        if (collider->_rayStamp == _stamp || !Accepts(*collider, mask, hitTriggers)) {
            return;
        }
        collider->_rayStamp = _stamp;
        const float distance = collider->Intersect(ray);
        // A negative distance from Intersect counts as a miss.
        if (distance >= 0.0f && distance <= maxDistance) {
            hits.push_back(RaycastHit{collider, ray.At(distance), distance});
        }
    };
    for (Collider* collider : _dynamic) {
        test(collider);
    }
    for (Collider* collider : _oversized) {
        test(collider);
    }
    // Walk the grid cells under the ray's ground track (2D DDA).
    const float length = std::min(maxDistance, 4000.0f);
    // Start and dir are in cell units, but t stays a distance along the ray, as the unit direction
    // is divided by the cell size.
    const glm::vec2 start(ray.origin.x / kCell, ray.origin.z / kCell);
    const glm::vec2 dir(ray.direction.x / kCell, ray.direction.z / kCell);
    int cx = static_cast<int>(std::floor(start.x));
    int cz = static_cast<int>(std::floor(start.y));
    const int stepX = dir.x > 0 ? 1 : -1;
    const int stepZ = dir.y > 0 ? 1 : -1;
    const float inf = 1e30f;
    // An axis the ray barely moves along gets a border too far to reach. For a vertical ray both
    // are 1e30, so the walk ends after the starting cell.
    const float dx = std::abs(dir.x) > 1e-12f ? std::abs(1.0f / dir.x) : inf;
    const float dz = std::abs(dir.y) > 1e-12f ? std::abs(1.0f / dir.y) : inf;
    // The distance to the first X border. With origin x = 3 and direction x = 0.5, start.x is 1.5,
    // dx is 4 and tx is (2 - 1.5) * 4 = 2, where x reaches 4.
    float tx = std::abs(dir.x) > 1e-12f ? ((stepX > 0 ? (cx + 1 - start.x) : (start.x - cx)) * dx) : inf;
    float tz = std::abs(dir.y) > 1e-12f ? ((stepZ > 0 ? (cz + 1 - start.y) : (start.y - cz)) * dz) : inf;
    float t = 0.0f;
    // A length of at most 4000 crosses at most about 2,800 borders of 2-unit cells, so the guard
    // is not what ends a normal walk.
    for (int guard = 0; guard < 8192 && t <= length; ++guard) {
        if (const auto cell = _grid.find({cx, cz}); cell != _grid.end()) {
            for (Collider* collider : cell->second) {
                test(collider);
            }
        }
        // Here t is where the ray entered this cell, and later cells are entered no earlier, so a
        // hit at or before t cannot be beaten. A hit beyond t must wait, as a later cell may hold
        // a nearer one.
        if (nearestOnly && !hits.empty()) {
            const float nearest = std::min_element(hits.begin(), hits.end(), [](auto& a, auto& b) {
                                      return a.distance < b.distance;
                                  })->distance;
            if (nearest <= t) {
                break;
            }
        }
        if (tx < tz) {
            t = tx;
            tx += dx;
            cx += stepX;
        } else {
            t = tz;
            tz += dz;
            cz += stepZ;
        }
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers) const {
    // The buffer is reused between casts, and the grid and stamps are shared too, so casts must
    // not run at the same time. Visit leaves the hits sorted, which puts the nearest in front.
    _nearestHits.clear();
    Visit(ray, maxDistance, layerMask, hitTriggers, _nearestHits, true);
    if (_nearestHits.empty()) {
        return std::nullopt;
    }
    return _nearestHits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    Visit(ray, maxDistance, layerMask, hitTriggers, hits, false);
    return hits;
}

void Physics::Step() {
    for (KinematicBody* body : _bodies) {
        if (body->_hasTarget) {
            body->_hasTarget = false;
            body->Owner().SetPosition(body->_target);
        }
    }
    ReportTriggers();
}

void Physics::RefreshTriggerColliders() {
    // The saved version starts at 0 and _colliderVersion at 1, so the first call builds the list.
    if (_triggerCollidersVersion == _colliderVersion) {
        return;
    }
    _triggerColliders.clear();
    for (auto* list : {&_static, &_dynamic}) {
        std::copy_if(list->begin(), list->end(), std::back_inserter(_triggerColliders),
                     [](const Collider* c) { return c->isTrigger; });
    }
    _triggerCollidersVersion = _colliderVersion;
}

void Physics::RefreshWatchedMovers(std::uint32_t watched) {
    if (_watchedMoversColliderVersion == _colliderVersion && _watchedMoversLayerVersion == _layerVersion &&
        _watchedMoversLayers == watched) {
        return;
    }
    _watchedMovers.clear();
    std::copy_if(_dynamic.begin(), _dynamic.end(), std::back_inserter(_watchedMovers),
                 [watched](const Collider* c) { return LayerMask::Contains(watched, c->Owner().Layer()); });
    _moverBounds.assign(_watchedMovers.size(), Bounds{});
    // Bounds and flags match _watchedMovers by index, so a new list makes the old entries
    // meaningless; zeroed flags force a full test of each mover.
    _moverTested.assign(_watchedMovers.size(), 0);
    _watchedMoversColliderVersion = _colliderVersion;
    _watchedMoversLayerVersion = _layerVersion;
    _watchedMoversLayers = watched;
}

bool Physics::TriggersAsLastStep() const {
    if (!_previousTriggersValid || _triggers.size() != _previousTriggers.size()) {
        return false;
    }
    // Entries are compared by position, so a mere change of order reads as a change and costs only
    // a full test.
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        const TriggerState& now = _triggers[i];
        const TriggerState& before = _previousTriggers[i];
        if (now.collider != before.collider || now.detectLayers != before.detectLayers ||
            !SameBits(now.bounds, before.bounds)) {
            return false;
        }
    }
    return true;
}

void Physics::ReportTriggers() {
    // Each trigger's bounds once per step, not once per mover, and kept while it stays put.
    RefreshTriggerColliders();
    _previousTriggers.swap(_triggers);
    _triggers.clear();
    std::uint32_t watched = 0;
    for (Collider* c : _triggerColliders) {
        if (c->IsActiveAndEnabled()) {
            _triggers.push_back(TriggerState{c, c->CachedBounds(), c->detectLayers});
            watched |= c->detectLayers;
        }
    }
    const bool triggersSame = TriggersAsLastStep();
    _previousTriggersValid = true;
    RefreshWatchedMovers(watched);
    _entered.clear();
    _touchingNow.clear();
    for (std::size_t m = 0; m < _watchedMovers.size(); ++m) {
        Collider* mover = _watchedMovers[m];
        if (mover->isTrigger || !mover->IsActiveAndEnabled()) {
            // The mover's pairs are not carried over, so if it is active again in a later step
            // while still inside a trigger, it enters anew.
            _moverTested[m] = 0;
            continue;
        }
        const Bounds& moverBounds = mover->CachedBounds();
        if (triggersSame && _moverTested[m] != 0 && SameBits(moverBounds, _moverBounds[m])) {
            // Nothing that decides this mover's pairs has changed. They form one run in _touching,
            // which is sorted by mover first, so comparing only the first element finds them all.
            const auto [from, to] =
                std::equal_range(_touching.begin(), _touching.end(), Touch(mover, nullptr),
                                 [](const Touch& a, const Touch& b) { return a.first < b.first; });
            _touchingNow.insert(_touchingNow.end(), from, to);
            continue;
        }
        _moverBounds[m] = moverBounds;
        _moverTested[m] = 1;
        for (const TriggerState& trigger : _triggers) {
            if (&trigger.collider->Owner() == &mover->Owner() ||
                !LayerMask::Contains(trigger.detectLayers, mover->Owner().Layer()) ||
                !moverBounds.Overlaps(trigger.bounds)) {
                continue;
            }
            const Touch key(mover, trigger.collider);
            _touchingNow.push_back(key);
            if (!std::binary_search(_touching.begin(), _touching.end(), key)) {
                _entered.emplace_back(mover, trigger.collider);
            }
        }
    }
    // Movers are visited in registration order, not pointer order, so the pairs need sorting for
    // the next step's searches. The swap precedes the callbacks so that a Remove made by one of
    // them edits the list that is kept.
    std::sort(_touchingNow.begin(), _touchingNow.end());
    _touching.swap(_touchingNow);
    for (auto& [mover, trigger] : _entered) {
        const Ref<Collider> moverRef(mover);
        const Ref<Collider> triggerRef(trigger);
        if (moverRef && triggerRef) {
            Tell(trigger->Owner(), *mover);
        }
        // The handlers just called may have destroyed either collider, so both handles are asked
        // again.
        if (moverRef && triggerRef) {
            Tell(mover->Owner(), *trigger);
            // A body on the mover's own object was already told by the call above; only one on a
            // parent still needs it.
            if (auto* body = mover->Owner().GetComponentInParent<KinematicBody>();
                body && &body->Owner() != &mover->Owner()) {
                Tell(body->Owner(), *trigger);
            }
        }
    }
}

}  // namespace Velmora::Platform
