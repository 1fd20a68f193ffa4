// The callbacks of the Appearance page of the preferences: switches, fonts, the playmat, the
// grid, card counters, the performance presets and the card-image limit. Each changes its
// setting, shows it on the page's control when the page is built and, where noted, saves the
// preferences.
#pragma once

#include <string>

// ---- Switches that flip a setting, show it, ask for a redraw and save ----

void ToggleTimestampsFunction();             // ISSHOWINGTIMESTAMPS
void ToggleInterfaceImagesFunction();        // ISUSINGINTERFACEIMAGES
void ToggleWindowsLockedFunction();          // ISWINDOWSLOCKED
void ToggleOpponentsCardsFaceYouFunction();  // OPPONENTSCARDSFACEYOU
void ToggleTableCardCoveringFunction();      // TABLECARDCOVERING
void ToggleCardViewStretchFunction();        // ISCARDVIEWSTRETCH
void ToggleFlippedPlaymatFunction();         // ISFLIPPEDPLAYMAT

// PHASEIMAGES: reloads the plug-in's phase images and shows the current phase's; not saved.
void TogglePhaseImagesFunction();

// ---- The six performance switches: each also selects the matching preset button ----

void ToggleTableImageFunction();            // ISUSINGTABLEIMAGE
void ToggleCursorImageFunction();           // ISUSINGCURSORIMAGE
void ToggleImagesDuringMotionFunction();    // ISUSINGNOIMAGESONMOTION
void ToggleLoadImageOnMouseOverFunction();  // ISLOADIMAGEONMOUSEOVER
void ToggleTransparencyFunction();          // ISTRANSPARENT
// ISSUPERIORTEXTURE: every texture is made again so that the new quality applies.
void ToggleSuperiorTextureFunction();

// Selects "Low" when the six performance settings are off and the image limit is 200, "High"
// when they are on and the limit is 900, else "Custom".
void RefreshPerformancePresetButtons();
// "Low" and "High" switch the six settings off or on (each through its switch) and set the
// image limit to 200 or 900; "Custom" changes nothing. Each ends selecting the matching preset.
void PerformancePresetCustomFunction();
void PerformancePresetLowFunction();
void PerformancePresetHighFunction();

// The image limit's caption: "Number of simultaneous card images loaded at once (must be between
// 50 and 1000):" followed by limit.
std::string ImageLimitCaption(int limit);
// The image-limit field's number held within 50 and 1000 (300 when it holds no number) becomes the
// plug-in's card-image limit; images beyond it are unloaded; saves.
void SetMaxSimultaneousImagesFunction();

// ---- Fonts: a listed font name sets the font and saves; any other text sets kind 1 ----

void TextFieldFontPullDownFunction();    // TEXTFIELDFONT
void SpreadSheetFontPullDownFunction();  // SPREADSHEETFONT
void CardTextFontPullDownFunction();     // CARDTEXTSIZE
// The counter font of the current counter style (CARDCOUNTERSIZE); shows the style again.
void CounterFontPullDownFunction();

// ---- Card counters ----

// Makes style (0 text only, 1 images only, 2 text over image) the counter style and shows its
// controls: the font pull-down for the text styles, the size button and field for the image
// styles, the field holding that style's image size.
void SetCounterStyle(int style);
// The size field's number, 5 to 90, becomes the image size of the current image style and is
// saved; any other number is refused with a message.
void SetCounterImageSizeFunction();

// ---- Table: quick zoom, grid, playmat ----

// The button is enabled exactly while the field holds a number; then the table's quick zoom
// becomes it divided by 100 and the table view shows. The preferences are saved either way.
void SetTableQuickZoomFunction();
// The "Set table quick zoom:" button is active exactly while its field holds a number.
void RefreshQuickZoomButton();
// ISGRIDVISIBLE; switched on, a colour in the grid colour field becomes the grid colour. Shows or
// hides the grid colour controls; saves.
void ToggleGridFunction();
// A colour (six hexadecimal digits) in the grid colour field becomes the grid colour; not saved.
void SetGridColorFunction();
// Shows or hides the "Set grid color:" button and its field.
void ShowGridColorControls(bool visible);
// The recent playmat pull-down: stores the recent list in the pull-down's order and applies the
// chosen (first) entry.
void RecentTableBackgroundPullDownFunction();
// Loads the playmat setting's image as the table background, puts it first in the pull-down and
// the recent list, saves and takes the focus from any text input.
void ApplyPlaymatImage();

// ---- The legacy program's own controls ----

// The image named in the page's table image field becomes the playmat, or, for the card picture
// list, the zone background; a name that is no image of its folder is reported in the log.
void LoadTableImageFunction();
void LoadZoneImageFunction();
// When the playmat zoom field holds a number, the playmat's zoom becomes it divided by 100; saves.
void SetPlaymatZoomFunction();
void ToggleRotatedPlaymatFunction();  // ISROTATEDPLAYMAT
void ToggleMatZoomingFunction();      // ISMATZOOMING
void ToggleCounterNumbersFunction();  // CARDCOUNTERNUMBER
// Steps the counter font and the card text font to the next of the seven fonts, the last
// leading back to the first; the button shows the font's name; saves.
void StepCounterFontFunction();
void StepCardTextFontFunction();
// TABLECARDLAYERPREF: 0 none, 1 lower cards on top, 2 lower cards on bottom; selects its button
// and saves.
void SetTableCardLayerFunction(int layer);

// "Save Preferences": saves and shows the table view.
void SavePreferencesAndShowTableFunction();
