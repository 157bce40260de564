#pragma once

#include "reaction/reaction_clock.h"
#include "reaction/timekeeping.h"
#include "web/page_surface.h"

#include <cstddef>

namespace web {

// The game's page. It owns the clock and the surface, puts the form on the document, and turns
// each press the page hands it into one game command; the rules themselves live in the
// reaction core.
class PageWindow final {
public:
    explicit PageWindow(reaction::Timekeeping timekeeping);

    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // The form on the document, the focus on its first button.
    void Open();
    void Press(std::size_t button);

private:
    reaction::ReactionClock clock_;
    PageSurface surface_;
};

}  // namespace web
