/*
 * Turns authored points into cubic segments and an arc-length table, then answers position,
 * direction and distance queries from them. Queries that depend on the shape call EnsureFresh
 * first, which runs Refresh when the curve is dirty, so even const calls may rewrite the mutable
 * caches. Move shows the full path: position value to distance, step, wrap at the ends, distance
 * back to position value, then point. The inline helpers check neither freshness nor emptiness;
 * their public callers do.
 */
#include "platform/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Velmora::Platform {

namespace {
// Knot spacing floor: two points at the same place would divide by zero.
constexpr float kMinKnot = 1e-4f;
// A length this close to an end (as a share of the curve) is the end: otherwise float noise can
// leave a value a hair short of 1 whose point is the end point itself, and a conveyor that steps by
// the distance between points would never get there.
constexpr float kEndSnap = 1e-5f;

// The square root of the chord length is what makes the spline centripetal: points 4 units apart
// get a knot spacing of 2.
float Knot(const glm::vec3& from, const glm::vec3& to) {
    return std::max(std::sqrt(glm::length(to - from)), kMinKnot);
}
}  // namespace

Curve::Curve(std::vector<glm::vec3> points, bool closed) {
    SetPoints(std::move(points), closed);
}

void Curve::SetPoints(std::vector<glm::vec3> points, bool closed) {
    _points = std::move(points);
    _closed = closed;
    _dirty = true;
}

int Curve::Count() const {
    if (!IsSet()) {
        return 0;
    }
    const int points = static_cast<int>(_points.size());
    return _closed ? points : points - 1;
}

glm::vec3 Curve::SegmentPoint(int segment) const {
    if (_points.empty()) {
        return glm::vec3(0.0f);
    }
    const int points = static_cast<int>(_points.size());
    if (_closed) {
        // The second modulo brings negative indices into range. With 4 points, segment -1 gives
        // (-1 + 4) % 4 = 3, the last point.
        return _points[static_cast<std::size_t>(((segment % points) + points) % points)];
    }
    return _points[static_cast<std::size_t>(std::clamp(segment, 0, points - 1))];
}

float Curve::SegmentTF(int segment) const {
    const int count = Count();
    return count == 0 ? 0.0f : static_cast<float>(segment) / static_cast<float>(count);
}

float Curve::Length() const {
    EnsureFresh();
    return _length;
}

void Curve::Refresh() const {
    // The table samples the segments, so they must be built first. PointOf reads them without a
    // freshness check, so building does not re-enter Refresh.
    BuildSegments();
    BuildTable();
    _dirty = false;
}

// Each segment as a cubic in its own parameter: the centripetal Catmull-Rom segment written in
// Hermite form, with phantom end points mirrored on an open curve.
void Curve::BuildSegments() const {
    _segments.clear();
    const int count = Count();
    if (count == 0) {
        return;
    }
    const int points = static_cast<int>(_points.size());
    // On an open curve only the first and last segments ask for a point outside the list. With two
    // points at x = 0 and x = 10, the mirrored ones lie at -10 and 20. Both formulas need two
    // points, which a non-zero count guarantees.
    auto at = [&](int i) -> glm::vec3 {
        if (_closed) {
            return _points[static_cast<std::size_t>(((i % points) + points) % points)];
        }
        if (i < 0) {
            return 2.0f * _points[0] - _points[1];
        }
        if (i >= points) {
            return 2.0f * _points[static_cast<std::size_t>(points - 1)] -
                   _points[static_cast<std::size_t>(points - 2)];
        }
        return _points[static_cast<std::size_t>(i)];
    };
    _segments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float t01 = Knot(p0, p1), t12 = Knot(p1, p2), t23 = Knot(p2, p3);
        // The final factor t12 rescales the tangents from knot spacing to u running 0 to 1. For
        // evenly spaced points 0, 1, 2 the result is (1 - 2/2 + 1) * 1 = 1.
        const glm::vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
        const glm::vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
        Segment segment;
        segment.a = p1;
        segment.b = m1;
        // With these coefficients the cubic passes through p1 at u = 0 and p2 at u = 1, with
        // slopes m1 and m2 there, so neighbouring segments meet.
        segment.c = -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2;
        segment.d = 2.0f * p1 - 2.0f * p2 + m1 + m2;
        _segments.push_back(segment);
    }
}

