/*
 * Supplies the game's tick and wait from Emscripten's clock and sleep.
 */
#include "web/page_timekeeping.h"

#include "reaction/system_clock.h"

#include <emscripten.h>

#include <cstdint>

namespace web {

namespace {

std::int32_t PageTick()
{
    // The cast drops the fraction of a millisecond: 1234.9 gives 1234.
    return reaction::TickFromUptime(static_cast<std::uint64_t>(emscripten_get_now()));
}

void PageWait(std::int32_t ms)
{
    emscripten_sleep(static_cast<unsigned int>(ms));
}

}  // namespace

reaction::Timekeeping PageTimekeeping()
{
    return {PageTick, PageWait};
}

}  // namespace web
