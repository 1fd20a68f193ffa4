// Temporary working folders for tests.
#include "support/TestFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Makes a new folder named <prefix>XXXXXX below the temporary folder; its absolute path.
std::string MakeTemporaryFolder(const char* prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR both fall back to /tmp, giving for instance
    // /tmp/tavvikard-test-XXXXXX.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable copy that ends in a null
    // byte.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    return buf.data();
}

}  // namespace

TestFolder::TestFolder()
{
    // Read before the switch below, since the destructor goes back to it. The working folder
    // belongs to the whole process, so nested objects must end in reverse order.
    mPrevious = fs::current_path().string();
    mPath = MakeTemporaryFolder("tavvikard-test-");
    fs::current_path(mPath);
}

TestFolder::~TestFolder()
{
    // The error_code overloads keep a failed clean-up from throwing out of the destructor. The
    // process leaves the folder before it is removed.
    std::error_code ec;
    fs::current_path(mPrevious, ec);
    // Only the variable's presence counts: even an empty value keeps the folder.
    if (!std::getenv("TAVVIKARD_KEEP_TEST_FOLDERS"))
        fs::remove_all(mPath, ec);
}

OutsideFolder::OutsideFolder() : mPath(MakeTemporaryFolder("tavvikard-outside-")) {}

OutsideFolder::~OutsideFolder()
{
    std::error_code ec;
    fs::remove_all(mPath, ec);
}

std::string FolderHolding(const std::string& folder)
{
    std::vector<fs::path> entries;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        entries.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes two listings of an unchanged folder
    // compare equal.
    std::sort(entries.begin(), entries.end());
    std::string held;
    for (const fs::path& entry : entries) {
        // lstat describes a link itself, where stat would describe its target.
        struct stat st = {};
        ::lstat(entry.c_str(), &st);
        held += entry.filename().string() + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " ";
        // A subfolder adds only its name, mode and owner; its contents are not visited.
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(entry, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            held += bytes.str();
        } else if (S_ISLNK(st.st_mode)) {
            held += "-> " + fs::read_symlink(entry, ec).string();
        }
        held += "\n";
    }
    return held;
}

void TestFolder::CopyFixture(const std::string& fixture, const std::string& dest) const
{
    fs::path from = FixturePath(fixture);
    fs::path to = fs::path(mPath) / (dest.empty() ? fixture : dest);
    if (to.has_parent_path())
        fs::create_directories(to.parent_path());
    // Copying a folder onto an existing one merges them: files of the same name are replaced,
    // others stay.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string TestFolder::WriteFile(const std::string& relative, const std::string& content) const
{
    fs::path to = fs::path(mPath) / relative;
    if (to.has_parent_path())
        fs::create_directories(to.parent_path());
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << content;
    return to.string();
}

std::string TestFolder::ReadFile(const std::string& relative) const
{
    std::ifstream in(fs::path(mPath) / relative, std::ios::binary);
    // An empty file also gives "", so only Exists tells it from a missing one.
    if (!in)
        return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TestFolder::Exists(const std::string& relative) const
{
    // Links are followed, so a link whose target is gone counts as absent.
    return fs::exists(fs::path(mPath) / relative);
}

std::string FixturePath(const std::string& relative)
{
    return std::string(TAVVIKARD_FIXTURES_DIR) + "/" + relative;
}

std::string BuildPath(const std::string& relative)
{
    return std::string(TAVVIKARD_BIN_DIR) + "/" + relative;
}
