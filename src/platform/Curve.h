#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Velmora::Platform {

// What advancing does at the ends of a curve. Stored as 0, 1, 2 in authored data.
enum class CurveClamping : std::int32_t { Clamp = 0, Loop = 1, PingPong = 2 };

// A smooth curve through authored points (centripetal Catmull-Rom), open or closed, in the local
// space of whoever owns it. A curve of n segments gives segment i the position values i / n to
// (i + 1) / n; within a segment the value follows the spline parameter, not the arc length.
// Distances along the curve come from an arc-length table that Refresh rebuilds; changing the
// points marks the curve dirty and the next query refreshes it.
class Curve {
public:
    Curve() = default;
    Curve(std::vector<glm::vec3> points, bool closed);

    void SetPoints(std::vector<glm::vec3> points, bool closed);
    const std::vector<glm::vec3>& Points() const { return _points; }
    bool Closed() const { return _closed; }
    // Set when it has two points or more.
    bool IsSet() const { return _points.size() >= 2; }

    // Segments: points − 1 when open, points when closed (the last one returns to the first point).
    int Count() const;
    // The point that starts segment i (for i = Count() on an open curve, the last point).
    glm::vec3 SegmentPoint(int segment) const;
    float SegmentTF(int segment) const;

    float Length() const;
    // Length along the curve from its start to position value tf (clamped to 0..1).
    float TFToDistance(float tf) const;
    // The position value at a length along the curve (clamped to 0..Length()).
    float DistanceToTF(float distance) const;

    glm::vec3 Interpolate(float tf) const;
    // Unit direction of travel at tf (zero on a degenerate curve).
    glm::vec3 Tangent(float tf) const;

    // Moves tf by `distance` along the curve in `direction` (1 forwards, −1 backwards; a negative
    // distance moves the other way) and answers the point there. Clamp stops at the ends, Loop
    // wraps, PingPong reflects and flips `direction`.
    glm::vec3 Move(float& tf, int& direction, float distance, CurveClamping clamping) const;

    // Marks the shape as changed; the table is rebuilt by Refresh or the next query.
    void SetDirty() { _dirty = true; }
    void Refresh() const;

    // Table resolution: samples per segment.
    static constexpr int kSamplesPerSegment = 32;

private:
    struct Segment {
        // p(u) = a + u (b + u (c + u d)), u in 0..1.
        glm::vec3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};
    };

    void EnsureFresh() const {
        if (_dirty) {
            Refresh();
        }
    }
    void BuildSegments() const;
    void BuildTable() const;
    glm::vec3 PointOf(int segment, float u) const;
    float DistanceAt(float tf) const;
    float TFAt(float distance) const;
    glm::vec3 PointAt(float tf) const;
    // Segment index and parameter of a position value.
    int Locate(float tf, float& u) const;
    float Wrap(float distance, int& direction, CurveClamping clamping) const;

    std::vector<glm::vec3> _points;
    bool _closed = false;
    mutable bool _dirty = true;
    mutable std::vector<Segment> _segments;
    // _lengths[k]: length to position value k / (segments × samples).
    mutable std::vector<float> _lengths;
    // _below[j]: the last sample whose length is at most j / samples of the whole length, so that
    // finding a length needs no search.
    mutable std::vector<std::uint32_t> _below;
    // 1 / (length of sample k to k + 1): lookups multiply instead of dividing.
    mutable std::vector<float> _inverseSpans;
    mutable float _length = 0.0f;
    mutable float _inverseLength = 0.0f;
    mutable float _inverseSamples = 0.0f;
};

}  // namespace Velmora::Platform
