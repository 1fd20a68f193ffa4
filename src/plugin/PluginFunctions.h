// The plug-in's card and general functions, the transfer slots whose moves general functions run,
// and the note and counters that card functions place. What a kind runs is table play's
// (table/PluginFunctionActions.h); the plug-in keeps the kind each function was bound as.
#pragma once

#include "core/ZoneOwners.h"

#include <array>
#include <string>

// What a general function runs besides the general function kinds 1..21.
enum GeneralFunctionRun : int {
    kRunTransfer = 22,       // the move of the function's transfer slot
    kRunToggleMarking = 23,  // the two built-in marking functions
    kRunClearMarkings = 24,
};

// Owner codes of a transfer slot's source and destination; a seat is 0..9.
enum TransferOwner : int {
    kTransferPerformer = -1,  // the player who runs the function
    kTransferTable = -2,      // the table, as a destination only
    kTransferShared = kSharedOwner,
};

class PluginFunctions
{
public:
    static constexpr int kMaxFunctions = 20;
    static constexpr int kMaxTransfers = 10;
    static constexpr int kNumCounterColours = 10;

    // No function and no kind slot held; every counter's number at 0, 0.5 in 000000 (colour 0
    // without a colour).
    PluginFunctions();

    // What the functions run is kept as the kind they were bound as (and a general function's
    // transfer slot); table play finds the actions of a kind.
    // Binds general function i to kind 1..21; any other kind binds nothing.
    void BindGeneralFunctionKind(int i, int kind);
    // Binds general function i to the move of transfer slot t.
    void BindGeneralFunctionTransfer(int i, int t);
    // Binds card function i to kind (and gives it the kind slot of kind, when it has one).
    void BindCardFunctionKind(int i, int kind);
    // Bind function i from a keyword-form line: keyword and its arguments. True when refused.
    bool BindGeneralFunctionKeyword(const std::string& keyword, const std::string& arguments, int i);
    bool BindCardFunctionKeyword(const std::string& keyword, const std::string& arguments, int i);
    // Appends "Toggle Marking" and clearLabel as the two built-in general functions.
    void AppendBuiltInGeneralFunctions(const char* clearLabel);
    // True when a card function of a quarter-turn kind (MAKERIGHT90/180/270DEGREES) exists.
    bool HasQuarterTurnFunctions() const;
    // Index of the card function that holds the kind slot of kind; -1 when none or no slot.
    int GetCardFunctionKindSlot(int kind) const;

    // ---- Lookups: -1 when nothing matches ----
    int FindCardFunctionByKind(int kind) const;
    int FindGeneralFunctionByKind(int kind) const;

    // ---- Accessors: getters give "" / 0 / -1 beyond a table, setters ignore such an index ----

    // Card functions 0..19.
    int GetNumCardFunctions() const { return mNumCardFunctions; }
    void SetNumCardFunctions(int count) { mNumCardFunctions = count; }
    const char* GetCardFunctionLabel(int i) const;
    void SetCardFunctionLabel(int i, const char* label);
    bool IsCardFunctionButton(int i) const;
    void SetCardFunctionButton(int i, bool on);
    // The kind card function i was bound as; 0 beyond the table or unbound.
    int GetCardFunctionBoundKind(int i) const;
    int GetCardFunctionKind(int i) const;
    void SetCardFunctionKind(int i, int kind);

    // General functions 0..19.
    int GetNumGeneralFunctions() const { return mNumGeneralFunctions; }
    void SetNumGeneralFunctions(int count) { mNumGeneralFunctions = count; }
    const char* GetGeneralFunctionLabel(int i) const;
    void SetGeneralFunctionLabel(int i, const char* label);
    bool IsGeneralFunctionButton(int i) const;
    void SetGeneralFunctionButton(int i, bool on);
    // What general function i was bound to: a general function kind 1..21 or a GeneralFunctionRun;
    // 0 beyond the table or unbound. Its transfer slot; -1 unless it runs a transfer.
    int GetGeneralFunctionBoundKind(int i) const;
    int GetGeneralFunctionTransferSlot(int i) const;
    int GetGeneralFunctionKind(int i) const;
    void SetGeneralFunctionKind(int i, int kind);
    bool HasDrawCardFunction() const { return mHasDrawCardFunction; }

