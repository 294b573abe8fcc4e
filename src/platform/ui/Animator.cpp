#include "platform/ui/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Platform {

namespace {
// Exact at the end, so a finished tween leaves the state's values as authored.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return t >= 1.0f ? b : a + (b - a) * t;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return Color{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float Ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void Animator::Play(const std::string& state, std::function<void()> onReached) {
    const AnimatorState& target = Find(state);
    _current = state;
    _from = Capture();
    _elapsed = 0.0f;
    _duration = target.seconds >= 0.0f ? target.seconds : transitionSeconds;
    _onReached = std::move(onReached);
    _playing = true;
    if (_duration <= 0.0f || !Owner().ActiveInHierarchy()) {
        Finish();
    }
}

void Animator::Snap(const std::string& state) {
    const AnimatorState& target = Find(state);
    _current = state;
    _playing = false;
    _onReached = nullptr;
    _from = Capture();
    Apply(target, 1.0f);
}

bool Animator::HasState(const std::string& state) const {
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
}

void Animator::Update() {
    if (!_playing) {
        return;
    }
    _elapsed += GetWorld().Time().UnscaledDeltaTime();
    if (_elapsed >= _duration) {
        Finish();
        return;
    }
    Apply(Find(_current), Ease(_elapsed / _duration));
}

const AnimatorState& Animator::Find(const std::string& state) const {
    const auto found =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
    if (found == states.end()) {
        throw std::invalid_argument("animator on '" + Owner().Name() + "' has no state '" + state + "'");
    }
    return *found;
}

Animator::Values Animator::Capture() const {
    Values values;
    values.scale = Owner().LocalScale();
    if (const auto* rect = GetComponent<RectTransform>()) {
        values.anchoredPosition = rect->anchoredPosition;
    }
    if (const auto* group = GetComponent<CanvasGroup>()) {
        values.groupAlpha = group->alpha;
    }
    for (Graphic* graphic : Owner().GetComponents<Graphic>()) {
        values.colors.emplace_back(graphic, graphic->color);
    }
    return values;
}

void Animator::Apply(const AnimatorState& target, float t) const {
    if (target.scale) {
        Owner().SetLocalScale(Lerp(_from.scale, *target.scale, t));
    }
    if (auto* rect = GetComponent<RectTransform>(); rect != nullptr && target.anchoredPosition) {
        rect->anchoredPosition = Lerp(_from.anchoredPosition, *target.anchoredPosition, t);
    }
    auto* group = GetComponent<CanvasGroup>();
    if (group != nullptr && target.alpha) {
        group->alpha = Lerp(_from.groupAlpha, *target.alpha, t);
    }
    for (const auto& [ref, from] : _from.colors) {
        if (Graphic* graphic = ref.Get()) {
            Color color = target.color ? Lerp(from, *target.color, t) : graphic->color;
            if (group == nullptr && target.alpha) {
                color.a = Lerp(from.a, *target.alpha, t);
            }
            graphic->color = color;
        }
    }
}

void Animator::Finish() {
    _playing = false;
    Apply(Find(_current), 1.0f);
    if (auto onReached = std::exchange(_onReached, nullptr)) {
        onReached();
    }
}

}  // namespace Velmora::Platform
