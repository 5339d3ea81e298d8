#pragma once

#include <cstddef>
#include <vector>

// Where a marked point's label goes: of the places beside the point, the one that covers the least
// of the curves and rule lines, stays inside the plot and keeps clear of the labels placed before
// it. In device coordinates (y grows downwards). No Qt, so it is tested with the core.
namespace tunara::plots {

struct DevicePoint {
    double x = 0;
    double y = 0;
};

struct DeviceBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

// What a label must keep clear of.
struct LabelSurroundings {
    DeviceBox bounds;                             // the part of the plot a label stays in
    std::vector<std::vector<DevicePoint>> lines;  // the curves and rule lines, as drawn
    std::vector<DeviceBox> taken;                 // labels, marks and the legend already there
};

// The places for a label of `width` × `height` beside a point drawn with `radius`, nearest first
// and, at each distance, in the order they are preferred when nothing tells them apart: above
// right, above left, below right, below left, above and below as near the middle as `bounds`
// leave room for; then the same up to three labels' heights further up or down, for a point
// whose neighbourhood the curve fills.
std::vector<DeviceBox> PlacesBeside(DevicePoint point, double radius, double width, double height,
                                    const DeviceBox& bounds);

// The length of a line within a box.
double LengthWithin(const std::vector<DevicePoint>& line, const DeviceBox& box);

// The index of the best of `places` for a label of `point`: the least of the lines covered, of
// the box outside the bounds or over a taken box, and, less, of the distance from the point;
// the first such place where they tie.
std::size_t BestPlace(DevicePoint point, const std::vector<DeviceBox>& places,
                      const LabelSurroundings& around);

}  // namespace tunara::plots
