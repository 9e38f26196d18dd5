// Colours as the windows give them: red, green and blue, each 0-255.
#pragma once

namespace ui {

struct Color {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline bool operator==(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Color a, Color b) {
    return !(a == b);
}

// The few colours the windows name.
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color red{255, 0, 0};
// Face colour of buttons, used for status lines and read-only grids.
inline constexpr Color grey{240, 240, 240};

} // namespace ui
