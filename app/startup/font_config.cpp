#include "app/startup/font_config.h"

#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace app {

namespace {

// All set by the build: where the program's own data lies relative to its executable, the
// folder that the private configuration names, and the system's fontconfig folder.
constexpr char DataFromExecutableDirectory[] = REACTION_DATA_FROM_BINDIR;
constexpr char FontDirectory[] = REACTION_FONT_DIR;
constexpr char SystemRulesDirectory[] = REACTION_FONTCONFIG_DIR "/conf.d";

// Fontconfig's numbering of conf.d: from here on, family substitution and what follows it.
constexpr int FirstFamilyRuleNumber = 30;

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

// Whether fontconfig reads `name` from a conf.d folder, and it is one of the rendering rules.
bool IsRenderingRule(std::string_view name)
{
    constexpr std::string_view Tail = ".conf";
    if (name.size() <= Tail.size() || !name.ends_with(Tail))
        return false;
    int number = 0;
    std::size_t digits = 0;
    for (; digits < name.size() && name[digits] >= '0' && name[digits] <= '9'; ++digits) {
        number = number * 10 + (name[digits] - '0');
        if (number >= FirstFamilyRuleNumber)
            return false;
    }
    return digits > 0;
}

}  // namespace

std::vector<std::string> RenderingRules(const std::string& folder)
{
    // A listing of the folder, not its files: reading them all is what the private
    // configuration spares.
    std::vector<std::string> rules;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return rules;
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsRenderingRule(entry->d_name))
            continue;
        // A link whose file is gone (a package removed, the administrator's link left) would
        // have fontconfig complain on standard error and the whole configuration fail: the
        // system's own reading passes over it, and so does ours. fontconfig asks the same
        // question before it opens a file.
        const std::string rule = folder + "/" + entry->d_name;
        if (::access(rule.c_str(), R_OK) == 0)
            rules.push_back(rule);
    }
    ::closedir(listing);
    // Fontconfig reads them in the byte order of their names.
    std::sort(rules.begin(), rules.end());
    return rules;
}

std::vector<std::string> PrivateFontConfigFiles(const std::string& file,
                                                const std::string& rulesFolder)
{
    std::vector<std::string> files = RenderingRules(rulesFolder);
    files.push_back(file);
    return files;
}

std::vector<std::string> PrivateFontConfigFiles(const std::string& file)
{
    return PrivateFontConfigFiles(file, SystemRulesDirectory);
}

std::string PrivateFontConfigFile(const std::string& executable)
{
    if (executable.empty() || executable.front() != '/')
        return {};
    const std::string folder = executable.substr(0, executable.rfind('/'));
    return Normal(folder + "/" + DataFromExecutableDirectory + "/fonts.conf");
}

bool MakeFontConfigCurrent(const std::string& file, const std::string& rulesFolder)
{
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return false;
    bool loaded = true;
    for (const std::string& part : PrivateFontConfigFiles(file, rulesFolder)) {
        loaded = loaded
                 && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(part.c_str()),
                                         FcTrue);
    }
    loaded = loaded && FcConfigBuildFonts(config);
    const FcFontSet* fonts = loaded ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    if (fonts == nullptr || fonts->nfont < static_cast<int>(std::size(FontFiles))
        || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return false;
    }
    // fontconfig holds the current configuration by a reference of its own, and lets it go
    // when another is made current.
    FcConfigDestroy(config);
    return true;
}

bool MakeFontConfigCurrent(const std::string& file)
{
    return MakeFontConfigCurrent(file, SystemRulesDirectory);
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
    return file;
}

}  // namespace app
