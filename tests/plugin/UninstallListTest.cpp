// The uninstall list an update brings: what it removes inside the plug-in's folder, and that it
// runs once per date.
#include "PluginInstallTestSupport.h"

#include "plugin/UninstallList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts an uninstall.txt into the plug-in's folder, applies it and checks which files are left,
// what the game log says and which run date the plug-in remembers. That date links one run to the
// next: it blocks a list that is not newer, and a list without a date once a run is recorded.
// Tests therefore set or clear it before applying a list.
class UninstallListTest : public PluginInstallTest
{
protected:
    void Apply(const std::string& text)
    {
        folder.WriteFile("plugins/Fenwick/uninstall.txt", text);
        ApplyUninstallList();
    }
};

TEST_F(UninstallListTest, RemovesAFolderWithItsContentAndAFileOncePerDate)
{
    folder.WriteFile("plugins/Fenwick/old/deep/a.txt", "a");
    folder.WriteFile("plugins/Fenwick/stale.txt", "b");
    // Text before the opening tag is skipped and blanks around a path are trimmed. The path
    // never.txt has no file behind it.
    const std::string list = "junk<uninstall>\n<dateYYMMDD>261201</dateYYMMDD>\n<removepath>old/</removepath>"
                             "<removepath> stale.txt </removepath><removepath>never.txt</removepath></uninstall>";
    Apply(list);
    EXPECT_FALSE(folder.Exists("plugins/Fenwick/old"));
    EXPECT_FALSE(folder.Exists("plugins/Fenwick/stale.txt"));
    EXPECT_TRUE(folder.Exists("plugins/Fenwick/sets/base.txt"));
    // The whole log is compared, so the missing never.txt must not leave a line.
    EXPECT_EQ(log.game, (std::vector<std::string>{"Uninstalling outdated plugins/Fenwick/old/...",
                                                  "Uninstalling outdated plugins/Fenwick/stale.txt..."}));
    const std::string ranOn = gState->GetPlugin()->GetLastUninstallDate();
    EXPECT_EQ(ranOn.size(), 6u);

    // The same list again: its date is not later than the last run.
    folder.WriteFile("plugins/Fenwick/stale.txt", "b");
    Apply(list);
    EXPECT_TRUE(folder.Exists("plugins/Fenwick/stale.txt"));
    EXPECT_EQ(gState->GetPlugin()->GetLastUninstallDate(), ranOn);
}

TEST_F(UninstallListTest, MalformedListsAndUndatedListsAfterARunRemoveNothing)
{
    folder.WriteFile("plugins/Fenwick/stale.txt", "b");
    const struct
    {
        const char* what;
        const char* lastRun;
        std::string text;
    } cases[] = {
        {"no closing tag", "", "<uninstall><removepath>stale.txt</removepath>"},
        {"no opening tag", "", "<removepath>stale.txt</removepath></uninstall>"},
        {"a month 13", "", "<uninstall><dateYYMMDD>261301</dateYYMMDD><removepath>stale.txt</removepath></uninstall>"},
        {"no date after a run", "250101", "<uninstall><removepath>stale.txt</removepath></uninstall>"},
    };
    for (const auto& c : cases) {
        // The recorded date is set for each case because a list without a date is refused only
        // when there was an earlier run.
        gState->GetPlugin()->SetLastUninstallDate(c.lastRun);
        Apply(c.text);
        EXPECT_TRUE(folder.Exists("plugins/Fenwick/stale.txt")) << c.what;
    }
    // The four refused lists leave a single line in the game log between them.
    EXPECT_EQ(log.game, std::vector<std::string>{"Unknown uninstall.txt format."});

    gState->GetPlugin()->SetLastUninstallDate("");
    Apply("<uninstall><removepath>stale.txt</removepath></uninstall>");
    EXPECT_FALSE(folder.Exists("plugins/Fenwick/stale.txt")) << "an undated list runs while none ever ran";
}

}  // namespace
