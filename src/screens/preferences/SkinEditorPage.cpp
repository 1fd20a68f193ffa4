// The Skins page of the preferences: the skin editor.
#include "screens/preferences/SkinEditorPage.h"

#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/ProgramActions.h"
#include "screens/ScreenWidgets.h"
#include "screens/input/TabOrder.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "screens/StateSelectors.h"
#include "ui/draw/Textures.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

using Widgets = SkinEditorPageWidgets;

// RowButtons counts with the widget constants while the building code and the caption tables use
// the object counts. These checks stop the build if the two drift apart, which would otherwise let
// a loop run past a button array.
static_assert(Widgets::kNumTypeButtons == kNumObjectTypes);
static_assert(Widgets::kNumStateButtons == kNumObjectStates);
static_assert(Widgets::kNumComponentButtons == kNumObjectComponents);

constexpr int kWheelSize = 300;
constexpr int kRecentColorSize = 20;
// The distance from one box's edge to the next one's: 20 pixels of box and 4 of gap.
constexpr int kRecentColorStep = 24;
constexpr int kRecentColorColumns = 5;
constexpr int kColorFieldWidth = 46;

// A caption's position is the type number handed to the skin's GetColor, so reordering the
// captions would make the buttons edit other colours. The state and component captions below
// follow the same rule.
const char* const kTypeCaptions[kNumObjectTypes] = {
    "General", "Button", "Tab", "Menu", "Textinputfield", "Textfield", "Scroll", "List", "Box", "Resize",
};
const char* const kStateCaptions[kNumObjectStates] = {
    "Normal", "Mouse Over", "Selected", "Mouse Over & Selected", "Inactive",
};
const char* const kComponentCaptions[kNumObjectComponents] = {"Body", "Border", "Text"};

// Used both as a run-time argument of RowButtons and as a template argument of the button
// callbacks.
enum Row {
    kTypeRow,
    kStateRow,
    kComponentRow,
};

Widgets& SkinWidgets()
{
    return GetWidgets().preferences.skins;
}

// The buttons of a row and their number.
std::pair<ButtonClass**, int> RowButtons(int row)
{
    switch (row) {
    case kTypeRow:
        return {SkinWidgets().typeButtons, Widgets::kNumTypeButtons};
    case kStateRow:
        return {SkinWidgets().stateButtons, Widgets::kNumStateButtons};
    default:
        return {SkinWidgets().componentButtons, Widgets::kNumComponentButtons};
    }
}

// The buttons themselves hold the selection; there is no separate variable for it. Null buttons
// are skipped, so a row that has not been built yet gives -1.
int SelectedInRow(int row)
{
    const auto [buttons, count] = RowButtons(row);
    for (int i = 0; i < count; ++i)
        if (buttons[i] != nullptr && buttons[i]->GetIsSelected())
            return i;
    return -1;
}

// The skin colour the three rows select; null while one of them has no selection.
ColorClass* SelectedSkinColor()
{
    if (gSkin == nullptr)
        return nullptr;
    // The row indices go in unchecked, -1 included, so callers must test the result for null
    // before they use it.
    return gSkin->GetColor(GetSelectedSkinObjectType(), GetSelectedSkinState(), GetSelectedSkinComponent());
}

// Changes the wheel only. A caller that wants the skin to follow must call WheelColorChanged
// afterwards.
void ShowColorInWheel(const ColorClass& color)
{
    if (ColorWheelClass* wheel = SkinWidgets().colorWheel)
        wheel->SetIntegers(ColourToByte(color.GetRed()), ColourToByte(color.GetGreen()), ColourToByte(color.GetBlue()));
}

// The recent colours move one box back (the last one is lost) and color fills the first.
void PushRecentColor(const ColorClass& color)
{
    ButtonClass** boxes = SkinWidgets().recentColors;
    // Runs from the back so that each box is copied before it is overwritten: with A, B, C in the
    // first three boxes, C moves on first, then B, then A. Running forwards would spread A over
    // all of them.
    for (int i = Widgets::kNumRecentColors - 1; i > 0; --i)
        if (boxes[i] != nullptr && boxes[i - 1] != nullptr)
            boxes[i]->SetOwnColor(0, boxes[i - 1]->GetOwnColor(0));
    if (boxes[0] != nullptr)
        boxes[0]->SetOwnColor(0, color);
}

