// What sets the two programs apart as plain values: their names, the message identifier base, the
// texts, sizes and fonts that differ, and which controls exist. One table per program; the edition
// that each program's main fixes (core/Edition.h) picks it, and code reads it through
// GetEditionTraits(). Behaviour that only the legacy program has is no value here.
#pragma once

#include "core/CardChanges.h"
#include "core/Edition.h"

#include <cstddef>

inline constexpr int kNumCannedMessageDefaults = 20;

struct EditionTraits
{
    Edition edition;

    // ---- The program and the wire ----
    const char* programName;
    int firstMessageId;
    // The last game message kind, and how much higher than their own numbers the game kinds and
    // the proxied client data travel on the wire.
    int lastGameKind;
    int gameKindWireOffset;
    int proxyKindWireOffset;
    // A fixed version text, or null for the build date.
    const char* versionText;
    // The last card-change code it sends and takes.
    int lastCardChange;
    // Whether the new-game and game-info messages carry the seats.
    bool sendsSeats;
    // Whether a zone move carries each card's turned-over flag.
    bool sendsZoneCardFaces;
    // Whether a spawn notice may name the card by its number in place of a line.
    bool sendsSpawnCardIndex;
    // Whether a player entry carries its hidden and spectator marks.
    bool sendsPlayerMarks;

    // ---- Which controls exist ----
    bool showsHelpTexts;
    bool hasSharedZones;
    bool hasBots;
    bool hasScaleTool;
    bool hasSoundShare;
    bool hasKeyBindings;
    // Browsers of card pools, screenshots and sounds.
    bool hasMediaBrowsers;
    // The deck list's load row: loads to you, as the communal deck and a filters switch, or else
    // loads to you, to a zone and to a shared zone.
    bool hasCommunalDeckLoad;
    bool hasDeckUrlLoad;
    // The message box that alerts and asks in the main window.
    bool hasMessageBox;
    // A plug-in's start position, dealt when a game begins.
    bool hasStartPosition;
    // Sounds named per card in the plug-in's card list.
    bool hasCardSounds;
    // Cards drawn standing up on a tilted table, and the switch for it.
    bool hasStandingCards;
    // Arrows on cards: the arrow tool and the card menu's entry.
    bool hasCardArrows;
    // The main bar's button that hides the right area.
    bool hasRightAreaToggle;
    // The stats area's text-to-speech switch.
    bool hasSpeechSwitch;
    // The library's "Library Filters OFF" button beside the card pool's.
    bool hasLibraryFiltersButton;
    // Spectators of lobby games, and the game list's column for them.
    bool hasSpectators;
    // Cards lifted to hover over the table.
    bool hasHoveringCards;
    // Marks on the table drawn as the interface's images where it uses them, not only as arrows.
    bool hasMarkImages;
    // A canned message may begin with a label between two '!', which is not sent.
    bool hasCannedMessageLabels;
    // The file browser knows JPEG images only, and no sound files.
    bool browsesJpegOnly;
    // Cards whose controller is hidden: not drawn for the others and not named in the log.
    bool hasHiddenControllers;
    // Every developer key, not only the proxy relay, zone list and host keys.
    bool hasEveryDeveloperKey;
    // The file browser's open-folder, gallery, send-to-zone and listen buttons.
    bool hasFileBrowserActions;
    // The profile page's account password field beside the name.
    bool hasProfilePassword;
    // The profile page's "Other player info:" heading.
    bool hasProfileInfoHeading;
    // The profile page's avatar row: one caption with the browse button in its gap, and a field to
    // type the avatar's file name with its load button.
    bool typesAvatarName;
    // The skin editor's "RGB" heading over its colour number fields.
    bool hasSkinRgbHeading;

