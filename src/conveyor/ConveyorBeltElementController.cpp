/*
 * Moves parcels along a straight belt and hands them over to other belts. Each Update of a working
 * belt first serves the queue of parcels offered to it, then measures one move on the oldest
 * parcel, the last in _items, and applies it to the others. A parcel reaching the end is offered
 * through an event and the belt stops, unless it always works; the receiving belt queues the offer
 * and pulls the parcel over once there is room, which sets the giver working again. Branch belts
 * can also take a parcel part-way along.
 */
#include "conveyor/ConveyorBeltElementController.h"

#include <algorithm>
#include <functional>

#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/GroundCrossing.h"
#include "conveyor/PostSubject.h"
#include "core/GameLayers.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// A parcel this close to the centre line counts as on it.
constexpr float kOnCentreLine = 0.005f;
// The projection casts a line this far to both sides.
constexpr float kProjectionReach = 100.0f;
// A neighbour without parcels counts as this far away.
constexpr float kNoNeighbour = 999.0f;
// The height probe starts this far above the point and looks straight down.
constexpr float kProbeHeight = 10.0f;
}  // namespace

const Platform::SceneObject& ConveyorBeltElementController::Belt() const {
    const Platform::SceneObject* belt = Owner().Parent();
    return belt != nullptr ? *belt : Owner();
}

// The parent's z scale is the length: a scale of 4 puts the end 4 units ahead of the start.
// Without a parent the length is 0, and start and end coincide.
float ConveyorBeltElementController::BeltLength() const {
    return Owner().Parent() != nullptr ? Belt().LocalScale().z : 0.0f;
}

glm::vec3 ConveyorBeltElementController::PositionInStartCenterLine() const {
    return Belt().Position();
}

glm::vec3 ConveyorBeltElementController::PositionInEndCenterLine() const {
    return PositionInStartCenterLine() + Belt().Forward() * BeltLength();
}

// Entries keep the stored order, newest first, and a parcel that is gone appears as null, so
// callers must test each pointer.
std::vector<PostSubject*> ConveyorBeltElementController::Items() const {
    std::vector<PostSubject*> items;
    for (const auto& item : _items) {
        items.push_back(item.Get());
    }
    return items;
}

std::vector<PostSubject*> ConveyorBeltElementController::QueuePostSubjectsOnTransfer() const {
    std::vector<PostSubject*> queue;
    for (const auto& item : _queuePostSubjectsOnTransfer) {
        queue.push_back(item.Get());
    }
    return queue;
}

void ConveyorBeltElementController::Awake() {
    // This belt is the giver here: the next one listens to its offers and decides when to pull.
    if (_nextBeltElement) {
        _nextBeltElement->SubscribeOnTransferSet(*this);
    }
}

void ConveyorBeltElementController::Start() {
    // The slats show the authored state from the first frame.
    SetSpeedBeltLines(_state == ConveyorBeltState::Work ? _speed : 0.0f);
}

// Drops the belt's subscription on each surviving parcel, since parcels can outlast the belt that
// carried them.
void ConveyorBeltElementController::OnDestroy() {
    for (const auto& item : _items) {
        if (PostSubject* postSubject = item.Get()) {
            postSubject->OnDestroyEvent.Unsubscribe(this,
                                                    &ConveyorBeltElementController::OnDestroyPostSubject);
        }
    }
}

// A stopped belt only stores the new speed; its slats pick it up when SetState returns it to work.
void ConveyorBeltElementController::SetSpeed(float value) {
    _speed = value;
    if (_state == ConveyorBeltState::Work) {
        SetSpeedBeltLines(value);
    }
}

void ConveyorBeltElementController::SetSpeedBeltLines(float value) {
    if (_conveyorBeltLinesElementController) {
        _conveyorBeltLinesElementController->SetSpeed(value);
    }
}