// A press on a button of a row: a button already selected changes nothing; otherwise the colour
// being edited goes to the recent colours and the newly chosen skin colour into the wheel.
void SelectInRow(int row, int index)
{
    const auto [buttons, count] = RowButtons(row);
    if (index < 0 || index >= count || buttons[index] == nullptr || buttons[index]->GetIsSelected())
        return;
    // Must come before LoadSkinCellIntoWheel, which replaces the colour in the wheel; pushed
    // later, the new colour would land in the recent colours instead of the one being left.
    if (const ColorWheelClass* wheel = SkinWidgets().colorWheel)
        PushRecentColor(wheel->GetIntegerColor());
    // Clearing the whole row before selecting one button keeps at most one selected. Both steps
    // precede the load, because the load finds its skin colour by asking the buttons.
    for (int i = 0; i < count; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->SetIsSelected(false);
    buttons[index]->SetIsSelected(true);
    LoadSkinCellIntoWheel();
    SetNeedsRedraw();
}

// The wheel took a new colour from a field or a recent colour: the skin follows.
void WheelColorChanged()
{
    ApplyPickerColourToSkin();
    SetNeedsRedraw();
}

void SetWheelChannel(int channel, int value)
{
    ColorWheelClass* wheel = SkinWidgets().colorWheel;
    if (wheel == nullptr)
        return;
    // Writes one channel directly and leaves the other two as they are, so the wheel has to
    // recompute from the integers before the skin takes its colour.
    wheel->colorIntegers[channel] = value;
    wheel->RecomputeFromIntegers();
    WheelColorChanged();
}

// ---- Callbacks, one function per control ----

template <int RowIndex, int Index>
void SelectButtonFunction()
{
    // The callbacks take no arguments, so the row and the button index are fixed as template
    // parameters, with one function generated for each button.
    SelectInRow(RowIndex, Index);
}

template <int Channel>
void SetSkinColorFromIntegerField()
{
    // Text that is not a number leaves the wheel and the skin untouched. Numbers are held in
    // range, so 300 is taken as 255 and -5 as 0.
    const TextInputClass* field = FieldWidgets().skinIntegerColor[Channel];
    if (field != nullptr && field->GetTextIsNumber())
        SetWheelChannel(Channel, std::clamp(field->GetTextAsInt(), 0, 255));
}

template <int Channel>
void SetSkinColorFromNormalizedField()
{
    const TextInputClass* field = FieldWidgets().skinNormalizedColor[Channel];
    // The fraction goes through the same conversion as skin colours do: 0.25 times 255.5 is
    // 63.875, which becomes 63. Values outside 0 to 1 are held at the ends.
    if (field != nullptr && field->GetTextIsDecimalNumber())
        SetWheelChannel(Channel, ColourToByte(field->GetTextAsFloat()));
}

void SetSkinColorFromHexField()
{
    const TextInputClass* field = FieldWidgets().skinHexColor;
    ColorWheelClass* wheel = SkinWidgets().colorWheel;
    // Only a complete code of six digits is taken, so a partly typed one does not change the
    // colour. FF00FF gives 255, 0 and 255.
    if (field == nullptr || wheel == nullptr || field->GetTextLength() != 6)
        return;
    ColorClass color;
    color.SetFromHexString(field->GetText());
    wheel->SetIntegers(color.GetRedByte(), color.GetGreenByte(), color.GetBlueByte());
    WheelColorChanged();
}

template <int Index>
void RecallRecentSkinColorFunction()
{
    const ButtonClass* box = SkinWidgets().recentColors[Index];
    if (box == nullptr)
        return;
    // The wheel must have the colour first, since WheelColorChanged copies from the wheel into the
    // skin. The order of the recent colours stays as it was.
    ShowColorInWheel(box->GetOwnColor(0));
    WheelColorChanged();
}

template <int RowIndex, size_t... I>
constexpr std::array<ObjectCallback, sizeof...(I)> RowFunctions(std::index_sequence<I...>)
{
    // Expands to one function address per index, in index order; the component row yields the
    // functions for 0, 1 and 2. Entry i of such a table therefore belongs to caption i and button
    // i.
    return {&SelectButtonFunction<RowIndex, static_cast<int>(I)>...};
}

template <size_t... I>
constexpr std::array<ObjectCallback, sizeof...(I)> RecentColorFunctions(std::index_sequence<I...>)
{
    return {&RecallRecentSkinColorFunction<static_cast<int>(I)>...};
}

constexpr auto kTypeFunctions = RowFunctions<kTypeRow>(std::make_index_sequence<kNumObjectTypes>());
constexpr auto kStateFunctions = RowFunctions<kStateRow>(std::make_index_sequence<kNumObjectStates>());
constexpr auto kComponentFunctions = RowFunctions<kComponentRow>(std::make_index_sequence<kNumObjectComponents>());
constexpr auto kRecentColorFunctions = RecentColorFunctions(std::make_index_sequence<Widgets::kNumRecentColors>());
constexpr ObjectCallback kIntegerFieldFunctions[3] = {
    SetSkinColorFromIntegerField<0>, SetSkinColorFromIntegerField<1>, SetSkinColorFromIntegerField<2>};
constexpr ObjectCallback kNormalizedFieldFunctions[3] = {
    SetSkinColorFromNormalizedField<0>, SetSkinColorFromNormalizedField<1>, SetSkinColorFromNormalizedField<2>};

// The skin name field's text without a ".txt" ending, which the field then shows; "" without
// the field.
std::string TakeSkinNameFromField()
{
    TextInputClass* field = GetWidgets().skinNameField;
    if (field == nullptr)
        return "";
    std::string name = field->GetText();
    // The comparison ignores case and one ending is cut: "Blue.TXT" becomes "Blue". A field
    // holding just ".txt" gives an empty name, which the save and load functions treat as nothing
    // to do.
    if (EndsWithNoCase(name, ".txt")) {
        name.erase(name.size() - 4);
        field->SetText(name);
        field->MoveCaretToEnd();
    }
    return name;
}

// Makes name the recent skins pull-down's current entry (adding it when new) and the recent skins
// list the pull-down's entries.
void MakeFirstRecentSkin(const std::string& name)
{
    PullDownSelectorClass* selector = GetWidgets().recentSkinsSelector;
    // Without the pull-down the state's list is updated directly. With it, the pull-down changes
    // first and the list is read back from it, so both hold the same entries in the same order.
    if (selector == nullptr) {
        gState->GetRecentSkins().AddToFront(name.c_str());
        return;
    }
    selector->SelectEntryByName(name.c_str());
    ReadRecentSkinsFromSelector(*gState);
}

// ---- Building ----

// A label in font kind 2 at (x, y), and where its text ends.
int AddRowLabel(ViewportClass* page, int x, int y, const char* text)
{
    LabelClass* label = AddLabel(page, x, y, text, 2);
    label->SetResizeMode(2);
    // Measured in the same font kind the label was given; with another kind, the controls placed
    // from this result would overlap the text or stand off from it.
    return x + GetTextWidthInFont(2, text);
}

// One row of selection buttons width wide (-1 fitted to their captions), gap pixels apart, the
// first selected.
void AddSelectionRow(ViewportClass* page, int x, int y, int width, int height, int gap, const char* const* captions,
                     const ObjectCallback* functions, bool rightButtonToo, ButtonClass** buttons, int count)
{
    // The captions, functions and buttons arrays must each have count entries. x advances from the
    // button's actual right edge, because a width of -1 is not known until the button has been
    // fitted.
    for (int i = 0; i < count; ++i) {
        ButtonClass* button = AddButton(page, x, y, width, height, captions[i], functions[i],
                                        rightButtonToo ? functions[i] : nullptr);
        button->SetIsSelected(i == 0);
        buttons[i] = button;
        x = button->GetRight() + gap;
    }
}

// A row "r:", "g:" or "b:" with its numeric field.
TextInputClass* AddColorField(ViewportClass* page, int x, int y, int height, const char* caption, const char* text,
                              ObjectCallback enter)
{
    AddRowLabel(page, x, y + 2, caption);
    auto* field = new TextInputClass();
    field->SetFocusFunction(ClearAllDeckEditorSelections);
    page->AddChild(field);
    field->Setup(page, x + 14, y, kColorFieldWidth, height, text, enter, 0, nullptr, nullptr);
    // A default that suits the colour channels; the hex field turns it off again after this call.
    field->SetIsNumeric(true);
    return field;
}

void ForbidPathCharacters(TextInputClass* field)
{
    // Keeps path separators, drive colons and spaces out of text used as a file name. The dot
    // stays allowed, so a ".txt" ending can be typed and is cut later by TakeSkinNameFromField.
    for (const char c : {'/', ':', ' ', '\\'})
        field->AddForbiddenCharacter(c);
}

// The recent colours start as the first skin colours taken type by type, each pushed in front.
void FillRecentColorsFromSkin()
{
    if (gSkin == nullptr)
        return;
    int pushed = 0;
    // The type varies fastest, so the first ten colours are the Normal Body colours of the ten
    // types. As each push goes to the front, the last colour taken ends up in the first box.
    for (int c = 0; c < kNumObjectComponents; ++c)
        for (int s = 0; s < kNumObjectStates; ++s)
            for (int t = 0; t < kNumObjectTypes; ++t)
                if (pushed++ < Widgets::kNumRecentColors)
                    PushRecentColor(*gSkin->GetColor(t, s, c));
}

}  // namespace

