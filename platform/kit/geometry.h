// Points, sizes and rectangles in view points, as the kit's views use them.
// Plain values; any thread.
#pragma once

namespace kit {

struct Point {
    double x = 0;
    double y = 0;
};

struct Size {
    double width = 0;
    double height = 0;
};

struct Rect {
    Point origin;
    Size size;

    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    // Half-open, as hit testing treats the far edges.
    bool contains(Point p) const {
        return p.x >= origin.x && p.y >= origin.y && p.x < maxX() && p.y < maxY();
    }
};

inline bool operator==(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(Size a, Size b) {
    return a.width == b.width && a.height == b.height;
}
inline bool operator==(const Rect& a, const Rect& b) {
    return a.origin == b.origin && a.size == b.size;
}

} // namespace kit
