#pragma once

#include "bench/harness/programs.h"
#include "bench/harness/table.h"
#include "bench/harness/x_driver.h"

namespace bench {

// Each takes its figures on the running X server and adds their rows to the table. Runs of
// the game and of its baselines alternate, so the machine's noise falls on each.
void MeasureStartupAndMemory(XDriver& x, const Programs& programs, Table& table);
void MeasureIdle(XDriver& x, const Programs& programs, Table& table);
void MeasureTimings(XDriver& x, const Programs& programs, Table& table);
void MeasureMeterError(XDriver& x, const Programs& programs, Table& table);
// The same on each Wayland compositor, nested in a window of the X server.
void MeasureNestedMeterError(XDriver& x, const Programs& programs, Table& table);
// The Windows program under Wine on the X server, beside a bare window of the Windows API.
void MeasureUnderWine(XDriver& x, const Programs& programs, Table& table);
// The web page in Chromium and in Firefox on the X server, beside a raw page in each.
void MeasureWebPage(XDriver& x, const Programs& programs, Table& table);

}  // namespace bench
