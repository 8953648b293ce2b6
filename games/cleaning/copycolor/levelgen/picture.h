#pragma once
// Colouring pictures as vector shapes, for the level generator. A picture is a square (0..1 on both
// axes, y up) of filled shapes drawn back to front; every shape fills with one palette colour or is a
// dark detail (eyes, whiskers). Where two shapes of different groups meet, the generator draws the
// line of the colouring book; shapes that share a group merge into one area without a line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace levelgen {

struct Rgb {
    uint8_t r, g, b;
};

struct P {
    float x, y;
};

constexpr int kDark = -1;  // colour of a detail: drawn in the line colour

struct Shape {
    std::function<bool(float, float)> inside;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // bounds
    int color = 0;                         // palette index, or kDark
    int group = -1;                        // -1: a group of its own
};

struct Picture {
    std::string name;
    std::string kind;
    std::vector<Rgb> palette;
    std::vector<Shape> shapes;

    // Adds a shape; returns its index (for Clip and groups).
    int Add(Shape s);
    // The shape at index is cut to the inside of shape `to`.
    void Clip(int index, int to);
    // Shapes a and b fill one area.
    void Join(int a, int b);
};

// Shape makers (colour is a palette index or kDark).
Shape Rect(float x0, float y0, float x1, float y1, int color);
Shape Circle(float cx, float cy, float r, int color);
Shape Ellipse(float cx, float cy, float rx, float ry, float angleDegrees, int color);
Shape RoundRect(float cx, float cy, float halfW, float halfH, float radius, float angleDegrees, int color);
Shape Polygon(std::vector<P> points, int color);
Shape Star(float cx, float cy, float outer, float inner, int points, float angleDegrees, int color);
// A thick stroke with round ends.
Shape Capsule(P a, P b, float thickness, int color);
// A band along a circle between two angles (degrees, counter-clockwise from +x).
Shape ArcBand(float cx, float cy, float radius, float thickness, float fromDegrees, float toDegrees, int color);

std::vector<Picture> AllPictures();

}  // namespace levelgen
