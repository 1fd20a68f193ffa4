// Tests of the search for the first existing file among prefix, middle and suffix alternatives.
#include "core/CandidateFiles.h"

#include "support/TestFolder.h"

using CandidateFiles = WorkFolderTest;

TEST_F(CandidateFiles, FindsTheFirstExistingPathPrefixFirst)
{
    folder.WriteFile("b/x.png", "");
    folder.WriteFile("a/x.jpg", "");
    folder.WriteFile("a/.png", "");
    folder.WriteFile("skins/y.png", "");

    struct Case
    {
        const char* prefixes;
        const char* middles;
        const char* suffixes;
        const char* found;
    } cases[] = {
        // Every middle and suffix is tried with a/ before b/ is.
        {"a/\nb/", "x", ".png\n.jpg", "a/x.jpg"},
        {"b/\na/", "x", ".png\n.jpg", "b/x.png"},
        {"a/\nb/\n\n", "x\n", ".png\n.jpg\n", "a/x.jpg"},
        {"c/\nb/", "x", ".png", "b/x.png"},
        // An empty line is an empty alternative; an empty list has none.
        {"c/\n\nb/", "skins/y", ".png", "skins/y.png"},
        {"a/", "", ".png", ""},
        {"a/", "\n", ".png", ""},
        {"a/", "\nx", ".png", "a/.png"},
        {"", "x", ".png", ""},
        // Only "\n" separates lines; a "\r" stays part of the alternative.
        {"a/", "x", ".jpg\r\n", ""},
        {"d/", "x", ".png", ""},
        // Names are found without regard to case.
        {"A/", "X", ".JPG", "A/X.JPG"},
    };
    for (const auto& c : cases) {
        std::string result = "stale";
        FindFirstExistingFile(result, c.prefixes, c.middles, c.suffixes);
        EXPECT_EQ(result, c.found) << "prefixes: " << c.prefixes << " middles: " << c.middles
                                   << " suffixes: " << c.suffixes;
    }
}
