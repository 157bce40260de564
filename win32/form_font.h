#pragma once

#include "form/form1.h"
#include "win32/gdi_objects.h"

namespace win32 {

// One of the form's fonts, made for a density in dots per inch.
Font CreateFormFont(form::FontDesign design, int dpi);

}  // namespace win32
