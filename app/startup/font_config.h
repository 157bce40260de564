#pragma once

#include "app/startup/process_environment.h"

#include <string>
#include <vector>

namespace app {

// Where the program's private fontconfig configuration lies for the executable at
// `executable`: installed with the program, and laid out the same way in the build tree.
std::string PrivateFontConfigFile(const std::string& executable);

// The system's own rules for how text is drawn, as its conf.d folder `folder` lists them now:
// the files fontconfig reads from there ([0-9]*.conf) that are numbered below 30 and can be
// read, in the order it reads them. Below 30 is where fontconfig's numbering puts the rendering defaults and the
// font rendering options, whichever of them the administrator (or a new release) has linked;
// from 30 on come families, aliases and the loading of other files, which name other fonts.
std::vector<std::string> RenderingRules(const std::string& folder);

// The files the program's font configuration is read from, in order: the system's rendering
// rules, as its conf.d folder lists them now, then the program's own `file`, which names the
// font and loads the user's and the administrator's own files after the system's rules.
// `rulesFolder` stands in for the system's conf.d folder.
std::vector<std::string> PrivateFontConfigFiles(const std::string& file);
std::vector<std::string> PrivateFontConfigFiles(const std::string& file,
                                                const std::string& rulesFolder);

// Loads the configuration read from PrivateFontConfigFiles(file) and makes it fontconfig's
// current one, which the toolkit then takes instead of loading the default. Fails, changing
// nothing, where a file does not load or the game's faces are not offered.
bool MakeFontConfigCurrent(const std::string& file);
bool MakeFontConfigCurrent(const std::string& file, const std::string& rulesFolder);

// As the application starts, fontconfig loads the system's whole configuration, some fifty
// files, and then reads every file of its template folder as well; all for a window that
// draws in one font: DejaVu Sans, which the package depends on. The private configuration
// names only that font's two faces, the system's font cache and the system's own rules for
// drawing text (hinting, antialiasing, the LCD filter) and the user's and the administrator's
// own files, so the window looks the same for a fraction of the reading. Its message boxes,
// drawn in the toolkit's default family, are in DejaVu Sans too, on every machine: where the
// system's default sans-serif is another face (Noto Sans, on a desktop with its fonts), the
// box keeps the window's face rather than pay for reading the desktop's fonts. Loaded here and
// made current, it spares the template folder too. The toolkit never loads a configuration
// again, and nothing names this one in FONTCONFIG_FILE: its rules are the system's list of
// this moment, which no file holds, so a library that did load one would get the system's.
// It is used only where it can be: its file and the font are there, it loads, and neither
// FONTCONFIG_FILE, FONTCONFIG_PATH nor FONTCONFIG_SYSROOT says the user has a configuration
// of their own. Returns the file of the configuration now in use, or empty where the system's
// is kept.
std::string UsePrivateFontConfig(
    const ProcessEnvironment& environment,
    bool (*makeCurrent)(const std::string& file) = MakeFontConfigCurrent);

}  // namespace app
