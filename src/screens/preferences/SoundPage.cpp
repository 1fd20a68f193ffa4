// The preferences' Sound page: sound as a whole, the chat sound switches, a switch and a "Test"
// button per event sound, and the card sound switches, with their callbacks.
#include "screens/preferences/SoundPage.h"

#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "ui/widgets/Button.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Builds a settings page of sound switches and keeps three things in step: the sound settings held
// in the global state, the toggles that show them, and the saved preferences.
// BuildSoundPreferencesPage creates the controls and stores their pointers in the shared widget
// record, and the callbacks and RefreshSoundPage find them there again. A click runs a callback
// that changes the setting, updates its toggle and asks for a redraw, in most cases after saving.
// The settings, the toggles, the test buttons, the row texts and the callbacks are all indexed by
// the same event number, so their order must agree.
constexpr int kNumEvents = SoundSettings::kNumEventSounds;
// The settings and the widget record each size their arrays by their own constant. One loop
// counter indexes both, so a difference must stop the build rather than run past the shorter
// array.
static_assert(kNumEvents == SoundPageWidgets::kNumEventSounds);

struct EventRow
{
    const char* caption;
    const char* description;
};

// Indexed by event number, so a row's position must match the value of its event's constant. Too
// many rows fail to compile, but too few would leave null captions and descriptions at the end.
const EventRow kEventRows[kNumEvents] = {
    {"Welcome:", "Plays when Tavvik launches."},
    {"Game Chat:", "Plays when an opponent says something during a game."},
    {"Server Chat:", "Plays when someone on the server says something."},
    {"Alert:", "This is a general BEEP."},
    {"Error:", "Plays when there is an error of some sort."},
    {"New Turn:", "Plays when the turn changes."},
    {"New Phase:", "Plays when the turn phase changes. (This also controls plugin-defined phase sounds.)"},
    {"Reveal Zone:", "Plays when a zone is revealed to a player."},
    {"Conceal Zone:", "Plays when a zone is concealed to a player."},
    {"Shuffle Zone:", "Plays when a zone (like your deck) is shuffled."},
    {"Draw Card:", "Plays when a player draws a card."},
    {"Spawn Card:", "Plays when a player spawns a card."},
    {"Roll Die:", "Plays when a player rolls a die."},
    {"Flip Coin:", "Plays when a player flips a die."},
    {"Player Stat +:", "Plays when the a player's stat increases."},
    {"Player Stat -:", "Plays when the a player's stat decreases."},
    {"Global Stat +:", "Plays when the a global stat increases."},
    {"Global Stat--", "Plays when the a global stat decreases."},
    {"Rotate Card:", "Plays when a card is rotated."},
    {"Flip Card:", "Plays when a card is flipped over."},
    {"Peek Card:", "Plays when a face-down card is peeked at."},
    {"Edit Note:", "Plays when a note on a card is editted."},
    {"Clear Card:", "Plays when a card is cleared of all effects (like notes or counters)."},
};

// The events that open a section, and the section's heading (null: the edition's card sounds
// heading).
struct Section
{
    // Compared for equality with the event number while the rows are laid out, so a section starts
    // exactly at this row and runs until the next section's first event.
    int firstEvent;
    const char* heading;
};

const Section kSections[] = {
    {kWelcomeSound, "Notifications Sounds==="},
    {kTurnSound, "Game Status Sounds=="},
    {kCardRotateSound, nullptr},
};

// Rows are laid out downwards by subtracting from y. A row that opens a section moves down 19
// instead of 16, which leaves 3 extra pixels above its heading.
constexpr int kSoundRowStep = 16;
constexpr int kSectionStep = 19;
constexpr int kCaptionX = 140;
constexpr int kToggleX = 209;
constexpr int kTestX = 228;
constexpr int kDescriptionX = 265;

constexpr const char* kTestTooltip = "Left-click to test what this sound will sound like.";
constexpr const char* kEventTooltip = "Left-click to turn this sound on or off.";

SoundPageWidgets& SoundWidgets()
{
    return GetWidgets().preferences.sound;
}

// Returns a reference into the state, so callers that assign through it change the live settings
// and not a copy.
SoundSettings& Settings()
{
    return gState->GetSoundSettings();
}

// A toggle is null until its part of the page is built, while callbacks such as the game window's
// sound switch can still change the setting. The null check lets them share one path.
void ShowSetting(ButtonClass* toggle, bool on)
{
    if (toggle != nullptr)
        toggle->SetToggleState(on);
}

// Flips a switch saved at once, shows it on its toggle and asks for a redraw.
void FlipSoundSetting(bool& setting, ButtonClass* toggle)
{
    // Setting is a reference into the state, so the new value is in place before the toggle reads
    // it and before SavePreferences runs. Saving first would store the old value.
    setting = !setting;
    ShowSetting(toggle, setting);
    SavePreferences();
    SetNeedsRedraw();
}

