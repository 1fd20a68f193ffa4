// The game plug-in: its zones, phases, statistics and card data. So far only what the network
// layer asks of it; a plug-in with no definitions read has no zones and no statistics.
#pragma once

#include "core/Record.h"
#include "ui/ImageRecord.h"

#include <string>

class PluginClass : public RecordClass
{
public:
    PluginClass() = default;

    // Number of per-player game zones (0 to 30).
    int GetNumGameZones() const { return mNumGameZones; }
    // True when 0 <= zone < GetNumGameZones().
    bool IsValidGameZoneIndex(int zone) const;
    // Number of player statistics (0 to 10).
    int GetNumPlayerStats() const { return mNumPlayerStats; }
    void SetNumPlayerStats(int count) { mNumPlayerStats = count; }
    // Start value of player statistic stat (0 to 9); -1 beyond.
    int GetPlayerStatInitialValue(int stat) const;
    void SetPlayerStatInitialValue(int stat, int value);

    // ---- Phases (0 to 19) ----
    int GetNumPhases() const { return mNumPhases; }
    void SetNumPhases(int count) { mNumPhases = count; }
    // True when 0 <= phase < GetNumPhases().
    bool IsValidPhaseIndex(int phase) const;
    // The phase's image in the state's general image table; -1 none (and beyond the table).
    int GetPhaseImageSlot(int phase) const;
    void SetPhaseImageSlot(int phase, int slot);

    // ---- General and card functions (0 to 19): their kinds ----
    int GetNumGeneralFunctions() const { return mNumGeneralFunctions; }
    void SetNumGeneralFunctions(int count) { mNumGeneralFunctions = count; }
    int GetGeneralFunctionKind(int index) const;
    void SetGeneralFunctionKind(int index, int kind);
    // Index of the first general function of that kind; -1 none.
    int FindGeneralFunctionByKind(int kind) const;
    int GetNumCardFunctions() const { return mNumCardFunctions; }
    void SetNumCardFunctions(int count) { mNumCardFunctions = count; }
    int GetCardFunctionKind(int index) const;
    void SetCardFunctionKind(int index, int kind);
    // Index of the first card function of that kind; -1 none.
    int FindCardFunctionByKind(int kind) const;

    // ---- Recent token names (0 to 9) ----
    int GetNumRecentTokens() const { return mNumRecentTokens; }
    void SetNumRecentTokens(int count) { mNumRecentTokens = count; }
    // "" beyond the table.
    const char* GetRecentToken(int index) const;
    void SetRecentToken(int index, const char* name);

    // ---- Loading and start-up ----

    // Resets the plug-in and takes name as its folder name under plugins/. The plug-in's files
    // are not read yet.
    void Load(const char* name);
    // Clears the zones, phases, statistics and functions: the definitions of no plug-in.
    void ResetDefinitions();
    // The checksum peers compare: the byte sum of the definition file plus the number of cards;
    // 0 while nothing is read.
    int ComputeChecksum() const;
    int GetChecksum() const { return mChecksum; }
    void SetChecksum(int checksum) { mChecksum = checksum; }
    // The lastupdateYYMMDD text of the plug-in's version file; "" when none.
    const char* GetLastUpdate() const { return mLastUpdate.c_str(); }
    // Runs the plug-in's StartUpLogCommands.txt through the log commands; none are read yet.
    void RunStartUpLogCommands();
    // Loads one queued card image per call; nothing is queued yet.
    void PumpImageLoadQueue();

    // ---- Card images ----

    // The card and interface images of the plug-in.
    ImageRecordClass& GetCardImages() { return mCardImages; }
    // Slot of the card back in GetCardImages(); -1 when there is none.
    int GetCardBackImageSlot() const { return mCardBackImageSlot; }

    // ---- Recent SoundShare sounds (0 to 29) ----

    static constexpr int kMaxRecentSounds = 30;
    // Puts path first: an entry already present moves to the front; otherwise every entry moves
    // down one and the last drops out.
    void AddRecentOutgoingSound(const char* path);
    void AddRecentIncomingSound(const char* path);
    // Entry i; "" beyond the list or when not filled.
    const char* GetRecentOutgoingSound(int i) const;
    const char* GetRecentIncomingSound(int i) const;

    static constexpr int kMaxPlayerStats = 10;
    static constexpr int kMaxPhases = 20;
    static constexpr int kMaxFunctions = 20;
    static constexpr int kMaxRecentTokens = 10;

private:
    int mNumGameZones = 0;
    int mNumPlayerStats = 0;
    int mPlayerStatInitialValues[kMaxPlayerStats] = {};
    int mNumPhases = 0;
    int mPhaseImageSlots[kMaxPhases] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int mNumGeneralFunctions = 0;
    int mGeneralFunctionKinds[kMaxFunctions] = {};
    int mNumCardFunctions = 0;
    int mCardFunctionKinds[kMaxFunctions] = {};
    int mNumRecentTokens = 0;
    std::string mRecentTokens[kMaxRecentTokens];
    int mChecksum = 0;
    std::string mLastUpdate;
    ImageRecordClass mCardImages;
    int mCardBackImageSlot = -1;
    std::string mRecentOutgoingSounds[kMaxRecentSounds];
    std::string mRecentIncomingSounds[kMaxRecentSounds];
};
