#pragma once

namespace form {

// The form is drawn in twips, 1/1440 inch: 15 of them to a pixel at 96 dots per inch.
inline constexpr int TwipsPerInch = 1440;
inline constexpr int DesignDpi = 96;

struct TwipsRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

struct TwipsSize {
    int Width;
    int Height;
};

struct PixelRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

struct PixelSize {
    int Width;
    int Height;
};

// Rounded to the nearest pixel, halves away from zero, as the system's own MulDiv rounds.
int ToPixels(int twips, int dpi);

// The edges are scaled, not the sizes, so that controls which end together on the form still
// end on the same pixel at every density.
PixelRect ToPixels(TwipsRect rect, int dpi);
PixelSize ToPixels(TwipsSize size, int dpi);

}  // namespace form
