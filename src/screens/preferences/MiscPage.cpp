// The Miscellaneous page of the preferences: four switches that fit nowhere else. The page has no
// refresh: its switches show the settings of the moment it was built, then follow their presses.
#include "screens/preferences/MiscPage.h"

#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/ScreensLegacyOverrides.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "prefs/Preferences.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Redraw.h"

namespace {

MiscPageWidgets& MiscWidgets()
{
    return GetWidgets().preferences.misc;
}

// Last step of the four switch callbacks, run once the setting has its new value, since that value
// is what gets saved. The button is null when the page has not been built, and the setting is
// saved all the same.
void ShowAndSave(ButtonClass* toggle, bool on)
{
    if (toggle != nullptr)
        toggle->SetToggleState(on);
    SetNeedsRedraw();
    SavePreferences();
}

}  // namespace

void ToggleOneButtonMouseFunction()
{
    // A reference into the settings, so the flip below writes straight to the state.
    bool& on = gState->GetDisplaySettings().isUsingOneMouseButton;
    on = !on;
    ShowAndSave(MiscWidgets().oneButtonMouseToggle, on);
}

void ToggleAutoClearCardFunction()
{
    bool& on = gState->GetTableSettings().autoClearCard;
    on = !on;
    ShowAndSave(MiscWidgets().autoClearCardToggle, on);
}

void ToggleStartupTutorialFunction()
{
    gState->SetIsVirgin(!gState->GetIsVirgin());
    // The new value is read back from the state, so the switch shows what is stored.
    ShowAndSave(MiscWidgets().startupTutorialToggle, gState->GetIsVirgin());
}

void ToggleTooltipsFunction()
{
    // Cleared before the flip: the state takes no tooltip text while tooltips are off.
    gState->SetToolTipText("");
    const bool on = !gState->GetIsToolTipsVisible();
    gState->SetIsToolTipsVisible(on);
    if (on) {
        gState->SetToolTipTime(0);
        gState->SetToolTipShownTime(0);
    }
    ShowAndSave(MiscWidgets().tooltipsToggle, on);
}

void BuildMiscPreferencesPage(ViewportClass* page)
{
    // With a Gameplay page this tab stays empty: its switches stand there.
    if (page == nullptr || GetScreensLegacyOverrides().buildGameplayPage != nullptr)
        return;
    MiscPageWidgets& widgets = MiscWidgets();
    const int t = page->GetHeight();
    // Distance between rows: a widget's height (text line plus 4) and a gap of 14. A line height
    // of 12 gives 30.
    const int step = PanelLineHeight() + 4 + 14;
    AddLabel(page, 5, t - 28, "Miscellaneous Preferences", 3);

    // One switch of the page. The handle is the address of the widget field that receives the new
    // button; through that field the callback finds its switch again.
    struct Row
    {
        const char* caption;
        bool on;
        ObjectCallback flip;
        ButtonClass** handle;
        const char* tooltip;
    };
    const Row rows[] = {
        {"Using 1-button Mouse:", gState->GetDisplaySettings().isUsingOneMouseButton, ToggleOneButtonMouseFunction,
         &widgets.oneButtonMouseToggle,
         "Left-click to switch the one-button mouse mode, for a mouse without a right button."},
        {"Auto-clear cards moved off the table:", gState->GetTableSettings().autoClearCard,
         ToggleAutoClearCardFunction, &widgets.autoClearCardToggle,
         "Left-click to switch whether cards moved from the table into a zone lose their counters and turned "
         "state."},
        {"Show tutorial message at start up?", gState->GetIsVirgin(), ToggleStartupTutorialFunction,
         &widgets.startupTutorialToggle, "Left-click to switch whether the tips box shows when Tavvikard starts."},
        {"Show mouse-over tooltips?", gState->GetIsToolTipsVisible(), ToggleTooltipsFunction, &widgets.tooltipsToggle,
         "Left-click to switch these mouse-over tooltips on or off."},
    };
    // Heights count upwards from the page's bottom, so the first row lies 30 under the heading and
    // the loop subtracts to go down.
    int y = t - 58;
    for (const Row& row : rows) {
        // The switch starts 10 to the right of its own caption, so it depends on the caption's
        // width and the switches form no column.
        LabelClass* caption = AddLabel(page, 5, y, row.caption);
        *row.handle = AddToggle(page, caption->GetRight() + 10, y, row.on, row.flip, nullptr, row.tooltip);
        y -= step;
    }
}
