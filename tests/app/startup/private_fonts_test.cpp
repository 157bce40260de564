// The private font configuration as fontconfig itself reads it, from where the build lays it
// out beside the built program: which fonts it offers, and how it has them drawn next to the
// system's own configuration, on a machine with DejaVu alone and on one with a desktop's
// fonts, whose default sans-serif is another face.
#include "app/startup/font_config.h"

#include "test_names.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string game;  // the built program, from the command line

constexpr char FontFolder[] = REACTION_FONT_DIR;
constexpr char SystemConfiguration[] = REACTION_FONTCONFIG_DIR "/fonts.conf";
// The system's whole configuration with DejaVu's folder alone: the machine without a desktop's
// fonts, whose default sans-serif is DejaVu Sans, on whatever machine the test runs.
constexpr char DejaVuOnlyConfiguration[] = DEJAVU_ONLY_FONTS_CONF;

std::string PrivateFile() { return app::PrivateFontConfigFile(game); }

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

Config Load(const std::vector<std::string>& files)
{
    Config config(FcConfigCreate());
    for (const std::string& file : files) {
        EXPECT_TRUE(FcConfigParseAndLoad(
            config.get(), reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue))
            << file;
    }
    EXPECT_TRUE(FcConfigBuildFonts(config.get()));
    return config;
}

// The program's own configuration, read from the files it reads.
Config LoadPrivate() { return Load(app::PrivateFontConfigFiles(PrivateFile())); }

// The font that `config` chooses for `pattern`, and everything about it that changes how its
// glyphs are drawn, as fontconfig hands them to the toolkit.
std::string Rendering(FcConfig* config, const char* pattern)
{
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* font = FcFontMatch(config, wanted, &result);
    FcPatternDestroy(wanted);
    if (font == nullptr)
        return "no font";
    std::ostringstream out;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
        out << "file=" << file;
    for (const char* name :
         {FC_HINTING, FC_AUTOHINT, FC_ANTIALIAS, FC_EMBOLDEN, FC_EMBEDDED_BITMAP}) {
        FcBool value;
        out << ' ' << name << '=';
        if (FcPatternGetBool(font, name, 0, &value) == FcResultMatch)
            out << (value ? "true" : "false");
        else
            out << "unset";
    }
    for (const char* name : {FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER, FC_WEIGHT}) {
        int value;
        out << ' ' << name << '=';
        if (FcPatternGetInteger(font, name, 0, &value) == FcResultMatch)
            out << value;
        else
            out << "unset";
    }
    FcPatternDestroy(font);
    return out.str();
}

// The files a configuration was read from.
std::set<std::string> ConfigurationFiles(FcConfig* config)
{
    std::set<std::string> files;
    FcStrList* list = FcConfigGetConfigFiles(config);
    while (FcChar8* file = FcStrListNext(list))
        files.insert(reinterpret_cast<char*>(file));
    FcStrListDone(list);
    return files;
}

// The font files a configuration offers.
std::set<std::string> OfferedFonts(FcConfig* config)
{
    std::set<std::string> files;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<char*>(file));
    }
    return files;
}

const std::set<std::string> TheGamesFaces{std::string(FontFolder) + "/DejaVuSans.ttf",
                                          std::string(FontFolder) + "/DejaVuSans-Bold.ttf"};

struct Text {
    const char* name;  // why the case matters
    const char* pattern;
    // The configuration that draws this text as the game must: the system's own for the
    // window, which names its face; for the message boxes, in the default family, the
    // system's where that family is DejaVu Sans, which the game keeps on every machine.
    const char* reference;
};

void PrintTo(const Text& text, std::ostream* out)
{
    *out << text.name << " (" << text.pattern << ")";
}

const Text Texts[] = {
    {"the label, 48 point bold", "DejaVu Sans:bold:pixelsize=64", SystemConfiguration},
    {"the buttons, 13.5 point bold", "DejaVu Sans:bold:pixelsize=18", SystemConfiguration},
    {"the message boxes, Qt's default family in DejaVu Sans", "Sans Serif:pixelsize=12",
     DejaVuOnlyConfiguration},
    {"small sizes, where DejaVu's own rule turns hinting off", "DejaVu Sans:pixelsize=6",
     SystemConfiguration},
};

class DrawnAsTheSystemDraws : public testing::TestWithParam<Text> {};

TEST_P(DrawnAsTheSystemDraws, SameFaceAndRendering)
{
    const Config system = Load({GetParam().reference});
    const Config own = LoadPrivate();
    const std::string expected = Rendering(system.get(), GetParam().pattern);
    ASSERT_NE(expected.find(std::string("file=") + FontFolder), std::string::npos)
        << "the system draws this text in another font: " << expected;
    EXPECT_EQ(Rendering(own.get(), GetParam().pattern), expected);
}

INSTANTIATE_TEST_SUITE_P(, DrawnAsTheSystemDraws, testing::ValuesIn(Texts),
                         [](const testing::TestParamInfo<Text>& info) {
                             return TestNameOf(info.param.name);
                         });

