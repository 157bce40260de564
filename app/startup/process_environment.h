#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// What the start-up set-up reads and changes before the application is made: environment
// variables, files, and where the running program lies. Tests stage each case with their own;
// the program uses the process's.
struct ProcessEnvironment {
    std::function<std::optional<std::string>(const std::string& name)> get;
    std::function<void(const std::string& name, const std::string& value)> set;
    std::function<bool(const std::string& path)> exists;
    // A small file's whole text, or nothing where it cannot be read.
    std::function<std::optional<std::string>(const std::string& path)> read;
    // The absolute path of the running executable, or empty where it cannot be told.
    std::function<std::string()> executable;
};

ProcessEnvironment RealProcessEnvironment();

}  // namespace app