void ConveyorBeltElementController::SetState(ConveyorBeltState value) {
    // An always-working belt ignores the stop completely: the state, the slats and the listeners
    // stay as they were.
    if (value == ConveyorBeltState::Stoped && _alwaysWork) {
        return;
    }
    SetSpeedBeltLines(value == ConveyorBeltState::Stoped ? 0.0f : _speed);
    // The state is stored before the event, so listeners read the new value. The event also fires
    // when the value is unchanged.
    _state = value;
    OnChangedState.Invoke(value);
}

int ConveyorBeltElementController::IndexOf(const PostSubject& postSubject) const {
    // Comparing tokens identifies the parcel without touching the stored object.
    const Platform::LifeTokenPtr& token = postSubject.Token();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Token() == token) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ConveyorBeltElementController::AddPostSubject(PostSubject& postSubject, bool forceToBegin,
                                                   bool forceAdd) {
    // A stopped belt ignores the parcel without telling the caller, so callers test the state
    // first or force the add.
    if (_state != ConveyorBeltState::Work && !forceAdd) {
        return;
    }
    postSubject.SetConveyorBeltElementController(Platform::Ref<ConveyorBeltElementController>(this));
    postSubject.OnDestroyEvent.Subscribe(this, &ConveyorBeltElementController::OnDestroyPostSubject);
    // Index 0 is the newest arrival and the back the oldest. The order follows arrival, not
    // position, and GetNextMoveByLastElement relies on it.
    _items.insert(_items.begin(), Platform::Ref<PostSubject>(postSubject));
    if (forceToBegin) {
        const glm::vec3 start = PositionInStartCenterLine();
        if (auto* body = postSubject.GetComponent<Platform::KinematicBody>()) {
            body->MovePosition(start);
        }
        postSubject.Owner().SetPosition(start);
    }
}

bool ConveyorBeltElementController::RemovePostSubject(PostSubject& postSubject) {
    const int index = IndexOf(postSubject);
    if (index < 0) {
        return false;
    }
    postSubject.OnDestroyEvent.Unsubscribe(this, &ConveyorBeltElementController::OnDestroyPostSubject);
    _items.erase(_items.begin() + index);
    // Any removal sets the belt working again, because the parcel removed may be the one it was
    // stopped for at its end.
    SetState(ConveyorBeltState::Work);
    return true;
}

bool ConveyorBeltElementController::RemovePostSubjectAt(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) {
        return false;
    }
    _items.erase(_items.begin() + index);
    return true;
}

// Goes through the full removal, so a parcel destroyed while waiting at the end does not keep the
// belt stopped.
void ConveyorBeltElementController::OnDestroyPostSubject(PostSubject& postSubject) {
    RemovePostSubject(postSubject);
}

// Refuses every parcel, so a branch giving this answer is passed by in
// CheckPostSubjectForTransferSubscribesGet.
bool ConveyorBeltElementController::CanTransferPostSubject(PostSubject&) {
    return false;
}

// Registers a belt that gives to this one: its offers at the end land in this belt's queue.
void ConveyorBeltElementController::SubscribeOnTransferSet(
    ConveyorBeltElementController& beltElementController) {
    _beltElementsTransferSet.emplace_back(beltElementController);
    beltElementController.OnReadyTransferPostSubject.Subscribe(
        this, &ConveyorBeltElementController::OnReadyTransferPostSubjectMe);
}

// Registers a branch that may take parcels from this belt part-way; it is asked directly while
// parcels move, so no event is needed.
void ConveyorBeltElementController::SubscribeOnTransferGet(
    ConveyorBeltElementController& beltElementController) {
    _beltElementsTransferGet.emplace_back(beltElementController);
}

void ConveyorBeltElementController::ReadyTransferPostSubject(PostSubject& postSubject) {
    // The mark keeps GetNextMoveByLastElement from offering the parcel again while it waits.
    postSubject.IsTransfering = true;
    // The stop must precede the event: a listener that removes the parcel at once sets the belt
    // back to work, and a later stop would undo that.
    SetState(ConveyorBeltState::Stoped);
    OnReadyTransferPostSubject.Invoke(postSubject);
}

