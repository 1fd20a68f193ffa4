// The preferences window's handles: its eight pages and tabs, and per page the controls that its
// callbacks and refresh change. Every pointer is non-owning; the widget tree owns the widgets and
// the handles are cleared and refilled with each window-set build.
#pragma once

class ButtonClass;
class ColorWheelClass;
class LabelClass;
class ObjectClass;
class PullDownSelectorClass;
class ScrollBarClass;
class TabClass;
class TextFieldClass;
class TextInputClass;
class ViewportClass;

// Page 0, "Plugin", and the Plugin Finder window inside it.
struct PluginPageWidgets
{
    LabelClass* currentPluginLabel = nullptr;
    ButtonClass* updatePluginVersionToggle = nullptr;
    ButtonClass* updatePluginFinderToggle = nullptr;
    ButtonClass* installFromUrlButton = nullptr;
    PullDownSelectorClass* recentUpdateUrlsSelector = nullptr;
    ButtonClass* downloadImagesButton = nullptr;
    ObjectClass* downloadProgressBox = nullptr;
    ScrollBarClass* logScrollBar = nullptr;
    // The Plugin Finder window.
    ViewportClass* finderWindow = nullptr;
    LabelClass* finderCountLabel = nullptr;
    LabelClass* finderSelectLabel = nullptr;
    PullDownSelectorClass* finderSelector = nullptr;
    LabelClass* finderPluginLabel = nullptr;
    ButtonClass* visitWebsiteButton = nullptr;
    LabelClass* qualityLabel = nullptr;
    ButtonClass* qualityButtons[4] = {};  // low, medium, high, max
    // The legacy program's finder, which stands on the page itself: the list's address and the
    // recent ones, the list's name and date, the chosen entry's date and address.
    TextInputClass* finderListUrlField = nullptr;
    PullDownSelectorClass* recentFinderListsSelector = nullptr;
    LabelClass* finderListNameLabel = nullptr;
    LabelClass* finderListDateLabel = nullptr;
    LabelClass* finderEntryDateLabel = nullptr;
    LabelClass* qualityUrlLabel = nullptr;
};

// Page 1, "Player Profile".
// Its text fields are kept with the other ringed fields (DialogFieldWidgets, screens/StateWidgets.h).
struct PlayerProfilePageWidgets
{
    LabelClass* nameReminder = nullptr;
    PullDownSelectorClass* colorSelector = nullptr;
    TextInputClass* accountPasswordField = nullptr;  // the legacy program's, drawn masked
};

// Page 2, "Appearance". Its three text fields and two background pull-downs are held with the
// other dialogs' fields (StateWidgets::dialogFields, tableBackgroundsSelector,
// zoneBackgroundsSelector).
struct AppearancePageWidgets
{
    // General.
    ButtonClass* timestampsToggle = nullptr;
    ButtonClass* interfaceImagesToggle = nullptr;
    ButtonClass* phaseImagesToggle = nullptr;
    ButtonClass* windowsLockedToggle = nullptr;
    PullDownSelectorClass* textFieldFontSelector = nullptr;
    PullDownSelectorClass* spreadSheetFontSelector = nullptr;
    // Table and playmat.
    ButtonClass* quickZoomButton = nullptr;
    ButtonClass* gridToggle = nullptr;
    ButtonClass* gridColorButton = nullptr;
    TextInputClass* gridColorField = nullptr;
    ButtonClass* flippedPlaymatToggle = nullptr;
    // Cards and counters; the counter style buttons in style order (text, images, text over image).
    ButtonClass* opponentsCardsFaceYouToggle = nullptr;
    ButtonClass* cardNamesToggle = nullptr;
    ButtonClass* tableCardCoveringToggle = nullptr;
    PullDownSelectorClass* cardTextFontSelector = nullptr;
    ButtonClass* cardViewStretchToggle = nullptr;
    ButtonClass* counterStyleButtons[3] = {};
    PullDownSelectorClass* counterFontSelector = nullptr;
    ButtonClass* counterSizeButton = nullptr;
    // Performance: the presets "Custom", "Low", "High", the six switches, the image limit.
    ButtonClass* presetButtons[3] = {};
    ButtonClass* tableImageToggle = nullptr;
    ButtonClass* transparencyToggle = nullptr;
    ButtonClass* superiorTextureToggle = nullptr;
    ButtonClass* cursorImageToggle = nullptr;
    ButtonClass* imagesDuringMotionToggle = nullptr;
    ButtonClass* loadImageOnMouseOverToggle = nullptr;
    LabelClass* imageLimitLabel = nullptr;
    LabelClass* imageUsageLabel = nullptr;
    // The legacy program's page: image names typed in, the playmat's zoom, its switches, the
    // two font steppers and the table card layer choice (none, lower on top, lower on bottom).
    TextInputClass* tableImageField = nullptr;
    TextInputClass* zoneImageField = nullptr;
    TextInputClass* playmatZoomField = nullptr;
    ButtonClass* rotatedPlaymatToggle = nullptr;
    ButtonClass* counterNumbersToggle = nullptr;
    ButtonClass* matZoomingToggle = nullptr;
    ButtonClass* counterFontButton = nullptr;
    ButtonClass* cardTextFontButton = nullptr;
    ButtonClass* layerButtons[3] = {};
};

