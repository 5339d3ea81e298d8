#include "plots/label_placement.h"

#include <algorithm>
#include <cmath>

namespace tunara::plots {

namespace {

// The length of the segment from `a` to `b` inside the box (Liang–Barsky clipping).
double SegmentLengthWithin(DevicePoint a, DevicePoint b, const DeviceBox& box) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double enter = 0;
    double leave = 1;
    // Each edge as (p, q): the segment is inside that edge where p·t <= q.
    const double edges[4][2] = {{-dx, a.x - box.left},
                                {dx, box.Right() - a.x},
                                {-dy, a.y - box.top},
                                {dy, box.Bottom() - a.y}};
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            if (q < 0)
                return 0;  // parallel to this edge and outside it
            continue;
        }
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return 0;
    }
    return (leave - enter) * std::hypot(dx, dy);
}

double OverlapArea(const DeviceBox& a, const DeviceBox& b) {
    const double width = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const double height = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// How far a box is from a point: zero where it holds the point.
double Distance(DevicePoint point, const DeviceBox& box) {
    const double dx = std::max({box.left - point.x, 0.0, point.x - box.Right()});
    const double dy = std::max({box.top - point.y, 0.0, point.y - box.Bottom()});
    return std::hypot(dx, dy);
}

// How much a place costs: lines covered, in device units; a box outside the plot or over another
// label, as the length of box it puts there, weighted so that either outweighs any line; and a
// quarter of its distance from the point, so that a far place wins only where it covers clearly
// less.
double Cost(DevicePoint point, const DeviceBox& place, const LabelSurroundings& around) {
    constexpr double kOutsideWeight = 100;
    constexpr double kOverTakenWeight = 50;
    constexpr double kDistanceWeight = 0.25;
    const double height = std::max(place.height, 1e-9);
    double cost = kDistanceWeight * Distance(point, place);
    for (const auto& line : around.lines)
        cost += LengthWithin(line, place);
    const double outside = place.width * place.height - OverlapArea(place, around.bounds);
    cost += kOutsideWeight * outside / height;
    for (const DeviceBox& taken : around.taken)
        cost += kOverTakenWeight * OverlapArea(place, taken) / height;
    return cost;
}

}  // namespace

std::vector<DeviceBox> PlacesBeside(DevicePoint point, double radius, double width, double height,
                                    const DeviceBox& bounds) {
    const double right = point.x + radius * 2;
    const double left = point.x - radius * 2 - width;
    // Centred on the point, moved sideways into the bounds where it sticks out of them.
    const double centred =
        std::max(bounds.left, std::min(point.x - width / 2, bounds.Right() - width));
    std::vector<DeviceBox> places;
    for (int ring = 0; ring < 4; ++ring) {
        const double further = height * ring;
        const double above = point.y - radius - height - further;
        const double below = point.y + radius + further;
        places.insert(places.end(), {{right, above, width, height},
                                     {left, above, width, height},
                                     {right, below, width, height},
                                     {left, below, width, height},
                                     {centred, above, width, height},
                                     {centred, below, width, height}});
    }
    return places;
}

double LengthWithin(const std::vector<DevicePoint>& line, const DeviceBox& box) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const DevicePoint a = line[i - 1];
        const DevicePoint b = line[i];
        if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))
            length += SegmentLengthWithin(a, b, box);
    }
    return length;
}

std::size_t BestPlace(DevicePoint point, const std::vector<DeviceBox>& places,
                      const LabelSurroundings& around) {
    std::size_t best = 0;
    double bestCost = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const double cost = Cost(point, places[i], around);
        if (i == 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace tunara::plots