void Curve::BuildTable() const {
    // Everything is reset before the early return, so a curve without segments has length 0 and an
    // empty table, which the distance queries test for.
    _lengths.clear();
    _below.clear();
    _inverseSpans.clear();
    _length = 0.0f;
    _inverseLength = 0.0f;
    _inverseSamples = 0.0f;
    const int count = static_cast<int>(_segments.size());
    if (count == 0) {
        return;
    }
    _lengths.reserve(static_cast<std::size_t>(count * kSamplesPerSegment + 1));
    _lengths.push_back(0.0f);
    glm::vec3 previous = PointOf(0, 0.0f);
    for (int segment = 0; segment < count; ++segment) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const glm::vec3 point = PointOf(segment, static_cast<float>(k) / kSamplesPerSegment);
            // Length is the sum of straight chords between samples. Two segments make 64 chords
            // and 65 entries, the first being 0.
            _length += glm::length(point - previous);
            _lengths.push_back(_length);
            previous = point;
        }
    }
    const std::size_t last = _lengths.size() - 1;
    _inverseLength = _length > 0.0f ? 1.0f / _length : 0.0f;
    _inverseSamples = 1.0f / static_cast<float>(last);
    _inverseSpans.resize(last);
    for (std::size_t k = 0; k < last; ++k) {
        const float span = _lengths[k + 1] - _lengths[k];
        // A span without length stores 0, so TFAt gets a fraction of 0 there instead of dividing
        // by zero.
        _inverseSpans[k] = span > 0.0f ? 1.0f / span : 0.0f;
    }
    _below.resize(last + 1);
    // Both the target length and the sample lengths only grow, so k never steps back and one pass
    // fills the table. It stops at last - 1, which keeps k + 1 a valid sample. Lengths 0, 1, 4
    // give _below = 0, 1, 1.
    std::size_t k = 0;
    for (std::size_t j = 0; j <= last; ++j) {
        const float length = _length * static_cast<float>(j) / static_cast<float>(last);
        while (k + 1 < last && _lengths[k + 1] <= length) {
            ++k;
        }
        _below[j] = static_cast<std::uint32_t>(k);
    }
}

inline glm::vec3 Curve::PointOf(int segment, float u) const {
    const Segment& s = _segments[static_cast<std::size_t>(segment)];
    return s.a + u * (s.b + u * (s.c + u * s.d));
}

inline int Curve::Locate(float tf, float& u) const {
    const int count = static_cast<int>(_segments.size());
    const float x = std::clamp(tf, 0.0f, 1.0f) * static_cast<float>(count);
    // The cap keeps tf = 1 in the last segment. With 3 segments, tf = 0.5 gives x = 1.5, so
    // segment 1 and u = 0.5; tf = 1 gives segment 2 and u = 1.
    const int segment = std::min(static_cast<int>(x), count - 1);
    u = x - static_cast<float>(segment);
    return segment;
}

// The lookups below assume a fresh table of at least one sample span.
inline float Curve::DistanceAt(float tf) const {
    const int last = static_cast<int>(_lengths.size()) - 1;
    const float x = std::clamp(tf, 0.0f, 1.0f) * static_cast<float>(last);
    // At tf = 1 this picks the last span with fraction 1, so the read of at + 1 stays inside the
    // table.
    const int k = std::min(static_cast<int>(x), last - 1);
    const float fraction = x - static_cast<float>(k);
    const auto at = static_cast<std::size_t>(k);
    return _lengths[at] + (_lengths[at + 1] - _lengths[at]) * fraction;
}