    // ---- Texts ----
    const char* imageFileKind;
    const char* soundFileKind;
    // Where the chat sounds lie below a sounds folder: "" or a subfolder ending in '/'.
    const char* chatSoundsSubfolder;
    // printf format of the game log's line when a player's plug-in differs: his name, then yours.
    const char* pluginVersionWarning;
    const char* bannedNotice;
    const char* saveServerLogCaption;
    const char* filtersOffCaption;
    const char* quickSearchCaption;
    const char* cardPoolCaption;
    const char* undefinedLogCommandText;
    const char* serverListFailedText;
    const char* randomSyntaxError;
    // Ends the plug-in log's line that a newer file is found by an update.
    const char* preparingDownloadText;
    const char* badConnectionText;
    const char* alreadyRevealingText;
    // The server log's line when a lobby game closes, before the game's name, or null for none.
    const char* gameClosedServerLine;
    // printf format of the lobby log's line when an unregistered name logs in, or null for none.
    const char* unregisteredLoginLine;
    // The server log's line when a plug-in to load is missing, or null for none.
    const char* pluginNotFoundServerLine;
    const char* const* cannedMessageDefaults;  // kNumCannedMessageDefaults of them
    // Captions of the preference pages and the file browser.
    const char* chatTabCaption;
    const char* chatPageHeading;
    const char* saveCannedMessagesCaption;
    const char* browseSkinCaption;
    const char* browseAvatarCaption;
    const char* loadAvatarUrlCaption;
    const char* profileNoteCaption;
    const char* deleteFileCaption;
    // The sound page's heading over the card sounds.
    const char* cardSoundsHeading;
    // Put before the library's card buttons' captions ("+1", "-ALL").
    const char* libraryCardButtonPrefix;

    // ---- Sizes and numbers ----
    int fileBrowserWidth;
    float maxTableAngle;  // degrees
    float markCrossSize;  // table units
    int deckZoneLimit;
    int gameZoneLimit;
    // Lines of a lobby game entry's text form.
    int lobbyGameTextLines;
    // The blanks after "of owner's" in the reveal window's send-to label.
    int sendToOwnerGap;
    // The table's snapping grid, or 0 for the plug-in's.
    float tableGrid;
    // Most characters a widget's text keeps, or 0 for no limit.
    size_t textLimit;
    // Widths of the profile's name field and the skin editor's hex colour field.
    int playerNameFieldWidth;
    int skinHexFieldWidth;
    // Lines of a player entry's text form.
    int playerTextLines;
    // The highest HTTP status that counts as a downloaded file (from 200).
    long lastDownloadOkStatus;
    // A reset card's size on the table (table units) and in pixels, until drawing sizes it.
    float newCardTableSize;
    int newCardPixelWidth;
    int newCardPixelHeight;
    // Where a zone card's name label starts, as fractions of the card from its left and bottom
    // edges, or negative for one pixel in from the left and a line down from the top.
    float cardNameLabelX;
    float cardNameLabelY;
    // Size in pixels of cards carried over the zone viewers, or 0 for the first viewer's cards'.
    int carriedZoneCardWidth;
    int carriedZoneCardHeight;

    // ---- Fonts ----
    // Font kind of the "N" and "controlled" labels on cards, or -1 for the card text's.
    int cardLabelFont;
    // Font kind and line height of logs and spreadsheets, or -1 and 0 for the user's font setting.
    int listFont;
    int listLineHeight;
};

extern const char* const kLaterCannedMessages[kNumCannedMessageDefaults];
extern const char* const kLegacyCannedMessages[kNumCannedMessageDefaults];

