// Legacy-program tests in a working folder whose settings load the keyword-form sample plug-in,
// with the window set built for it; the deck-editor form also quiets the editor's refreshes.
#pragma once

#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/Screens.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

class KeywordPluginTest : public WorkFolderTest
{
protected:
    // extraCopy, when given, is a second copy of the plug-in under that name.
    explicit KeywordPluginTest(const char* extraCopy = nullptr)
    {
        folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
        if (extraCopy != nullptr)
            folder.CopyFixture("plugins-keyword/Pebblewick", std::string("plugins/") + extraCopy);
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Pebblewick\r\n");
        ReloadPluginAndRebuildWindows();
    }

    TestState state;
};

class KeywordDeckEditorTest : public KeywordPluginTest
{
protected:
    KeywordDeckEditorTest()
    {
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);
    }
    ~KeywordDeckEditorTest() override { DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls()); }
};
