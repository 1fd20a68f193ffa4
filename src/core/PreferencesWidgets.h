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
};

// Page 1, "Player Profile".
struct PlayerProfilePageWidgets
{
    TextInputClass* nameField = nullptr;
};

// Page 2, "Appearance".
struct AppearancePageWidgets
{
    ButtonClass* opponentsCardsFaceYouToggle = nullptr;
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