inline constexpr EditionTraits kLaterEditionTraits{
    .edition = Edition::kLater,
    .programName = "tavvikard",
    .firstMessageId = 130,
    .lastGameKind = 66,
    .gameKindWireOffset = 0,
    .proxyKindWireOffset = 0,
    .versionText = nullptr,
    .lastCardChange = kLastCardChange,
    .sendsSeats = true,
    .sendsZoneCardFaces = true,
    .sendsSpawnCardIndex = true,
    .sendsPlayerMarks = true,
    .showsHelpTexts = true,
    .hasSharedZones = true,
    .hasBots = true,
    .hasScaleTool = true,
    .hasSoundShare = true,
    .hasKeyBindings = true,
    .hasMediaBrowsers = true,
    .hasCommunalDeckLoad = false,
    .hasDeckUrlLoad = true,
    .hasMessageBox = true,
    .hasStartPosition = true,
    .hasCardSounds = true,
    .hasStandingCards = true,
    .hasCardArrows = true,
    .hasRightAreaToggle = true,
    .hasSpeechSwitch = true,
    .hasLibraryFiltersButton = false,
    .hasSpectators = true,
    .hasHoveringCards = true,
    .hasMarkImages = true,
    .hasCannedMessageLabels = true,
    .browsesJpegOnly = false,
    .hasHiddenControllers = true,
    .hasEveryDeveloperKey = true,
    .hasFileBrowserActions = true,
    .hasProfilePassword = false,
    .hasProfileInfoHeading = true,
    .typesAvatarName = false,
    .hasSkinRgbHeading = true,
    .imageFileKind = "Image",
    .soundFileKind = "Sound",
    .chatSoundsSubfolder = "",
    .pluginVersionWarning = "WARNING: %s's plugin is not the same version as %s's. This could cause errors, like "
                            "seeing the wrong cards.",
    .bannedNotice = "You are banned from this server.",
    .saveServerLogCaption = "Save log to file",
    .filtersOffCaption = "Turn filters off",
    .quickSearchCaption = "Quick Search:",
    .cardPoolCaption = "Card Pool and Packs...",
    .undefinedLogCommandText = "Error: Log function undefined.",
    .serverListFailedText =
        "There was an error retrieving a server list from the server. Attempting to use local list...",
    .randomSyntaxError = "Error: Syntax should be \"/random L,U N\", where L=lower, U=upper, N=quantity to generate (N "
                         "is optional).",
    .preparingDownloadText = ". Preparing to download....",
    .badConnectionText = "Bad connection attempt. Is your Tavvikard updated? Is the server down?",
    .alreadyRevealingText = "You are already revealing cards. Put away the currently revealed cards first.",
    .gameClosedServerLine = nullptr,
    .unregisteredLoginLine = nullptr,
    .pluginNotFoundServerLine = "Plugin not found.",
    .cannedMessageDefaults = kLaterCannedMessages,
    .chatTabCaption = "Chat & Macros",
    .chatPageHeading = "Chat & Macros Preferences",
    .saveCannedMessagesCaption = "Save canned messages",
    .browseSkinCaption = "Browse an existing skin to load it...",
    .browseAvatarCaption = "Browse and select a player avatar...",
    .loadAvatarUrlCaption = "Load avatar from URL",
    .profileNoteCaption = "Public note:",
    .deleteFileCaption = "Delete selected item",
    .cardSoundsHeading = "Card Functions======",
    .libraryCardButtonPrefix = "",
    .fileBrowserWidth = 620,
    .maxTableAngle = 80.0f,
    .markCrossSize = 0.02f,
    .deckZoneLimit = 30,
    .gameZoneLimit = 30,
    .lobbyGameTextLines = 15,
    .sendToOwnerGap = 24,
    .tableGrid = 0.0f,
    .textLimit = 0,
    .playerNameFieldWidth = 210,
    .skinHexFieldWidth = 51,
    .playerTextLines = 13,
    .lastDownloadOkStatus = 299,
    .newCardTableSize = 0.5f,
    .newCardPixelWidth = 205,
    .newCardPixelHeight = 285,
    .cardNameLabelX = -1.0f,
    .cardNameLabelY = -1.0f,
    .carriedZoneCardWidth = 0,
    .carriedZoneCardHeight = 0,
    .cardLabelFont = -1,
    .listFont = -1,
    .listLineHeight = 0,
};

