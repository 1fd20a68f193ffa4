// The callbacks of the preferences' Sound page; the game window's "Sound:" switch shares the first.
// Every switch shows its setting after the change; all but the card sound switches save at once.
#pragma once

// Sound on or off (SOUNDENABLED): the page's and the game window's "Sound:" switches show it, and
// the page's event controls become active or inactive with it; saves.
void ToggleSoundEnabledFunction();
// The chat sounds (SOUNDCHATENABLED), the sounds of the player's own chat (SOUNDOUTGOINGENABLED) and
// playing sound files other players send (SOUNDRECEIVEANDPLAYENABLED); each saves.
void ToggleChatSoundFunction();
void ToggleOutgoingSoundFunction();
void ToggleReceiveAndPlaySoundFunction();
// Flips the switch of event sound event (0 to 22; nothing for another number); saves.
void ToggleEventSoundEnabled(int event);
// The "Test" buttons: plays event sound event (0 to 22) whatever its own switch says; only sound as
// a whole can silence it. Nothing for another number.
void PlayEventSoundChecked(int event);
// "All ON" and "All OFF": every event sound's switch on, or off; saves.
void EnableAllEventSoundsFunction();
void DisableAllEventSoundsFunction();
// CARDSOUND and CARDTEXTTOSPEECH; written with the next save made by anything else.
void ToggleCardSoundFunction();
void ToggleSpeakCardNamesFunction();
// Make the chat sounds switch, "All ON", "All OFF" and every event row's switch and "Test" button
// active, or inactive; the outgoing and incoming switches stay as they are.
void EnableSoundControls();
void DisableSoundControls();