// Writes every event's setting, including those whose rows are hidden for the current plug-in.
// Saving and redrawing come after the loop, so they happen once and not once per event.
void SetAllEventSounds(bool on)
{
    for (int i = 0; i < kNumEvents; ++i) {
        Settings().eventSounds[i] = on;
        ShowSetting(SoundWidgets().eventToggles[i], on);
    }
    SavePreferences();
    SetNeedsRedraw();
}

// Changes only whether the controls respond; the on and off values stay untouched, so switching
// sound back on brings back the earlier choices.
void SetSoundControlsActive(bool active)
{
    SoundPageWidgets& page = SoundWidgets();
    for (ButtonClass* control : {page.chatSoundToggle, page.allOnButton, page.allOffButton})
        if (control != nullptr)
            control->SetIsEnabled(active);
    for (int i = 0; i < kNumEvents; ++i)
        for (ButtonClass* control : {page.eventToggles[i], page.testButtons[i]})
            if (control != nullptr)
                control->SetIsEnabled(active);
}

// Reads the setting instead of taking a parameter, so it must be called after isSoundEnabled has
// its new value.
void ShowSoundControlsActive()
{
    if (Settings().isSoundEnabled)
        EnableSoundControls();
    else
        DisableSoundControls();
}

// True when the loaded plug-in's card data has a "Sound" column.
bool HasCardSoundColumn()
{
    // Without a plug-in there is no column. Column 0 is a valid result, hence the comparison with
    // >= 0.
    const PluginClass* plugin = gState->GetPlugin();
    return plugin != nullptr && plugin->FindSoundColumn() >= 0;
}

// The event row's callbacks take no argument: one instance per event number.
template <int Event>
void ToggleEventSound()
{
    ToggleEventSoundEnabled(Event);
}

template <int Event>
void TestEventSound()
{
    PlayEventSoundChecked(Event);
}

// Expands the sequence 0 to kNumEvents - 1 into one function pointer per event, so that entry 3 is
// ToggleEventSound<3>. A plain loop can't do this, because a template argument must be a
// compile-time constant.
template <size_t... Events>
constexpr std::array<ObjectCallback, kNumEvents> EventToggleCallbacks(std::index_sequence<Events...>)
{
    return {ToggleEventSound<static_cast<int>(Events)>...};
}

template <size_t... Events>
constexpr std::array<ObjectCallback, kNumEvents> EventTestCallbacks(std::index_sequence<Events...>)
{
    return {TestEventSound<static_cast<int>(Events)>...};
}

// Built at compile time; the sequence length comes from kNumEvents, so a further event gets its
// callback without a change here.
constexpr std::array<ObjectCallback, kNumEvents> kToggleCallbacks =
    EventToggleCallbacks(std::make_index_sequence<kNumEvents>());
constexpr std::array<ObjectCallback, kNumEvents> kTestCallbacks =
    EventTestCallbacks(std::make_index_sequence<kNumEvents>());

// A caption at x, its switch 10 pixels right of it and the explanation 10 pixels right of that.
ButtonClass* AddSwitchRow(ViewportClass* page, int y, const char* caption, bool on, ObjectCallback flip,
                          const std::string& explanation)
{
    // The switch and the explanation are placed from the right edge of the control before them, so
    // the columns of these rows shift with the caption's width. A caption ending at 120 puts its
    // switch at 130.
    LabelClass* label = AddLabel(page, 5, y, caption);
    ButtonClass* toggle = AddToggle(page, label->GetRight() + 10, y, on, flip, nullptr, HelpText(caption));
    AddLabel(page, toggle->GetRight() + 10, y, explanation.c_str());
    return toggle;
}

// Whether event's row is shown: the stat rows only for a plug-in with such statistics.
bool IsEventRowShown(int event)
{
    // With no plug-in loaded both pairs of stat rows are hidden; every other event is shown
    // regardless of the plug-in.
    const PluginClass* plugin = gState->GetPlugin();
    if (event == kPlayerStatPlusSound || event == kPlayerStatMinusSound)
        return plugin != nullptr && plugin->GetNumPlayerStats() > 0;
    if (event == kGlobalStatPlusSound || event == kGlobalStatMinusSound)
        return plugin != nullptr && plugin->GetNumGlobalStats() > 0;
    return true;
}

// Returns null for an event inside a section. The pointer refers to the static table, so it stays
// valid after the call.
const Section* SectionOpenedBy(int event)
{
    for (const Section& section : kSections)
        if (section.firstEvent == event)
            return &section;
    return nullptr;
}

