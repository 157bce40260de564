#include "app/font_config.h"

#include <fontconfig/fontconfig.h>

#include <iterator>
#include <string_view>
#include <vector>

namespace app {

namespace {

// Both set by the build: where the program's own data lies relative to its executable, and
// the folder that the private configuration names.
constexpr char DataFromExecutableDirectory[] = REACTION_DATA_FROM_BINDIR;
constexpr char FontDirectory[] = REACTION_FONT_DIR;

// The faces the window and its message boxes are drawn in, the only ones the private
// configuration offers.
constexpr const char* FontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// An absolute path with its "." and ".." steps taken, as the file system would take them
// were no step a symbolic link.
std::string Normal(std::string_view path)
{
    std::vector<std::string_view> steps;
    while (!path.empty()) {
        const std::size_t end = path.find('/');
        const std::string_view step = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
        if (step.empty() || step == ".")
            continue;
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    std::string normal;
    for (const std::string_view step : steps)
        normal.append("/").append(step);
    return normal.empty() ? "/" : normal;
}

}  // namespace

std::string PrivateFontConfigFile(const std::string& executable)
{
    if (executable.empty() || executable.front() != '/')
        return {};
    const std::string folder = executable.substr(0, executable.rfind('/'));
    return Normal(folder + "/" + DataFromExecutableDirectory + "/fonts.conf");
}

bool MakeFontConfigCurrent(const std::string& file)
{
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return false;
    const bool loaded =
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue)
        && FcConfigBuildFonts(config);
    const FcFontSet* fonts = loaded ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    if (fonts == nullptr || fonts->nfont < static_cast<int>(std::size(FontFiles))
        || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    // Current for as long as the program runs: the reference is never given back.
    return true;
}

std::string UsePrivateFontConfig(const ProcessEnvironment& environment,
                                 bool (*makeCurrent)(const std::string& file))
{
    // Set at all, even empty, each is the user's word on fontconfig's configuration.
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        if (environment.get(name))
            return {};
    }
    const std::string file = PrivateFontConfigFile(environment.executable());
    if (file.empty() || !environment.exists(file))
        return {};
    for (const char* face : FontFiles) {
        if (!environment.exists(std::string(FontDirectory) + "/" + face))
            return {};
    }
    if (!makeCurrent(file))
        return {};
    environment.set("FONTCONFIG_FILE", file);
    return file;
}

}  // namespace app
