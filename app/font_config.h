#pragma once

#include "app/process_environment.h"

#include <string>

namespace app {

// Where the program's private fontconfig configuration lies for the executable at
// `executable`: installed with the program, and laid out the same way in the build tree.
std::string PrivateFontConfigFile(const std::string& executable);

// Loads the fontconfig configuration in `file` and makes it fontconfig's current one, which the
// toolkit then takes instead of loading the default. Fails, changing nothing, where the file
// does not load or offers no font.
bool MakeFontConfigCurrent(const std::string& file);

// As the application starts, fontconfig loads the system's whole configuration, some fifty
// files, and then reads every file of its template folder as well; all for a window that
// draws in one font: DejaVu Sans, which the package depends on. The private configuration
// names only that font's two faces, the system's font cache and the system's own rules for
// drawing text (hinting, antialiasing, the LCD filter) and the user's and the administrator's
// own files, so the window looks the same for a fraction of the reading. Loaded here and made
// current, it spares the template folder too; named in FONTCONFIG_FILE, it is the one any
// later reload reads. It is used only where it can be: its file and the font are there, it
// loads, and neither FONTCONFIG_FILE, FONTCONFIG_PATH nor FONTCONFIG_SYSROOT says the user
// has a configuration of their own. Returns the configuration now in use, or empty where the
// system's is kept.
std::string UsePrivateFontConfig(
    const ProcessEnvironment& environment,
    bool (*makeCurrent)(const std::string& file) = MakeFontConfigCurrent);

}  // namespace app