// The event rows from top; the y of the last row shown.
int AddEventRows(ViewportClass* page, int top)
{
    SoundPageWidgets& widgets = SoundWidgets();
    // Holds the y of the last shown row between passes. The first event doesn't step down, so it
    // stands exactly at top.
    int y = top;
    for (int event = 0; event < kNumEvents; ++event) {
        const Section* section = SectionOpenedBy(event);
        // From a row at 400, an ordinary next row goes to 384 and one that opens a section to 381.
        if (event > 0)
            y -= section != nullptr ? kSectionStep : kSoundRowStep;
        if (section != nullptr)
            AddLabel(page, 5, y, section->heading != nullptr ? section->heading : GetEditionTraits().cardSoundsHeading, 2);

        // A hidden row is still fully built, so its toggle and button pointers are set and its
        // toggle follows "All ON", "All OFF" and RefreshSoundPage like the others.
        const bool shown = IsEventRowShown(event);
        LabelClass* caption = AddLabel(page, kCaptionX, y, kEventRows[event].caption);
        widgets.eventToggles[event] =
            AddToggle(page, kToggleX, y, Settings().eventSounds[event], kToggleCallbacks[event], nullptr,
                      HelpText(kEventTooltip));
        widgets.testButtons[event] =
            AddButton(page, kTestX, y, -1, "Test", kTestCallbacks[event], nullptr, HelpText(kTestTooltip));
        LabelClass* description = AddLabel(page, kDescriptionX, y, kEventRows[event].description);
        if (!shown) {
            // A hidden row gives its line to the next one.
            for (ObjectClass* control : std::initializer_list<ObjectClass*>{
                     caption, widgets.eventToggles[event], widgets.testButtons[event], description})
                control->SetIsVisible(false);
            // Undoes the ordinary step. If the row at 384 is hidden, y returns to 400 and the next
            // ordinary row lands on 384 again. This also keeps the returned y right when the last
            // rows are hidden.
            y += kSoundRowStep;
        }
    }
    return y;
}

// The card sound heading 48 pixels below the last event row, its switch and the speak-card-names
// switch under it. Speech is not offered here: that switch stays hidden.
void AddCardSoundRows(ViewportClass* page, int lastRow)
{
    SoundPageWidgets& widgets = SoundWidgets();
    // The controls are built in either case and only their visibility depends on the column, so
    // cardSoundToggle can be used below without a null check.
    const bool shown = HasCardSoundColumn();
    // With the last event row at 100, the heading stands at 52, the card sound switch at 36 and
    // the hidden speech switch at 20.
    int y = lastRow - 48;
    LabelClass* heading = AddLabel(page, 5, y, "Card Sound Preferences", 2);
    y -= kSoundRowStep;
    LabelClass* caption = AddLabel(page, 100, y, "Enable Card Sounds:");
    widgets.cardSoundToggle = AddToggle(page, kToggleX, y, Settings().isCardSound, ToggleCardSoundFunction, nullptr,
                                        "Left-click to play the sounds that the plugin gives its cards.");
    heading->SetIsVisible(shown);
    caption->SetIsVisible(shown);
    widgets.cardSoundToggle->SetIsVisible(shown);

    y -= kSoundRowStep;
    LabelClass* speak = AddLabel(page, 100, y, "Speak card names:");
    widgets.speakCardNamesToggle =
        AddToggle(page, kToggleX, y, Settings().isCardTextToSpeech, ToggleSpeakCardNamesFunction, nullptr);
    speak->SetIsVisible(false);
    widgets.speakCardNamesToggle->SetIsVisible(false);
}

}  // namespace

void ToggleSoundEnabledFunction()
{
    // A reference, so both toggles and ShowSoundControlsActive below see the flipped value. The
    // setting has two switches, one here and one in the game window, which is why FlipSoundSetting
    // with its single toggle doesn't fit.
    bool& on = Settings().isSoundEnabled;
    on = !on;
    ShowSetting(SoundWidgets().soundEnabledToggle, on);
    ShowSetting(GetWidgets().panels.soundToggle, on);
    ShowSoundControlsActive();
    SavePreferences();
    SetNeedsRedraw();
}

void ToggleChatSoundFunction()
{
    FlipSoundSetting(Settings().isChatSoundEnabled, SoundWidgets().chatSoundToggle);
}

void ToggleOutgoingSoundFunction()
{
    FlipSoundSetting(Settings().isOutgoingSoundEnabled, SoundWidgets().outgoingSoundToggle);
}

void ToggleReceiveAndPlaySoundFunction()
{
    FlipSoundSetting(Settings().isReceiveAndPlayEnabled, SoundWidgets().receiveAndPlayToggle);
}

void ToggleEventSoundEnabled(int event)
{
    // The generated callbacks pass only valid numbers, but this function is public, and an index
    // out of range would reach past both arrays.
    if (event >= 0 && event < kNumEvents)
        FlipSoundSetting(Settings().eventSounds[event], SoundWidgets().eventToggles[event]);
}