inline float Curve::TFAt(float distance) const {
    if (distance <= _length * kEndSnap) {
        return 0.0f;
    }
    if (distance >= _length * (1.0f - kEndSnap)) {
        return 1.0f;
    }
    const std::size_t last = _lengths.size() - 1;
    // The scaled length is small and not negative here: a 32-bit conversion is exact and cheaper.
    const auto bucket = std::min<std::size_t>(
        static_cast<std::uint32_t>(distance * _inverseLength * static_cast<float>(last)), last);
    // The bucket gives a starting sample; the loops correct for rounding and for samples lying
    // between the bucket's start and the distance. For lengths 0, 1, 4 and distance 3, the bucket
    // is 1 and k is 1, the fraction is (3 - 1) / 3, and the result is 1.667 / 2 = 0.833.
    std::size_t k = _below[bucket];
    while (k > 0 && _lengths[k] > distance) {
        --k;
    }
    while (k + 1 < last && _lengths[k + 1] <= distance) {
        ++k;
    }
    const float fraction = (distance - _lengths[k]) * _inverseSpans[k];
    return (static_cast<float>(k) + fraction) * _inverseSamples;
}

inline glm::vec3 Curve::PointAt(float tf) const {
    float u = 0.0f;
    const int segment = Locate(tf, u);
    return PointOf(segment, u);
}

float Curve::TFToDistance(float tf) const {
    EnsureFresh();
    return _lengths.size() < 2 ? 0.0f : DistanceAt(tf);
}

float Curve::DistanceToTF(float distance) const {
    EnsureFresh();
    return _lengths.size() < 2 || _length <= 0.0f ? 0.0f : TFAt(distance);
}

glm::vec3 Curve::Interpolate(float tf) const {
    EnsureFresh();
    // Without segments there is at most one point, which is the answer for any tf; no points give
    // the origin.
    if (_segments.empty()) {
        return _points.empty() ? glm::vec3(0.0f) : _points.front();
    }
    return PointAt(tf);
}

glm::vec3 Curve::Tangent(float tf) const {
    EnsureFresh();
    if (_segments.empty()) {
        return glm::vec3(0.0f);
    }
    float u = 0.0f;
    const Segment& s = _segments[static_cast<std::size_t>(Locate(tf, u))];
    // This is the derivative of the segment's cubic, b + 2cu + 3du². Near-zero results are not
    // normalised, which avoids dividing by almost nothing.
    const glm::vec3 derivative = s.b + u * (2.0f * s.c + 3.0f * u * s.d);
    const float length = glm::length(derivative);
    return length > 1e-6f ? derivative / length : glm::vec3(0.0f);
}

inline float Curve::Wrap(float distance, int& direction, CurveClamping clamping) const {
    switch (clamping) {
        case CurveClamping::Loop: {
            // A step is shorter than the loop: one turn back or forth is the usual case.
            float wrapped =
                distance >= _length ? distance - _length : (distance < 0.0f ? distance + _length : distance);
            if (wrapped < 0.0f || wrapped >= _length) {
                // Steps of more than one turn land here: on a length of 10, 12 becomes 2 and -3
                // becomes 7 above, while 25 needs 25 - 10 * 2 = 5.
                wrapped = distance - _length * std::floor(distance * _inverseLength);
            }
            // Rounding can still give exactly the length or a value just below 0; both mean the
            // start.
            return wrapped >= _length || wrapped < 0.0f ? 0.0f : wrapped;
        }
        case CurveClamping::PingPong:
            // Each reflection flips the direction. On a length of 10, 13 becomes 7 with one flip;
            // 25 becomes -5, then 5, and two flips restore the direction. The length must be
            // positive, which Move checks.
            while (distance < 0.0f || distance > _length) {
                distance = distance < 0.0f ? -distance : 2.0f * _length - distance;
                direction = -direction;
            }
            return distance;
        case CurveClamping::Clamp:
        default:
            return std::clamp(distance, 0.0f, _length);
    }
}

glm::vec3 Curve::Move(float& tf, int& direction, float distance, CurveClamping clamping) const {
    EnsureFresh();
    // A curve without length leaves tf and direction as they were.
    if (_length <= 0.0f) {
        return Interpolate(tf);
    }
    // Only the sign of direction counts, and 0 is treated as forwards. On a length of 10, a step
    // of 3 from distance 9 targets 12, which PingPong turns into 8, heading backwards.
    const float target = DistanceAt(tf) + distance * static_cast<float>(direction >= 0 ? 1 : -1);
    tf = TFAt(Wrap(target, direction, clamping));
    return PointAt(tf);
}

}  // namespace Velmora::Platform
