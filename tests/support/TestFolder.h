// A fresh temporary working folder per test, with helpers to lay fixtures and files into it.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Makes a new empty folder below the system's temporary folder and makes it the
// process's working folder while the object lives; removes it afterwards.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Absolute path of the folder, without a trailing slash.
    const std::string& Path() const { return mPath; }

    // Copies a file or folder of tests/fixtures (relative name) to dest (relative to this folder;
    // empty means the same relative name).
    void CopyFixture(const std::string& fixture, const std::string& dest = "") const;

    // Writes text to a file below this folder, making its folders; returns the absolute path.
    std::string WriteFile(const std::string& relative, const std::string& content) const;

    // Reads a whole file below this folder; "" when it cannot be read.
    std::string ReadFile(const std::string& relative) const;

    bool Exists(const std::string& relative) const;

private:
    std::string mPath;
    std::string mPrevious;
};

// A new empty folder below the system's temporary folder, away from any working folder: the place
// that links out of a working folder lead to. Removed with everything in it afterwards.
class OutsideFolder
{
public:
    OutsideFolder();
    ~OutsideFolder();
    OutsideFolder(const OutsideFolder&) = delete;
    OutsideFolder& operator=(const OutsideFolder&) = delete;

    // Absolute path of the folder, without a trailing slash.
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

// What folder holds, an entry a line in listing order: its name, its mode (with its kind) and owner,
// then a regular file's bytes or "-> " and a link's target; links are not followed. For seeing that
// nothing in a folder changed.
std::string FolderHolding(const std::string& folder);

// Absolute path of a file in tests/fixtures.
std::string FixturePath(const std::string& relative);

// Absolute path of a built program (tavvikard, tavvikard-2011) or other build output.
std::string BuildPath(const std::string& relative);

// A test that runs inside its own fresh working folder.
class WorkFolderTest : public ::testing::Test
{
protected:
    TestFolder folder;
};