void PlayEventSoundChecked(int event)
{
    if (event >= 0 && event < kNumEvents)
        PlaySound(1, event);
}

void EnableAllEventSoundsFunction()
{
    SetAllEventSounds(true);
}

void DisableAllEventSoundsFunction()
{
    SetAllEventSounds(false);
}

void ToggleCardSoundFunction()
{
    // Written out instead of calling FlipSoundSetting, because that would also save.
    bool& on = Settings().isCardSound;
    on = !on;
    ShowSetting(SoundWidgets().cardSoundToggle, on);
    SetNeedsRedraw();
}

void ToggleSpeakCardNamesFunction()
{
    bool& on = Settings().isCardTextToSpeech;
    on = !on;
    ShowSetting(SoundWidgets().speakCardNamesToggle, on);
    SetNeedsRedraw();
}

void EnableSoundControls()
{
    SetSoundControlsActive(true);
}

void DisableSoundControls()
{
    SetSoundControlsActive(false);
}

void BuildSoundPreferencesPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    SoundPageWidgets& widgets = SoundWidgets();
    const SoundSettings& settings = Settings();
    // Positions are counted down from the page's top edge. For a height of 600 the four switches
    // stand at 557, 541, 525 and 509, the two buttons at 488 and the first event row at 471.
    const int t = page->GetHeight();

    AddLabel(page, 5, t - 28, "Sound Preferences", 3);
    widgets.soundEnabledToggle = AddSwitchRow(page, t - 43, "Enable sound", settings.isSoundEnabled,
                                              ToggleSoundEnabledFunction, "Uncheck this to disable ALL sounds.");
    const std::string folder = std::string("sounds/") + GetEditionTraits().chatSoundsSubfolder;
    widgets.chatSoundToggle =
        AddSwitchRow(page, t - 59, "Enable game chat sounds:", settings.isChatSoundEnabled, ToggleChatSoundFunction,
                     std::string("This enables sounds to play when your opponent says certain phrases. See \"") +
                         folder + "\" folder.");
    widgets.outgoingSoundToggle =
        AddSwitchRow(page, t - 75, "Play outgoing chat sounds:", settings.isOutgoingSoundEnabled,
                     ToggleOutgoingSoundFunction, "This plays chat sounds when you send chat messages.");
    widgets.receiveAndPlayToggle =
        AddSwitchRow(page, t - 91, "Get & play incoming sound files:", settings.isReceiveAndPlayEnabled,
                     ToggleReceiveAndPlaySoundFunction,
                     "Receive & play sound files sent from other players. (Max file size is 300000 bytes)");

    widgets.allOnButton = AddButton(page, 15, t - 112, -1, "All ON", EnableAllEventSoundsFunction, nullptr,
                                    HelpText("Left-click to turn all of the sounds below ON."));
    // Placed from the right edge of "All ON", so that button must be built first; the label after
    // it depends on this one in the same way.
    widgets.allOffButton = AddButton(page, widgets.allOnButton->GetRight() + 20, t - 112, -1, "All OFF",
                                     DisableAllEventSoundsFunction, nullptr,
                                     HelpText("Left-click to turn all of the sounds below OFF."));
    AddLabel(page, widgets.allOffButton->GetRight() + 10, t - 112,
             "These buttons toggle all of the sounds below ON or OFF.");

    const int lastRow = AddEventRows(page, t - 129);
    if (GetEditionTraits().hasCardSounds)
        AddCardSoundRows(page, lastRow);
    // Must come last: it sets the active state on the stored controls, which have to exist by
    // then.
    ShowSoundControlsActive();
}

void RefreshSoundPage()
{
    // Brings the toggles back in line with settings that changed elsewhere. It neither moves nor
    // hides rows, since visibility is decided while the page is built.
    SoundPageWidgets& widgets = SoundWidgets();
    const SoundSettings& settings = Settings();
    ShowSetting(widgets.chatSoundToggle, settings.isChatSoundEnabled);
    ShowSetting(widgets.outgoingSoundToggle, settings.isOutgoingSoundEnabled);
    ShowSetting(widgets.receiveAndPlayToggle, settings.isReceiveAndPlayEnabled);
    for (int i = 0; i < kNumEvents; ++i)
        ShowSetting(widgets.eventToggles[i], settings.eventSounds[i]);
    ShowSetting(widgets.soundEnabledToggle, settings.isSoundEnabled);
    ShowSoundControlsActive();
    // The card sound toggle is shown only with this column, so it is left alone otherwise.
    if (HasCardSoundColumn())
        ShowSetting(widgets.cardSoundToggle, settings.isCardSound);
}
