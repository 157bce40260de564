#include "win32/form_font.h"

#include <windows.h>

#include <cmath>

namespace win32 {

namespace {

// A sans-serif face with Cyrillic letters that every Windows since 2000 has, the TrueType
// successor of the design's bitmap face.
constexpr wchar_t FontFace[] = L"Microsoft Sans Serif";

}  // namespace

Font CreateFormFont(form::FontDesign design, int dpi)
{
    const int height = static_cast<int>(std::lround(design.PointSize * dpi / 72));
    const int weight = design.Bold ? FW_BOLD : FW_NORMAL;
    return Font(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                            OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                            VARIABLE_PITCH | FF_SWISS, FontFace));
}

}  // namespace win32
