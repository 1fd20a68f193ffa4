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
};

// Page 1, "Player Profile".
// Its text fields are kept with the other ringed fields (DialogFieldWidgets, core/StateWidgets.h).
struct PlayerProfilePageWidgets
{
    LabelClass* nameReminder = nullptr;
    PullDownSelectorClass* colorSelector = nullptr;
    TextInputClass* accountPasswordField = nullptr;  // the earlier program's, drawn masked
};

// Page 2, "Appearance".
struct AppearancePageWidgets
{
    ButtonClass* opponentsCardsFaceYouToggle = nullptr;
};

// Page 3, "Key Bindings".
struct KeyBindingsPageWidgets
{
    ViewportClass* page = nullptr;
};

// Page 4, "Chat & Macros".
struct ChatAndMacrosPageWidgets
{
    TextInputClass* cannedMessageFields[20] = {};
};

// Page 5, "Skins".
struct SkinEditorPageWidgets
{
    ColorWheelClass* colorWheel = nullptr;
};

// Page 6, "Sound".
struct SoundPageWidgets
{
    ButtonClass* soundEnabledToggle = nullptr;
};

// Page 7, "Miscellaneous".
struct MiscPageWidgets
{
    ButtonClass* oneButtonMouseToggle = nullptr;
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
