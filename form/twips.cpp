/*
 * Scales twips to whole pixels, rectangles by their edges.
 */
#include "form/twips.h"

#include <cstdint>

namespace form {

int ToPixels(int twips, int dpi)
{
    // Widened first, as the product can overflow an int.
    const std::int64_t scaled = std::int64_t{twips} * dpi;
    const std::int64_t half = TwipsPerInch / 2;
    // Division truncates toward zero, so the half follows the sign: at 144 dpi, 5 twips give 1 and
    // -5 give -1.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / TwipsPerInch
                                        : (scaled - half) / TwipsPerInch);
}

PixelRect ToPixels(TwipsRect rect, int dpi)
{
    const int left = ToPixels(rect.Left, dpi);
    const int top = ToPixels(rect.Top, dpi);
    return {left, top, ToPixels(rect.Left + rect.Width, dpi) - left,
            ToPixels(rect.Top + rect.Height, dpi) - top};
}

PixelSize ToPixels(TwipsSize size, int dpi)
{
    return {ToPixels(size.Width, dpi), ToPixels(size.Height, dpi)};
}

}  // namespace form