int ColourToByte(float x)
{
    const float held = std::clamp(x, 0.0f, 1.0f);
    // The factor 255.5 lets a byte survive the trip through a float: 100 / 255 times 255.5 is
    // about 100.2 and truncates to 100. With a factor of 255, a slight rounding error downwards
    // would give 99.
    return std::min(255, static_cast<int>(held * 255.5f));
}

int GetSelectedSkinObjectType()
{
    return SelectedInRow(kTypeRow);
}

int GetSelectedSkinState()
{
    return SelectedInRow(kStateRow);
}

int GetSelectedSkinComponent()
{
    return SelectedInRow(kComponentRow);
}

void LoadSkinCellIntoWheel()
{
    if (const ColorClass* color = SelectedSkinColor())
        ShowColorInWheel(*color);
}

void ApplyPickerColourToSkin()
{
    // The pointer leads into the skin itself, so the assignment edits the skin in force at once;
    // it reaches a file only through SaveCurrentSkinAsFunction.
    ColorClass* color = SelectedSkinColor();
    const ColorWheelClass* wheel = SkinWidgets().colorWheel;
    if (color != nullptr && wheel != nullptr)
        *color = wheel->GetIntegerColor();
}

void SaveCurrentSkinAsFunction()
{
    const std::string name = TakeSkinNameFromField();
    if (name.empty())
        return;
    // Set before SaveSkin so that the image name in the field is already the current one when the
    // skin is written.
    gState->SetSkinName(SkinImageFieldName().c_str());
    // A true result means failure. Returning here keeps the name out of the recent skins and skips
    // the image load.
    if (SaveSkin(name.c_str())) {
        ShowOkMessage(("The skin could not be saved as skins/" + name + ".txt.").c_str());
        return;
    }
    LoadCurrentSkinImage();
    MakeFirstRecentSkin(name);
    SetNeedsRedraw();
}

