// The deck editor window's handles: its frame, and per panel the controls that its callbacks and
// refreshers change. Every pointer is non-owning; the widget tree owns the widgets and the handles
// are cleared and refilled with each window-set build.
#pragma once

class ButtonClass;
class CardImageClass;
class DeckListSpreadSheetClass;
class LabelClass;
class LibrarySpreadSheetClass;
class ObjectClass;
class PullDownSelectorClass;
class ScrollBarClass;
class TabClass;
class TextInputClass;
class ViewportClass;

inline constexpr int kMaxDeckEditorZones = 30;
inline constexpr int kNumDeckFilterRows = 30;

// The two columns, the panels in them and the three bars between them.
struct DeckEditorFrameWidgets
{
    ViewportClass* leftColumn = nullptr;
    ViewportClass* cardPreviewPanel = nullptr;
    ViewportClass* filterPanel = nullptr;
    ViewportClass* rightColumn = nullptr;
    ViewportClass* deckListPanel = nullptr;
    ViewportClass* lowerStack = nullptr;
    // The lower stack: exactly one of the three is visible.
    ViewportClass* libraryPanel = nullptr;
    ViewportClass* cardPoolPanel = nullptr;
    ViewportClass* detailsPanel = nullptr;
    ObjectClass* columnBar = nullptr;  // between the columns
    ObjectClass* leftBar = nullptr;    // between the card preview and the filter panel
    ObjectClass* rightBar = nullptr;   // between the deck list panel and the lower stack
};

// The card preview at the top of the left column.
struct CardPreviewPanelWidgets
{
    CardImageClass* preview = nullptr;
};

// The filter panel under the card preview; its rows are DeckEditorWidgets' filter row arrays.
struct FilterPanelWidgets
{
    ButtonClass* filtersOffButton = nullptr;  // "Turn filters off"
    ButtonClass* sideTextToggle = nullptr;    // "Text:"
};

// The deck list panel: the deck-zone lists (DeckEditorWidgets::deckLists) with their tabs and the
// deck's buttons.
struct DeckListPanelWidgets
{
    static constexpr int kNumCountButtons = 5;  // +1, +3, +10, -1, -ALL

    TabClass* zoneTabs[kMaxDeckEditorZones] = {};  // slots beyond the plug-in's deck zones stay null
    ScrollBarClass* zoneScrollBars[kMaxDeckEditorZones] = {};
    ButtonClass* countButtons[kNumCountButtons] = {};
    ButtonClass* combineReprintsToggle = nullptr;
    ButtonClass* listModeToggle = nullptr;  // the legacy program's "Auto-sort:"
    ButtonClass* tiledButton = nullptr;
    // The later program's load buttons; the legacy one has "Load to you" and "Load as communal deck".
    ButtonClass* loadEntireDeckButton = nullptr;
    ButtonClass* loadToZoneButton = nullptr;
    PullDownSelectorClass* loadZoneSelector = nullptr;
    ButtonClass* loadToSharedButton = nullptr;
    PullDownSelectorClass* loadSharedSelector = nullptr;
    ButtonClass* detailsButton = nullptr;
    ButtonClass* newDeckButton = nullptr;
    ButtonClass* openRecentButton = nullptr;
    PullDownSelectorClass* recentDeckSelector = nullptr;
    ButtonClass* pasteButton = nullptr;
    LabelClass* deckNameLabel = nullptr;
};

// The library panel; its list is DeckEditorWidgets::libraryList.
struct LibraryPanelWidgets
{
    static constexpr int kNumCardButtons = 5;

    TextInputClass* quickSearchField = nullptr;
    ButtonClass* clearButton = nullptr;
    LabelClass* shownLabel = nullptr;
    LabelClass* totalLabel = nullptr;
    PullDownSelectorClass* formatSelector = nullptr;  // null when the plug-in defines no formats
    ButtonClass* cardPoolButton = nullptr;            // "Card Pool and Packs..."
    ScrollBarClass* scrollBar = nullptr;
    ButtonClass* cardButtons[kNumCardButtons] = {};  // +1, +4, +10, -1, -ALL
    ButtonClass* ignoreDoublesToggle = nullptr;
    ButtonClass* tiledButton = nullptr;      // "View tiled"
    ButtonClass* loadImagesButton = nullptr;  // "Load All Images"
};

// The card pool panel; its list is also DeckEditorWidgets::cardPoolList.
struct CardPoolPanelWidgets
{
    DeckListSpreadSheetClass* list = nullptr;
    LabelClass* totalLabel = nullptr;
    LabelClass* shownLabel = nullptr;
    ButtonClass* verifyButton = nullptr;
    TextInputClass* nameField = nullptr;             // none in the legacy build
    PullDownSelectorClass* recentSelector = nullptr;  // none in the legacy build
};

// The deck details panel; its fields are DeckEditorWidgets::detailsFields and autoValueToggles.
struct DeckDetailsPanelWidgets
{
    ButtonClass* hideButton = nullptr;
    ButtonClass* setAuthorButton = nullptr;
    // Their captions become "Set to " and the profile's e-mail / the build date when shown.
    ButtonClass* setEmailButton = nullptr;
    ButtonClass* setDateButton = nullptr;
};

struct DeckEditorWidgets
{
    static constexpr int kMaxDeckZones = kMaxDeckEditorZones;
    static constexpr int kNumFilterRows = kNumDeckFilterRows;

    ViewportClass* window = nullptr;
    DeckListSpreadSheetClass* deckLists[kMaxDeckZones] = {};  // one per deck zone, in order
    DeckListSpreadSheetClass* cardPoolList = nullptr;
    LibrarySpreadSheetClass* libraryList = nullptr;
    TextInputClass* deckNameField = nullptr;
    TextInputClass* detailsFields[6] = {};  // title, author, email, date, format, notes
    ButtonClass* autoValueToggles[4] = {};  // "Auto set?" of title, author, email, date
    ButtonClass* filterToggles[kNumFilterRows] = {};
    PullDownSelectorClass* filterColumnSelectors[kNumFilterRows] = {};
    PullDownSelectorClass* filterOperatorSelectors[kNumFilterRows] = {};
    TextInputClass* filterValueFields[kNumFilterRows] = {};

    DeckEditorFrameWidgets frame;
    CardPreviewPanelWidgets preview;
    FilterPanelWidgets filters;
    DeckListPanelWidgets deckPanel;
    LibraryPanelWidgets library;
    CardPoolPanelWidgets cardPool;
    DeckDetailsPanelWidgets details;
};