void ConveyorBeltElementController::OnReadyTransferPostSubjectMe(PostSubject& postSubject) {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    // An always-working element may offer the same parcel twice before it stands at the end.
    const Platform::LifeTokenPtr& token = postSubject.Token();
    if (std::none_of(_queuePostSubjectsOnTransfer.begin(), _queuePostSubjectsOnTransfer.end(),
                     [&](const auto& queued) { return queued.Token() == token; })) {
        _queuePostSubjectsOnTransfer.emplace_back(postSubject);
    }
}

PostSubject* ConveyorBeltElementController::RunTransferPostSubject(PostSubject& postSubject) {
    // False means the parcel is no longer on this belt; the null result then tells the receiver
    // not to add it.
    if (!RemovePostSubject(postSubject)) {
        return nullptr;
    }
    SetState(ConveyorBeltState::Work);
    return &postSubject;
}

// Hands over at most one parcel per call. Entries whose parcel is gone are erased on the way, and
// one without enough room stays queued while the next is tried.
void ConveyorBeltElementController::CheckPostSubjectForTransferSubscribesSet() {
    for (std::size_t i = 0; i < _queuePostSubjectsOnTransfer.size();) {
        PostSubject* postSubject = _queuePostSubjectsOnTransfer[i].Get();
        if (postSubject == nullptr) {
            _queuePostSubjectsOnTransfer.erase(_queuePostSubjectsOnTransfer.begin() +
                                               static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ConveyorBeltElementController* holder = postSubject->ConveyorBeltElementController().Get();
        // Between two always-working belts the spacing test is skipped, so the parcel passes
        // without waiting for room.
        const bool bothAlwaysWork = _alwaysWork && holder != nullptr && holder->_alwaysWork;
        if (!bothAlwaysWork && !KeepsDistanceAt(postSubject->Owner().Position())) {
            ++i;
            continue;
        }
        _queuePostSubjectsOnTransfer.erase(_queuePostSubjectsOnTransfer.begin() +
                                           static_cast<std::ptrdiff_t>(i));
        // A parcel already taken (offered twice) is only dropped from the queue.
        if (holder != nullptr && holder != this && holder->RunTransferPostSubject(*postSubject) != nullptr) {
            AddPostSubject(*postSubject, false, false);
        }
        // Ending here means the next queued parcel is measured on a later call, when the one just
        // added counts in the spacing.
        return;
    }
}

// True when every spacing around the position is at least _distance; with 0.5 required, spacings
// of 1.2 and 0.4 fail. An empty list passes. Ask only for a parcel not yet on this belt: one
// already in _items would meet itself at spacing 0.
bool ConveyorBeltElementController::KeepsDistanceAt(const glm::vec3& position) const {
    const std::vector<float> distances = GetMinAndMaxDistancesOnBeltByPosition(position, true, false);
    return std::all_of(distances.begin(), distances.end(),
                       [this](float value) { return value >= _distance; });
}

void ConveyorBeltElementController::Update() {
    if (_notNeedUpdate) {
        return;
    }
    // The queue is served before the test for an empty belt, otherwise an empty belt could not
    // receive its first parcel.
    if (_state == ConveyorBeltState::Work) {
        CheckPostSubjectForTransferSubscribesSet();
    }
    if (_state == ConveyorBeltState::Stoped || _items.empty()) {
        return;
    }
    // This call may offer the front parcel and stop the belt, yet the move it returns is still
    // carried out below, so the front covers the last stretch to the end.
    const glm::vec3 move = GetNextMoveByLastElement();
    if (IsZero(move)) {
        return;
    }
    float step = _speed * GetWorld().Time().DeltaTime();
    for (std::size_t i = 0; i < _items.size();) {
        PostSubject* postSubject = _items[i].Get();
        if (postSubject == nullptr) {
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A branch that takes the parcel has shortened the list, so the same index already holds
        // the next one.
        if (CheckPostSubjectForTransferSubscribesGet(*postSubject, move)) {
            continue;
        }
        const glm::vec3 position = postSubject->Owner().Position();
        const glm::vec3 centre = GetPositionInCenterOnBeltLineFromPoint(position);
        const float off = glm::distance(position, centre);
        // A parcel off the line spends this frame moving sideways only: 0.3 away with a step of
        // 0.05, it ends 0.25 away and does not advance along the belt.
        if (off > kOnCentreLine) {
            // Back onto the line first; no parcel of this frame pulls further than the nearest one.
            step = std::min(step, off);
            MovePostSubject(*postSubject, step * (centre - position) / off);
        } else {
            // Once on the line the handover is complete, so the parcel may be offered again at
            // this belt's end. On an always-working belt this also clears the mark of an offer
            // made earlier in the same frame, which is how a second offer can arise.
            if (postSubject->ConveyorBeltElementController().Get() == this) {
                postSubject->IsTransfering = false;
            }
            MovePostSubject(*postSubject, move);
        }
        ++i;
    }
}

// Returns the move shared by the whole belt, or zero when nothing may move. Entries at the back
// whose parcel is gone are dropped first, so the measure comes from a live parcel.
glm::vec3 ConveyorBeltElementController::GetNextMoveByLastElement() {
    while (!_items.empty() && !_items.back()) {
        _items.pop_back();
    }
    if (_items.empty()) {
        return glm::vec3(0.0f);
    }
    PostSubject& last = *_items.back();
    const glm::vec3 q = last.Owner().Position();
    const glm::vec3 target = q + Owner().Forward() * _speed;
    // At speed 2 and a frame of 0.02 s the limit is 0.04. The distance to the target caps a very
    // long frame at one second of travel.
    const float limit = std::min(glm::distance(q, target), _speed * GetWorld().Time().DeltaTime());
    const glm::vec3 toTarget = target - q;
    const float toTargetLength = glm::length(toTarget);
    glm::vec3 candidate = toTargetLength > 0.0f ? q + toTarget / toTargetLength * limit : q;
    const glm::vec3 start = PositionInStartCenterLine();
    const glm::vec3 end = PositionInEndCenterLine();
    // Comparing distances from the start detects the end. With the end at 5, the parcel at 4.98
    // and a limit of 0.04, the candidate lies at 5.02: the parcel is offered and the move
    // shortened to 0.02.
    if (glm::distance(candidate, start) >= glm::distance(end, start)) {
        // Already offered and still here: a zero move keeps all parcels behind it waiting too.
        if (last.IsTransfering) {
            return glm::vec3(0.0f);
        }
        ReadyTransferPostSubject(last);
        candidate = end;
    }
    const glm::vec3 move = candidate - q;
    if (limit > kNoStep && glm::length(move) > kNoStep) {
        return move;
    }
    return glm::vec3(0.0f);
}

// Projects a point onto the centre line in the ground plane, keeping its height. It crosses a line
// through the point, at right angles to the belt, with the centre line extended both ways, so
// points before the start or past the end project as well.
glm::vec3 ConveyorBeltElementController::GetPositionInCenterOnBeltLineFromPoint(
    const glm::vec3& point) const {
    const Platform::SceneObject& belt = Belt();
    glm::vec3 euler = belt.EulerAngles();
    euler.y += 90.0f;
    const glm::vec3 across = Platform::QuatFromEuler(euler) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 forward = belt.Forward();
    const glm::vec3 start = PositionInStartCenterLine();
    const auto crossing = CrossGroundSegments(
        Ground(point - across * kProjectionReach), Ground(point + across * kProjectionReach),
        Ground(start - forward * kProjectionReach), Ground(start + forward * kProjectionReach));
    // Without a crossing the point itself is returned, and callers then see it as lying on the
    // line.
    if (!crossing) {
        return point;
    }
    const glm::vec2 from = Ground(point - across * kProjectionReach);
    const glm::vec2 to = Ground(point + across * kProjectionReach);
    // For a belt along z at x = 0 and a point at x = 0.3, the cast line runs from -99.7 to 100.3;
    // the crossing at fraction 0.4985 gives x = 0.
    const glm::vec2 at = from + crossing->alongPQ * (to - from);
    return glm::vec3(at.x, point.y, at.y);
}

void ConveyorBeltElementController::MovePostSubject(PostSubject& postSubject,
                                                    const glm::vec3& moveDirection) {
    Platform::SceneObject& parcel = postSubject.Owner();
    const glm::vec3 position = parcel.Position();
    // Only the ground part of the move is applied, so the parcel keeps its height until the clamp
    // below puts it on the end point, height included.
    glm::vec3 next(position.x + moveDirection.x, position.y, position.z + moveDirection.z);
    const glm::vec3 start = PositionInStartCenterLine();
    const glm::vec3 end = PositionInEndCenterLine();
    if (glm::distance(start, next) > glm::distance(start, end)) {
        next = end;
    }
    // The body follows, so the physics step leaves the parcel where the belt put it.
    if (auto* body = postSubject.GetComponent<Platform::KinematicBody>()) {
        body->MovePosition(next);
    }
    parcel.SetPosition(next);
}

float ConveyorBeltElementController::GetPositionY(const glm::vec3& pos) const {
    const Platform::Ray down{glm::vec3(pos.x, pos.y + kProbeHeight, pos.z), glm::vec3(0.0f, -1.0f, 0.0f)};
    // Only the belt layer is probed, so parcels on the belt's surface in other layers do not
    // count; with no hit the given height is kept.
    const auto hit = GetWorld().GetPhysics().Raycast(down, 1e6f, Platform::LayerMask::Of(Core::Layers::Belt));
    return hit ? hit->point.y : pos.y;
}

bool ConveyorBeltElementController::GetDirectionPositionOnBeltLineByOtherPosition(
    const glm::vec3& other, const glm::vec3& position) const {
    const glm::vec3 end = PositionInEndCenterLine();
    // The one nearer the end is ahead; equal distances count as not ahead.
    return glm::distance(other, end) < glm::distance(position, end);
}

// Lists the spacing from a position to each live parcel on this belt and, on request, to the
// neighbouring belts. Parcel spacings are sorted largest first; neighbour values are appended
// after the sort, so the full list is not ordered throughout.
std::vector<float> ConveyorBeltElementController::GetMinAndMaxDistancesOnBeltByPosition(
    const glm::vec3& position, bool withPrevNextBelts, bool queryFromOtherBelt) const {
    const glm::vec3 projected = GetPositionInCenterOnBeltLineFromPoint(position);
    const float off = glm::distance(projected, position);
    std::vector<float> values;
    for (const auto& item : _items) {
        const PostSubject* other = item.Get();
        if (other == nullptr) {
            continue;
        }
        const glm::vec3 at = other->Owner().Position();
        const glm::vec3 atOnLine = GetPositionInCenterOnBeltLineFromPoint(at);
        const bool ahead = GetDirectionPositionOnBeltLineByOtherPosition(atOnLine, projected);
        const float along = glm::distance(projected, atOnLine) + glm::distance(atOnLine, at);
        values.push_back(queryFromOtherBelt ? along : (ahead ? off + along : along - off));
    }
    std::sort(values.begin(), values.end(), std::greater<>());
    // The previous belt is treated like a parcel behind and the next like one ahead. Both are
    // queried without their own neighbours, otherwise two linked belts would keep asking each
    // other.
    if (withPrevNextBelts) {
        if (_previousBeltElement) {
            values.push_back(GetMinDistanceOnEndFromPreviousBelt(!queryFromOtherBelt) +
                             glm::distance(projected, _previousBeltElement->PositionInEndCenterLine()) -
                             (queryFromOtherBelt ? 0.0f : off));
        }
        if (_nextBeltElement) {
            values.push_back(GetMinDistanceOnStartFromNextBelt(!queryFromOtherBelt) +
                             glm::distance(projected, _nextBeltElement->PositionInStartCenterLine()) +
                             (queryFromOtherBelt ? 0.0f : off));
        }
    }
    for (float& value : values) {
        value = std::abs(value);
    }
    return values;
}

namespace {
// The nearest of a neighbour's spacings: its list is sorted largest first.
float Nearest(const std::vector<float>& values) {
    if (values.empty()) {
        return kNoNeighbour;
    }
    if (values.size() == 1) {
        return std::min(values[0], kNoNeighbour);
    }
    // Absolute values are taken after sorting, so the last entry need not be the smallest: 0.1 and
    // -0.3 end as 0.1 and 0.3. Hence the last two are compared.
    return std::min(values[values.size() - 1], values[values.size() - 2]);
}
}  // namespace

float ConveyorBeltElementController::GetMinDistanceOnEndFromPreviousBelt(bool queryFromOtherBelt) const {
    if (!_previousBeltElement) {
        return kNoNeighbour;
    }
    return Nearest(_previousBeltElement->GetMinAndMaxDistancesOnBeltByPosition(PositionInEndCenterLine(),
                                                                               false, queryFromOtherBelt));
}

float ConveyorBeltElementController::GetMinDistanceOnStartFromNextBelt(bool queryFromOtherBelt) const {
    if (!_nextBeltElement) {
        return kNoNeighbour;
    }
    return Nearest(_nextBeltElement->GetMinAndMaxDistancesOnBeltByPosition(PositionInStartCenterLine(), false,
                                                                           queryFromOtherBelt));
}

std::vector<ConveyorBeltElementController*>
ConveyorBeltElementController::GetSubscribeBeltsBetweenStartAndEndPositionsPostSubject(
    const glm::vec3& position, const glm::vec3& moveDirection) const {
    const glm::vec3 end = PositionInEndCenterLine();
    const float now = glm::distance(position, end);
    const float after = glm::distance(position + moveDirection, end);
    struct Candidate {
        float h;
        ConveyorBeltElementController* branch;
    };
    std::vector<Candidate> candidates;
    for (const auto& ref : _beltElementsTransferGet) {
        ConveyorBeltElementController* branch = ref.Get();
        if (branch == nullptr) {
            continue;
        }
        const glm::vec3 branchStart =
            branch->GetPositionInCenterOnBeltLineFromPoint(branch->PositionInStartCenterLine());
        const float h = glm::distance(branchStart, end);
        // Distance to the end shrinks as the parcel travels. Going from 2.0 to 1.96, it passes a
        // branch whose start lies 1.98 from the end.
        if (now > h && after < h) {
            // The one reached first goes first; of two at the same place, the later-listed one.
            const auto at = std::find_if(candidates.begin(), candidates.end(),
                                         [h](const Candidate& listed) { return listed.h <= h; });
            candidates.insert(at, Candidate{h, branch});
        }
    }
    std::vector<ConveyorBeltElementController*> ordered;
    for (const Candidate& candidate : candidates) {
        ordered.push_back(candidate.branch);
    }
    return ordered;
}

bool ConveyorBeltElementController::CheckPostSubjectForTransferSubscribesGet(PostSubject& postSubject,
                                                                             const glm::vec3& moveDirection) {
    if (_beltElementsTransferGet.empty()) {
        return false;
    }
    for (ConveyorBeltElementController* branch : GetSubscribeBeltsBetweenStartAndEndPositionsPostSubject(
             postSubject.Owner().Position(), moveDirection)) {
        // The first branch to accept wins, and the later ones are not asked. The parcel is only
        // taken off this belt here; this method does not place it on the branch.
        if (branch->CanTransferPostSubject(postSubject)) {
            RemovePostSubject(postSubject);
            return true;
        }
    }
    return false;
}

}  // namespace Velmora::Engine