    // Transfer slots 0..9: owners (TransferOwner or a seat 0..9), zones and positions ('T', 'B',
    // 'R', 'U', 'D'); -1 beyond the table.
    int GetTransferSourceOwner(int t) const;
    void SetTransferSourceOwner(int t, int owner);
    int GetTransferSourceZone(int t) const;
    void SetTransferSourceZone(int t, int zone);
    int GetTransferSourcePosition(int t) const;
    void SetTransferSourcePosition(int t, char position);
    int GetTransferDestinationOwner(int t) const;
    void SetTransferDestinationOwner(int t, int owner);
    int GetTransferDestinationZone(int t) const;
    void SetTransferDestinationZone(int t, int zone);
    int GetTransferDestinationPosition(int t) const;
    void SetTransferDestinationPosition(int t, char position);

    // Counters by colour 0..9 (images 1..9).
    float GetCounterPositionX(int colour) const;
    void SetCounterPositionX(int colour, float x);
    float GetCounterPositionY(int colour) const;
    void SetCounterPositionY(int colour, float y);
    // RRGGBB of the number drawn over the counter image.
    const char* GetCounterColor(int colour) const;
    int GetCounterColorLength(int colour) const;
    void SetCounterColor(int colour, const char* color);
    int GetCounterImageSlot(int colour) const;
    void SetCounterImageSlot(int colour, int slot);
    float GetNotePositionX() const { return mNotePosition[0]; }
    float GetNotePositionY() const { return mNotePosition[1]; }
    void SetNotePosition(float x, float y);

protected:
    ~PluginFunctions() = default;

    // Where a counter colour's number sits on its image, the number's colour and the image.
    struct Counter
    {
        float x = 0;
        float y = 0;
        std::string color;
        int imageSlot = -1;
    };
    struct Transfer
    {
        int sourceOwner = 0;
        int sourceZone = 0;
        char sourcePosition = 0;
        int destinationOwner = 0;
        int destinationZone = 0;
        char destinationPosition = 0;
    };
    // A card or a general function; kind is the tagged form's kind, which the key bindings find
    // it by; boundKind and transferSlot say what it runs.
    struct Function
    {
        std::string label;
        bool button = false;
        int kind = 0;
        int boundKind = 0;
        int transferSlot = -1;
    };

    // Stores the two position numbers of a card function of kind: the note's for EDITNOTE, its
    // counter's for an add-counter kind; nothing for the other kinds.
    void PlaceCardFunction(int kind, float x, float y);

    float mNotePosition[2] = {0, 0};
    std::array<Counter, kNumCounterColours> mCounters;
    std::array<Transfer, kMaxTransfers> mTransfers;
    std::array<int, 30> mKindSlots{};
    bool mHasDrawCardFunction = false;
    int mNumCardFunctions = 0;
    std::array<Function, kMaxFunctions> mCardFunctions;
    int mNumGeneralFunctions = 0;
    std::array<Function, kMaxFunctions> mGeneralFunctions;
};

// The card function kinds that carry two position numbers: EDITNOTE places the note, and the
// add-counter kinds place the counter of colour 1..9 that they add.
// Counter colour 1..9 of an add-counter kind; 0 for every other kind.
int GetAddCounterColour(int kind);
bool HasCardFunctionPosition(int kind);

// Card function kind (1..37) of a keyword-form card function keyword, compared exactly; 0 for
// any other keyword.
int GetCardFunctionKindOfKeyword(const std::string& keyword);
// General function kind (1..21) of a keyword-form general function keyword other than a transfer,
// compared exactly; 0 for any other keyword.
int GetGeneralFunctionKindOfKeyword(const std::string& keyword);