// A conf.d folder of the test's own, laid out as a system links one. What each entry is, by
// fontconfig's documented numbering of the folder (00-09 font folders, 10-19 rendering
// defaults, 20-29 rendering options, 30 on families, aliases and other files' loading), says
// whether the program reads it: written out here, not taken from the program's own filter.
enum class Entry { File, LinkToAvailable, LinkToNothing };
struct RuleEntry {
    const char* name;
    Entry entry;
    bool read;
};
const RuleEntry ConfD[] = {
    {"05-removed-package.conf", Entry::LinkToNothing, false},  // its package gone, the link left
    {"09-autohint-if-no-hinting.conf", Entry::File, true},  // below the tens
    {"10-hinting-slight.conf", Entry::LinkToAvailable, true},  // a release's default
    {"10-sub-pixel-none.conf", Entry::LinkToAvailable, true},  // one a newer release links
    {"20-unhint-small-dejavu-sans.conf", Entry::File, true},   // a font package's own rule
    {"29-administrators-rendering.conf", Entry::File, true},   // the last rendering number
    {"30-metric-aliases.conf", Entry::LinkToAvailable, false},  // families: names other fonts
    {"45-latin.conf", Entry::LinkToAvailable, false},
    {"70-no-bitmaps.conf", Entry::LinkToAvailable, false},  // which fonts are offered
    {"10-hinting-full.conf.dpkg-new", Entry::File, false},  // an upgrade's leftover
    {"README", Entry::File, false},
};

TEST(PrivateFonts, ReadsItsConfDsRenderingRulesAloneAndSaysNothing)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("conf-d-" + std::to_string(::getpid()));
    const fs::path confD = root / "conf.d", available = root / "conf.avail";
    fs::create_directories(confD);
    fs::create_directories(available);
    std::set<std::string> expected{PrivateFile()};
    for (const RuleEntry& rule : ConfD) {
        const std::string text = "<?xml version=\"1.0\"?>\n<fontconfig/>\n";
        switch (rule.entry) {
        case Entry::File:
            std::ofstream(confD / rule.name) << text;
            break;
        case Entry::LinkToAvailable:
            std::ofstream(available / rule.name) << text;
            fs::create_symlink(fs::path("../conf.avail") / rule.name, confD / rule.name);
            break;
        case Entry::LinkToNothing:
            fs::create_symlink(available / rule.name, confD / rule.name);
            break;
        }
        if (rule.read)
            expected.insert((confD / rule.name).string());
    }

    testing::internal::CaptureStderr();
    const bool current = app::MakeFontConfigCurrent(PrivateFile(), confD.string());
    const std::string complaints = testing::internal::GetCapturedStderr();
    std::set<std::string> read;
    for (const std::string& file : ConfigurationFiles(FcConfigGetCurrent())) {
        if (file.rfind(root.string() + "/", 0) == 0 || file == PrivateFile())
            read.insert(file);
    }

    fs::remove_all(root);
    EXPECT_TRUE(current);
    EXPECT_EQ(complaints, "");
    EXPECT_EQ(read, expected);
    EXPECT_EQ(OfferedFonts(FcConfigGetCurrent()), TheGamesFaces);
}

TEST(PrivateFonts, OffersOnlyTheTwoFacesTheGameDraws)
{
    EXPECT_EQ(OfferedFonts(LoadPrivate().get()), TheGamesFaces);
}

TEST(PrivateFonts, ReadsTheUsersOwnFile)
{
    // A user's file that asks for full hinting and no antialiasing of DejaVu Sans.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("private-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "fontconfig");
    std::ofstream(home / "fontconfig" / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
           "  <match target=\"font\">\n"
           "    <test name=\"family\"><string>DejaVu Sans</string></test>\n"
           "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>\n"
           "    <edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>\n"
           "  </match>\n</fontconfig>\n";
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);

    const Config own = LoadPrivate();
    const std::string rendering = Rendering(own.get(), "DejaVu Sans:bold:pixelsize=18");

    ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(home);
    EXPECT_NE(rendering.find("hintstyle=3"), std::string::npos) << rendering;
    EXPECT_NE(rendering.find("antialias=false"), std::string::npos) << rendering;
}

// The program's own set-up, as main() calls it for the built program: the configuration it
// makes current.
TEST(PrivateFonts, TheProgramsSetUpMakesItFontconfigsOwn)
{
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        ::unsetenv(name);
    app::ProcessEnvironment environment = app::RealProcessEnvironment();
    environment.executable = [] { return game; };

    ASSERT_EQ(app::UsePrivateFontConfig(environment), PrivateFile());

    const std::set<std::string> files = ConfigurationFiles(FcConfigGetCurrent());
    EXPECT_EQ(files.count(PrivateFile()), 1u);
    EXPECT_EQ(files.count(SystemConfiguration), 0u);
    EXPECT_EQ(OfferedFonts(FcConfigGetCurrent()), TheGamesFaces);
    EXPECT_EQ(Rendering(FcConfigGetCurrent(), "DejaVu Sans:bold").rfind(
                  std::string("file=") + FontFolder + "/DejaVuSans-Bold.ttf ", 0),
              0u);
}

TEST(PrivateFonts, AFileThatDoesNotLoadIsNotMadeCurrent)
{
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / ("broken-fonts-" + std::to_string(::getpid()));
    std::ofstream(broken) << "<fontconfig><dir>";
    FcConfig* before = FcConfigGetCurrent();

    EXPECT_FALSE(app::MakeFontConfigCurrent(broken.string()));
    EXPECT_EQ(FcConfigGetCurrent(), before);
    std::filesystem::remove(broken);
}

}  // namespace

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "usage: %s BUILT-PROGRAM\n", argv[0]);
        return 2;
    }
    game = argc == 2 ? std::filesystem::absolute(argv[1]).string() : std::string();
    return RUN_ALL_TESTS();
}
