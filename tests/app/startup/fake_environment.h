#pragma once

#include "app/startup/process_environment.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

// An environment and a file system in memory: each test stages exactly the variables, files
// and folders of its case, and reads back what the set-up changed.
struct FakeEnvironment {
    std::map<std::string, std::string> variables;
    std::map<std::string, std::string> files;  // path -> text
    std::set<std::string> folders;
    std::string executable;
    std::map<std::string, std::string> changes;  // every variable set, in the order of the map

    app::ProcessEnvironment View()
    {
        return {
            [this](const std::string& name) -> std::optional<std::string> {
                const auto found = variables.find(name);
                if (found == variables.end())
                    return std::nullopt;
                return found->second;
            },
            [this](const std::string& name, const std::string& value) {
                variables[name] = value;
                changes[name] = value;
            },
            [this](const std::string& path) {
                return files.count(path) != 0 || folders.count(path) != 0;
            },
            [this](const std::string& path) -> std::optional<std::string> {
                const auto found = files.find(path);
                if (found == files.end())
                    return std::nullopt;
                return found->second;
            },
            [this] { return executable; },
        };
    }
};