void LoadSkinFromNameField()
{
    const std::string name = TakeSkinNameFromField();
    if (name.empty())
        return;
    MakeFirstRecentSkin(name);
    // The skin comes before its image and both before the refresh, which copies the selected
    // colour and the image name onto the page. Refreshing earlier would show the previous skin's
    // values.
    LoadSkinByName(name.c_str());
    LoadCurrentSkinImage();
    RefreshSkinEditorPage();
    SavePreferences();
    SetNeedsRedraw();
}

void RecentSkinPullDownFunction()
{
    // Reading the pull-down back puts the choice at position 0 of the recent skins, where the next
    // step picks it up. From there it runs just like a name typed into the field.
    ReadRecentSkinsFromSelector(*gState);
    if (TextInputClass* field = GetWidgets().skinNameField)
        field->SetText(gState->GetRecentSkin(0));
    LoadSkinFromNameField();
}

void BuildSkinEditorPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    StateWidgets& all = GetWidgets();
    Widgets& widgets = SkinWidgets();
    // y grows upwards, so the page is laid out from its top edge t by subtracting. With t at 600
    // the heading is at 572, the selection rows at 522, 500 and 478, the wheel's top at 438 and
    // the image row at 98.
    const int t = page->GetHeight();
    const int b = PanelLineHeight() + 2;

    AddLabel(page, 5, t - 28, "Skin Editor", 3)->SetResizeMode(2);

    // Loading and saving skins by name.
    int y = t - 48;
    int x = AddRowLabel(page, 20, y, "Load recent skin:") + 5;
    all.recentSkinsSelector = AddPullDown(page, x, y - 3, 90, RecentSkinPullDownFunction,
                                          "Left-click to choose one of your recently used skins.");
    // The pull-down must be stored in the widgets before this call and filled before the name
    // field is made, which takes the first entry as its starting text.
    FillRecentSkinsSelector(*gState);
    x = AddRowLabel(page, all.recentSkinsSelector->GetRight() + 5, y, "or") + 5;
    ButtonClass* browse = AddButton(page, x, y - 3, -1, b, GetEditionTraits().browseSkinCaption, BrowseSkinsFunction,
                                    BrowseSkinsFunction);
    ButtonClass* save = AddButton(page, browse->GetRight() + 15, y - 3, -1, b, "Save current skin as:",
                                  SaveCurrentSkinAsFunction, nullptr);
    // The callback saves under the typed name; loading goes through the pull-down or the browse
    // button.
    TextInputClass* nameField = AddTextInput(page, save->GetRight() + 5, y - 3, 130,
                                             all.recentSkinsSelector->GetNumEntries() > 0
                                                 ? all.recentSkinsSelector->GetEntryName(0)
                                                 : "",
                                             SaveCurrentSkinAsFunction);
    nameField->SetHeight(b);
    nameField->SetSuffixLabel(".txt");
    ForbidPathCharacters(nameField);
    all.skinNameField = nameField;

    // What to edit: type, state and component.
    y = t - 78;
    x = AddRowLabel(page, 20, y, "Select object to edit:");
    // The buttons start at 139 or further right if the label needs it: a label ending at 150 puts
    // them at 155.
    AddSelectionRow(page, std::max(139, x + 5), y - 2, -1, b, 5, kTypeCaptions, kTypeFunctions.data(), false,
                    widgets.typeButtons, kNumObjectTypes);
    y -= 22;
    x = AddRowLabel(page, 20, y, "Select object state to edit:");
    AddSelectionRow(page, x + 5, y - 2, -1, b, 10, kStateCaptions, kStateFunctions.data(), true, widgets.stateButtons,
                    kNumObjectStates);
    y -= 22;
    x = AddRowLabel(page, 20, y, "Select component to edit:");
    AddSelectionRow(page, x + 5, y - 2, 83, b, 10, kComponentCaptions, kComponentFunctions.data(), true,
                    widgets.componentButtons, kNumObjectComponents);

    // The colour as numbers, left of the wheel.
    const int wheelTop = y - 40;
    const char* const channels[3] = {"r:", "g:", "b:"};
    y = wheelTop - 12;
    if (GetEditionTraits().hasSkinRgbHeading)
        AddRowLabel(page, 20, y, "RGB");
    for (int c = 0; c < 3; ++c) {
        // Subtracted before each field, because y is a field's lower edge; the 4 is the gap
        // between rows.
        y -= b + 4;
        TextInputClass* field = AddColorField(page, 20, y, b, channels[c], "255", kIntegerFieldFunctions[c]);
        // The integer fields get the same callback as their key function too, which the normalized
        // and hex fields do not.
        field->SetKeyFunction(kIntegerFieldFunctions[c]);
        FieldWidgets().skinIntegerColor[c] = field;
    }
    y -= b + 12;
    AddRowLabel(page, 20, y, "Normalized:");
    for (int c = 0; c < 3; ++c) {
        y -= b + 4;
        FieldWidgets().skinNormalizedColor[c] = AddColorField(page, 20, y, b, channels[c], "1.000",
                                                        kNormalizedFieldFunctions[c]);
    }
    y -= b + 12;
    AddRowLabel(page, 20, y, "Hex:");
    y -= b + 4;
    TextInputClass* hexField = AddColorField(page, 20, y, b, "#:", "FF00FF", SetSkinColorFromHexField);
    // Undoes the numeric setting from AddColorField, since hex digits include letters.
    hexField->SetIsNumeric(false);
    hexField->SetWidth(GetEditionTraits().skinHexFieldWidth);
    ForbidPathCharacters(hexField);
    FieldWidgets().skinHexColor = hexField;

    // The wheel, its swatch and the recent colours.
    const int wheelX = 100;
    AddRowLabel(page, wheelX, wheelTop + 5, "Color Picker");
    const int swatchX = wheelX + kWheelSize + ColorWheelClass::kSwatchGap;
    AddRowLabel(page, swatchX, wheelTop + 5, "Color Preview");
    auto* wheel = new ColorWheelClass();
    page->AddChild(wheel);
    wheel->Setup(page, wheelX, wheelTop - kWheelSize, kWheelSize, kWheelSize);
    for (int c = 0; c < 3; ++c) {
        // The wheel writes its colour back into these fields, so they have to exist before it is
        // connected to them.
        wheel->SetIntegerField(FieldWidgets().skinIntegerColor[c], c);
        wheel->SetFloatField(FieldWidgets().skinNormalizedColor[c], c);
    }
    wheel->SetHexField(hexField);
    wheel->SetPickFunction(ApplyPickerColourToSkin);
    widgets.colorWheel = wheel;

    const int recentTop = wheelTop - ColorWheelClass::kSwatchSize - 20;
    AddRowLabel(page, swatchX, recentTop, "Recent Colors");
    for (int i = 0; i < Widgets::kNumRecentColors; ++i) {
        // Fills rows from left to right, going down: index 7 falls in column 2 of row 1, 48 pixels
        // right of swatchX and 24 below the first row.
        const int column = i % kRecentColorColumns;
        const int row = i / kRecentColorColumns;
        ButtonClass* box = AddButton(page, swatchX + column * kRecentColorStep,
                                     recentTop - 6 - kRecentColorSize - row * kRecentColorStep, kRecentColorSize,
                                     kRecentColorSize, "", kRecentColorFunctions[static_cast<size_t>(i)], nullptr);
        box->SetUsesOwnColors(true);
        widgets.recentColors[i] = box;
    }
    // Must follow the loop above, because PushRecentColor stores the colours in the boxes
    // themselves and skips null ones.
    FillRecentColorsFromSkin();

    // The skin image.
    y = wheelTop - kWheelSize - 40;
    ButtonClass* load = AddButton(page, 20, y, -1, b, "Load texture image file:", SkinImageFieldFunction,
                                  SkinImageFieldFunction);
    TextInputClass* imageField = AddTextInput(page, load->GetRight() + 5, y, 200, gState->GetSkinName(),
                                              SkinImageFieldFunction);
    imageField->SetHeight(b);
    ForbidPathCharacters(imageField);
    all.skinImageField = imageField;

    // Called last, once the page's fields have been created and stored in the widgets.
    LinkSkinEditorTabOrder();
}

void RefreshSkinEditorPage()
{
    // Goes from skin to page only, so unsaved colour edits in the skin are shown and not lost.
    LoadSkinCellIntoWheel();
    if (TextInputClass* field = GetWidgets().skinImageField)
        field->SetText(gState->GetSkinName());
}