// Page 3, "Key Bindings": a fixed pool of rows (a label and a key-capture field each) that the
// refresh hands out to the bindable functions, column by column under the four group headings.
struct KeyBindingsPageWidgets
{
    static constexpr int kNumGroups = 4;
    static constexpr int kNumRows = 100;

    ViewportClass* page = nullptr;
    // Main menu, general functions, selected card functions, canned messages.
    LabelClass* headings[kNumGroups] = {};
    LabelClass* labels[kNumRows] = {};
    TextInputClass* fields[kNumRows] = {};
};

// Page 4, "Chat & Macros". Its 20 message fields are DialogFieldWidgets::cannedMessages, where the
// Tab ring finds them.
struct ChatAndMacrosPageWidgets
{
    // "Reset to default <plug-in> canned messages.", shown while the plug-in has a defaultchat.txt.
    ButtonClass* pluginDefaultsButton = nullptr;
    // The legacy program's notes shown while its two defaultchat.txt files are missing, and its
    // switch for taking the plug-in's messages when plug-ins change.
    LabelClass* programDefaultsNote = nullptr;
    LabelClass* pluginDefaultsNote = nullptr;
    ButtonClass* autoSetPluginChatToggle = nullptr;
};

// Page 5, "Skins": the skin editor. Its name, image and colour fields are kept with the other
// fields (StateWidgets, DialogFieldWidgets).
struct SkinEditorPageWidgets
{
    // One button per skin object type, state and component, in the skin's index order.
    static constexpr int kNumTypeButtons = 10;
    static constexpr int kNumStateButtons = 5;
    static constexpr int kNumComponentButtons = 3;
    static constexpr int kNumRecentColors = 25;

    ButtonClass* typeButtons[kNumTypeButtons] = {};
    ButtonClass* stateButtons[kNumStateButtons] = {};
    ButtonClass* componentButtons[kNumComponentButtons] = {};
    ColorWheelClass* colorWheel = nullptr;
    // Newest first; each shows its colour as its own body colour.
    ButtonClass* recentColors[kNumRecentColors] = {};
};

// Page 6, "Sound": the switches of sound as a whole and of the chat sounds, then per event sound
// (in event order) its switch and its "Test" button, then the card sound switches.
struct SoundPageWidgets
{
    static constexpr int kNumEventSounds = 23;

    ButtonClass* soundEnabledToggle = nullptr;
    ButtonClass* chatSoundToggle = nullptr;
    ButtonClass* outgoingSoundToggle = nullptr;
    ButtonClass* receiveAndPlayToggle = nullptr;
    ButtonClass* allOnButton = nullptr;
    ButtonClass* allOffButton = nullptr;
    ButtonClass* eventToggles[kNumEventSounds] = {};
    ButtonClass* testButtons[kNumEventSounds] = {};
    ButtonClass* cardSoundToggle = nullptr;
    ButtonClass* speakCardNamesToggle = nullptr;
};

// Page 7, "Miscellaneous". The legacy build's page 3, "Gameplay", holds the first two switches
// and the pull-downs of the function keys F1 to F8.
struct MiscPageWidgets
{
    static constexpr int kNumFunctionKeys = 8;

    ButtonClass* oneButtonMouseToggle = nullptr;
    ButtonClass* autoClearCardToggle = nullptr;
    ButtonClass* startupTutorialToggle = nullptr;
    ButtonClass* tooltipsToggle = nullptr;
    PullDownSelectorClass* functionKeySelectors[kNumFunctionKeys] = {};
};

struct PreferencesWidgets
{
    static constexpr int kNumPages = 8;

    ViewportClass* pages[kNumPages] = {};
    TabClass* tabs[kNumPages] = {};

    PluginPageWidgets plugin;

    PlayerProfilePageWidgets profile;

    AppearancePageWidgets appearance;

    KeyBindingsPageWidgets keyBindings;

    ChatAndMacrosPageWidgets chat;

    SkinEditorPageWidgets skins;

    SoundPageWidgets sound;

    MiscPageWidgets misc;
};
