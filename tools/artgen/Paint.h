// Colours and gradients as recipes write them, turned into cairo sources.
//   #rrggbb or #rrggbbaa, then any of +f (mix toward white by f), -f (toward black), @a (alpha x a):
//     #ec332d+0.4@0.8
//   lin(x0,y0,x1,y1,c0,c1[,c2...])   linear gradient, stops evenly spaced
//   rad(cx,cy,r,c0,c1[,c2...])       radial gradient from the centre outward
//   none                             nothing is painted
// Depends on cairo.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

class Paint {
public:
    enum class Kind { None, Solid, Linear, Radial };

    static bool parseColor(const std::string& text, Rgba* out, std::string* error);
    static bool parse(const std::string& text, Paint* out, std::string* error);

    bool isNone() const { return _kind == Kind::None; }
    // Sets the paint as the context's source; `alpha` multiplies every stop.
    void apply(cairo_t* cr, double alpha) const;

    Kind kind() const { return _kind; }
    const std::vector<Rgba>& stops() const { return _stops; }

private:
    Kind _kind = Kind::None;
    double _g[4] = {0, 0, 0, 0};  // gradient geometry: x0 y0 x1 y1, or cx cy r
    std::vector<Rgba> _stops;
};

} // namespace artgen
