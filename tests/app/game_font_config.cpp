// Writes a fontconfig file that reads, in the same order, the files the game reads its fonts'
// configuration from (the system's rendering rules of this moment, then the game's own file),
// for programs that draw beside the game in a test and take their configuration from
// FONTCONFIG_FILE: a compositor's title bars, the reference a title is measured against.
// Usage: game_font_config GAME-FONTS.CONF OUTPUT.conf
#include "app/startup/font_config.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: game_font_config GAME-FONTS.CONF OUTPUT.conf\n");
        return 2;
    }
    std::ofstream out(argv[2]);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n";
    for (const std::string& file : app::PrivateFontConfigFiles(argv[1]))
        out << "  <include>" << file << "</include>\n";
    out << "</fontconfig>\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "game_font_config: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
