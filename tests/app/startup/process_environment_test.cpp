/*
 * Exercises the functions that app::RealProcessEnvironment returns against the live process, not a
 * fake: its variables, real files and its own executable. The fixture gives each test a fresh
 * temporary folder and removes it afterwards.
 */
#include "app/startup/process_environment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The process's own environment, files and executable, as the set-up sees them.
class RealProcessEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path()
                  / ("process-environment-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    app::ProcessEnvironment environment_ = app::RealProcessEnvironment();
};

TEST_F(RealProcessEnvironment, TellsUnsetFromEmpty)
{
    ::unsetenv("PROCESS_ENVIRONMENT_TEST");
    EXPECT_EQ(environment_.get("PROCESS_ENVIRONMENT_TEST"), std::nullopt);
    environment_.set("PROCESS_ENVIRONMENT_TEST", "");
    EXPECT_EQ(environment_.get("PROCESS_ENVIRONMENT_TEST"), "");
    environment_.set("PROCESS_ENVIRONMENT_TEST", "disabled:");
    // Read with getenv, so the value must have reached the process's environment itself.
    EXPECT_STREQ(std::getenv("PROCESS_ENVIRONMENT_TEST"), "disabled:");
    ::unsetenv("PROCESS_ENVIRONMENT_TEST");
}

TEST_F(RealProcessEnvironment, ReadsAWholeFileLongerThanOneRead)
{
    // 10025 characters, with the pid's line last, so a read that stops early loses it.
    const std::string text = std::string(10000, 'x') + "\nDBUS_SESSION_BUS_PID=42\n";
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read.
    std::ofstream(folder_ / "record") << text;
    EXPECT_EQ(environment_.read((folder_ / "record").string()), text);
}

TEST_F(RealProcessEnvironment, ReadsNothingFromAMissingFileOrAFolder)
{
    EXPECT_EQ(environment_.read((folder_ / "missing").string()), std::nullopt);
    // On Linux a folder can be opened for reading and only the read fails, so this takes another
    // path than the missing file.
    EXPECT_EQ(environment_.read(folder_.string()), std::nullopt);
}

TEST_F(RealProcessEnvironment, TellsWhatExists)
{
    std::ofstream(folder_ / "file") << "";
    EXPECT_TRUE(environment_.exists((folder_ / "file").string()));
    EXPECT_TRUE(environment_.exists(folder_.string()));
    EXPECT_FALSE(environment_.exists((folder_ / "missing").string()));
}

TEST_F(RealProcessEnvironment, KnowsTheRunningExecutable)
{
    const std::string executable = environment_.executable();
    EXPECT_EQ(executable, std::filesystem::canonical("/proc/self/exe").string());
    // Ties the test to the name of its own binary: renaming that program means changing this line.
    EXPECT_EQ(std::filesystem::path(executable).filename(), "startup_tests");
}

}  // namespace
