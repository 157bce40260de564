// Measures the built game on a real X server, each figure beside a baseline taken in the same
// run, and prints one table (also written as JSON).
#include "bench/figures/figures.h"
#include "bench/harness/machine.h"
#include "bench/harness/table.h"
#include "bench/harness/x_driver.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 15) {
        std::cerr << "usage: " << argv[0]
                  << " GAME PROBED-GAME NAIVE BARE BOX-READER RAW-WAYLAND"
                     " WINDOWS-GAME.exe WINDOWS-PROBED-GAME.exe WINDOWS-FLOOR.exe"
                     " WINDOWS-FORM-FLOOR.exe WINDOWS-BOX-READER.exe GAME-PAGE.html"
                     " RAW-PAGE.html RESULTS.json\n"
                     "  the .exe files run under Wine, in the prefix WINEPREFIX names\n";
        return 2;
    }
    try {
        const bench::Programs programs{argv[1], argv[2], argv[3], argv[4], argv[5],
                                        argv[6], argv[7], argv[8], argv[9], argv[10],
                                        argv[11], argv[12], argv[13]};
        const bench::Machine machine = bench::DescribeMachine();
        std::cout << "machine: " << bench::Describe(machine) << "\n";

        // BENCH_FIGURES="timings meter", say, takes those alone: a change is compared with
        // the build before it in runs that alternate, and only the figures it touches.
        const char* chosen = std::getenv("BENCH_FIGURES");
        const std::string figures =
            chosen != nullptr ? chosen : "startup idle timings meter compositors windows web";
        const auto wanted = [&figures](const char* name) {
            return (" " + figures + " ").find(std::string(" ") + name + " ") != std::string::npos;
        };
        bench::XDriver x;
        bench::Table table;
        if (wanted("startup"))
            bench::MeasureStartupAndMemory(x, programs, table);
        if (wanted("idle"))
            bench::MeasureIdle(x, programs, table);
        if (wanted("timings"))
            bench::MeasureTimings(x, programs, table);
        if (wanted("meter"))
            bench::MeasureMeterError(x, programs, table);
        if (wanted("compositors"))
            bench::MeasureNestedMeterError(x, programs, table);
        if (wanted("windows"))
            bench::MeasureUnderWine(x, programs, table);
        if (wanted("web"))
            bench::MeasureWebPage(x, programs, table);

        table.Print(std::cout);
        table.WriteJson(argv[14], machine);
    } catch (const std::exception& error) {
        std::cerr << "bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
