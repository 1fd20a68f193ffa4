// Tests of the program's state objects: what the state owns from its construction on, the heap
// objects made anew, the objects replaced, and the window tree freed with the state.
#include "app/StateObjects.h"
#include "core/State.h"
#include "net/PlayerEntry.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "ui/draw/Color.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/widgets/Object.h"
#include "ui/widgets/Viewport.h"

#include "game/StateCarriedCards.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives each test a state of its own, made before the body runs and reached through a reference.
// The tests mark objects with names or count destructions, then check what a replacement or the
// end of the state did to them.
class StateObjectsTest : public WorkFolderTest
{
protected:
    TestState testState;
    // Declared after testState because members are initialised in that order. Once
    // testState.Drop() has run, this reference must not be used.
    StateClass& state = *testState;
};

TEST_F(StateObjectsTest, FreshStateHoldsEveryObjectWithItsDefaults)
{
    EXPECT_NE(state.GetSound(), nullptr);
    EXPECT_NE(state.GetPlugin(), nullptr);
    EXPECT_NE(state.GetAvatarImages(), nullptr);
    EXPECT_NE(state.GetGeneralImages(), nullptr);
    EXPECT_NE(state.GetDownloadQueue(), nullptr);
    EXPECT_NE(state.GetFonts(), nullptr);
    EXPECT_NE(state.GetChatSounds(), nullptr);
    EXPECT_NE(state.GetPopupMenus(), nullptr);
    EXPECT_STREQ(state.GetLocalClient().GetName(), "SetYourName");
    EXPECT_EQ(GetNumSelectedItems(state), 0);

    std::string hex;
    state.GetGridColor().GetHexString(hex);
    // 66 in hexadecimal is 102, the same for red, green and blue: a medium grey.
    EXPECT_EQ(hex, "666666");
}

TEST_F(StateObjectsTest, CreatePluginObjectsReplacesEveryHeapObject)
{
    // The names serve as marks: an object that was kept would still carry its own. Comparing
    // addresses would prove little, since a new object may be given the memory of a freed one.
    state.GetPlugin()->SetName("OldPlugin");
    state.GetAvatarImages()->SetName("old avatars");
    state.GetGeneralImages()->SetName("old images");
    DownloadFileEntry entry;
    entry.SetURL("http://example.invalid/a.jpg");
    entry.SetPath("a.jpg");
    state.GetDownloadQueue()->AddOrReplace(entry);
    // The queue is the exception: it has to be emptied in place, so its address is kept for
    // comparison.
    const DownloadFileRecordClass* queue = state.GetDownloadQueue();

    state.CreatePluginObjects();

    EXPECT_STREQ(state.GetPlugin()->GetName(), "");
    EXPECT_STREQ(state.GetAvatarImages()->GetName(), "");
    EXPECT_STREQ(state.GetGeneralImages()->GetName(), "");
    EXPECT_EQ(state.GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_EQ(state.GetDownloadQueue(), queue) << "a worker may still hold on to the queue";
    EXPECT_NE(state.GetAvatarImages(), state.GetGeneralImages());
}

TEST_F(StateObjectsTest, ReplacedObjectsAreOwnedByTheState)
{
    auto* plugin = new PluginClass();
    plugin->SetName("Fresh");
    // The state owns the plug-in from here on, so the test never deletes it.
    ReplacePlugin(state, plugin);
    EXPECT_STREQ(state.GetPlugin()->GetName(), "Fresh");
    ReplacePlugin(state, plugin);  // the same object again is kept, not freed
    EXPECT_STREQ(state.GetPlugin()->GetName(), "Fresh");
}

// A widget that counts its own end.
class CountedWidget : public ObjectClass
{
public:
    explicit CountedWidget(int& ended) : mEnded(ended) {}
    ~CountedWidget() override { ++mEnded; }

private:
    // Refers to a variable of the test, so the count can still be read when the widget is gone.
    int& mEnded;
};

TEST_F(StateObjectsTest, TheWindowTreeGoesWithTheState)
{
    int ended = 0;
    auto* root = new ViewportClass();
    root->AddChild(new CountedWidget(ended));
    // Hands over the root alone; the child has to be reached through it.
    GetWidgets().mainWindow = root;
    testState.Drop();
    // 0 would mean a widget left behind, 2 one destroyed twice.
    EXPECT_EQ(ended, 1);
}

}  // namespace