// The legacy program: a fixed release without help texts, shared zones, bots, the scale tool,
// SoundShare or key bindings.
inline constexpr EditionTraits kLegacyEditionTraits{
    .edition = Edition::kLegacy,
    .programName = "tavvikard-2011",
    .firstMessageId = 133,
    .lastGameKind = 59,
    .gameKindWireOffset = 2,
    .proxyKindWireOffset = 3,
    .versionText = "01-28-11",
    .lastCardChange = kChangeClear,
    .sendsSeats = false,
    .sendsZoneCardFaces = false,
    .sendsSpawnCardIndex = false,
    .sendsPlayerMarks = false,
    .showsHelpTexts = false,
    .hasSharedZones = false,
    .hasBots = false,
    .hasScaleTool = false,
    .hasSoundShare = false,
    .hasKeyBindings = false,
    .hasMediaBrowsers = false,
    .hasCommunalDeckLoad = true,
    .hasDeckUrlLoad = false,
    .hasMessageBox = false,
    .hasStartPosition = false,
    .hasCardSounds = false,
    .hasStandingCards = false,
    .hasCardArrows = false,
    .hasRightAreaToggle = false,
    .hasSpeechSwitch = false,
    .hasLibraryFiltersButton = true,
    .hasSpectators = false,
    .hasHoveringCards = false,
    .hasMarkImages = false,
    .hasCannedMessageLabels = false,
    .browsesJpegOnly = true,
    .hasHiddenControllers = false,
    .hasEveryDeveloperKey = false,
    .hasFileBrowserActions = false,
    .hasProfilePassword = true,
    .hasProfileInfoHeading = false,
    .typesAvatarName = true,
    .hasSkinRgbHeading = false,
    .imageFileKind = "JPG Image",
    .soundFileKind = "???",
    .chatSoundsSubfolder = "chat/",
    .pluginVersionWarning = "WARNING: %s's plugin is not the same version as %s's. This could cause errors.",
    .bannedNotice = "We are banned from this server.",
    .saveServerLogCaption = "Dump log to file",
    .filtersOffCaption = "All Filters OFF",
    .quickSearchCaption = "Search:",
    .cardPoolCaption = "Open Packs",
    .undefinedLogCommandText = "Log function undefined.",
    .serverListFailedText =
        "There was an error retrieving a server list from the server.  Attempting to use local list...",
    .randomSyntaxError = "Error: Syntax should be \"/random A,B C\", where A=lower, B=higher, C=quantity to generate (C "
                         "is optional).",
    .preparingDownloadText = ". Prepairing to download....",
    .badConnectionText = "Bad connection attempt.  Terminating.",
    .alreadyRevealingText = "You are already revealing cards.",
    .gameClosedServerLine = "The following game has closed: ",
    .unregisteredLoginLine = "UNregistered user attempting to connect: %s.",
    .pluginNotFoundServerLine = nullptr,
    .cannedMessageDefaults = kLegacyCannedMessages,
    .chatTabCaption = "Chat",
    .chatPageHeading = "Chat Preferences",
    .saveCannedMessagesCaption = "Save Canned Messages",
    .browseSkinCaption = "Browse...",
    .browseAvatarCaption = "Browse...",
    .loadAvatarUrlCaption = "Load Avatar from URL",
    .profileNoteCaption = "Info:",
    .deleteFileCaption = "Delete Selected Item",
    .cardSoundsHeading = "Card Sounds========",
    .libraryCardButtonPrefix = "Selected ",
    .fileBrowserWidth = 602,
    .maxTableAngle = 60.0f,
    .markCrossSize = 0.05f,
    .deckZoneLimit = 5,
    .gameZoneLimit = 15,
    .lobbyGameTextLines = 13,
    .sendToOwnerGap = 25,
    .tableGrid = 0.028f,
    // Its text arrays hold 500 characters with the terminator.
    .textLimit = 499,
    .playerNameFieldWidth = 250,
    // As wide as the other colour fields.
    .skinHexFieldWidth = 46,
    // Without the hidden and spectator lines.
    .playerTextLines = 11,
    .lastDownloadOkStatus = 200,
    .newCardTableSize = 0.0f,
    .newCardPixelWidth = 0,
    .newCardPixelHeight = 0,
    .cardNameLabelX = 0.05f,
    .cardNameLabelY = 0.9f,
    .carriedZoneCardWidth = 52,
    .carriedZoneCardHeight = 74,
    // Font kind 10 is no font: its card labels never show.
    .cardLabelFont = 10,
    .listFont = 1,
    .listLineHeight = 12,
};

// The table of edition.
constexpr const EditionTraits& EditionTraitsOf(Edition edition)
{
    return edition == Edition::kLegacy ? kLegacyEditionTraits : kLaterEditionTraits;
}

// The running program's table.
const EditionTraits& GetEditionTraits();
