#pragma once
namespace se {

// A foreground (0-15, +16 blinking) on a background (0-7).
struct ColourPair {
    int fg = 7;
    int bg = 0;
    bool operator==(const ColourPair&) const = default;
};

}  // namespace se
