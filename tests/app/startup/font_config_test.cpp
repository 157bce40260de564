#include "app/startup/font_config.h"

#include "fake_environment.h"
#include "test_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Where the build puts the program in these cases; the private file lies where the build
// lays it out beside such a program.
constexpr char Program[] = "/opt/game/bin/reaction-game";
const std::string PrivateFile = app::PrivateFontConfigFile(Program);
constexpr char FontFolder[] = REACTION_FONT_DIR;

// Stands in for loading the configuration into fontconfig: records what it was asked to load,
// and succeeds unless a case says the file does not load.
bool loads = true;
std::vector<std::string> loaded;
bool FakeMakeCurrent(const std::string& file)
{
    loaded.push_back(file);
    return loads;
}

struct Case {
    const char* name;  // why the case matters
    void (*stage)(FakeEnvironment&);
    bool usesPrivate;
    bool fileLoads = true;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Everything the private configuration needs is there, and the user has chosen nothing.
FakeEnvironment Installed()
{
    FakeEnvironment environment;
    environment.executable = Program;
    environment.variables = {{"HOME", "/home/player"}};
    environment.files[PrivateFile] = "<fontconfig/>";
    environment.folders.insert(FontFolder);
    environment.files[std::string(FontFolder) + "/DejaVuSans.ttf"] = "";
    environment.files[std::string(FontFolder) + "/DejaVuSans-Bold.ttf"] = "";
    return environment;
}

const Case Cases[] = {
    {"installed with its font", [](FakeEnvironment&) {}, true},

    {"the user's own file",
     [](FakeEnvironment& e) { e.variables["FONTCONFIG_FILE"] = "/home/player/my-fonts.conf"; },
     false},
    {"an empty FONTCONFIG_FILE",
     [](FakeEnvironment& e) { e.variables["FONTCONFIG_FILE"] = ""; }, false},
    // Its fonts.conf would be read, not ours.
    {"the user's own folder",
     [](FakeEnvironment& e) { e.variables["FONTCONFIG_PATH"] = "/home/player/fontconfig"; },
     false},
    // The system's files under it, not the host's.
    {"a system root",
     [](FakeEnvironment& e) { e.variables["FONTCONFIG_SYSROOT"] = "/srv/chroot"; }, false},
    {"a copied binary",
     [](FakeEnvironment& e) { e.files.erase(PrivateFile); }, false},
    // The system finds a substitute.
    {"the font folder gone",
     [](FakeEnvironment& e) {
         e.folders.erase(FontFolder);
         e.files.erase(std::string(FontFolder) + "/DejaVuSans.ttf");
         e.files.erase(std::string(FontFolder) + "/DejaVuSans-Bold.ttf");
     },
     false},
    {"the window's bold face gone",
     [](FakeEnvironment& e) { e.files.erase(std::string(FontFolder) + "/DejaVuSans-Bold.ttf"); },
     false},
    {"the boxes' regular face gone",
     [](FakeEnvironment& e) { e.files.erase(std::string(FontFolder) + "/DejaVuSans.ttf"); },
     false},
    {"the program's place unknown", [](FakeEnvironment& e) { e.executable.clear(); }, false},
    {"the private file damaged", [](FakeEnvironment&) {}, false,
     false},
};

class PrivateFontConfig : public testing::TestWithParam<Case> {};

TEST_P(PrivateFontConfig, UsedOnlyWhereItCanBe)
{
    FakeEnvironment environment = Installed();
    GetParam().stage(environment);
    const auto before = environment.variables;
    loads = GetParam().fileLoads;
    loaded.clear();

    const std::string used = app::UsePrivateFontConfig(environment.View(), FakeMakeCurrent);

    // Loaded only once everything else says it can be used.
    const bool tried = GetParam().usesPrivate || !GetParam().fileLoads;
    EXPECT_EQ(loaded, tried ? std::vector<std::string>{PrivateFile} : std::vector<std::string>{});
    EXPECT_EQ(used, GetParam().usesPrivate ? PrivateFile : std::string());
    // Named nowhere in the environment either way: a file would not hold the rules it was
    // loaded with, which are the system's list of the moment.
    EXPECT_TRUE(environment.changes.empty());
    EXPECT_EQ(environment.variables, before);
}

INSTANTIATE_TEST_SUITE_P(, PrivateFontConfig, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return TestNameOf(info.param.name);
                         });

TEST(PrivateFontConfigFile, InShareBesideTheProgramsFolder)
{
    // bin/ and games/ alike sit beside share/ under the prefix.
    EXPECT_EQ(app::PrivateFontConfigFile("/usr/games/reaction-game"),
              "/usr/share/reaction-game/fonts.conf");
    EXPECT_EQ(app::PrivateFontConfigFile("/opt/game/bin/reaction-game"),
              "/opt/game/share/reaction-game/fonts.conf");
}

TEST(PrivateFontConfigFile, NoneForAProgramWhosePlaceIsNotKnown)
{
    EXPECT_EQ(app::PrivateFontConfigFile(""), "");
    EXPECT_EQ(app::PrivateFontConfigFile("reaction-game"), "");
}

TEST(RenderingRules, ConfDFilesBelowThirtyInFontconfigsOrder)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
                                         / ("rendering-rules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {
             "30-metric-aliases.conf",          // family substitution: names other fonts
             "20-unhint-small-dejavu-sans.conf",  // the font's own package: small sizes
             "10-sub-pixel-none.conf",          // a default a newer release links
             "50-user.conf",                    // read by the program's own file, in its place
             "09-autohint-if-no-hinting.conf",  // a rendering rule below the tens
             "10-hinting-slight.conf.dpkg-new",  // an upgrade's leftover: fontconfig skips it
             "README",                          // not a configuration file
             ".conf",                           // no name before the tail
         }) {
        std::ofstream(folder / name) << "<fontconfig/>\n";
    }
    // A package removed, the administrator's link to its rule left: fontconfig cannot load it.
    std::filesystem::create_symlink(folder / "gone" / "05-removed-package.conf",
                                    folder / "05-removed-package.conf");

    const std::vector<std::string> rules = app::RenderingRules(folder.string());

    std::filesystem::remove_all(folder);
    const std::vector<std::string> expected{
        folder / "09-autohint-if-no-hinting.conf",
        folder / "10-sub-pixel-none.conf",
        folder / "20-unhint-small-dejavu-sans.conf",
    };
    EXPECT_EQ(rules, expected);
}

}  // namespace
