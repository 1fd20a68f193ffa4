// The plug-in's phases of a turn, with their images, and its global and player statistics with
// their initial values.
#pragma once

#include <array>
#include <string>

class PluginPhasesAndStats
{
public:
    static constexpr int kMaxGlobalStats = 10;
    static constexpr int kMaxPlayerStats = 10;
    static constexpr int kMaxPhases = 20;

    bool IsValidPhaseIndex(int i) const { return i >= 0 && i < mNumPhases; }
    bool IsValidPlayerStatIndex(int i) const { return i >= 0 && i < mNumPlayerStats; }

    // ---- Accessors: getters give "" / 0 / -1 beyond a table, setters ignore such an index ----

    // Global statistics 0..9.
    int GetNumGlobalStats() const { return mNumGlobalStats; }
    void SetNumGlobalStats(int count) { mNumGlobalStats = count; }
    const char* GetGlobalStatName(int i) const;
    void SetGlobalStatName(int i, const char* name);
    int GetGlobalStatInitialValue(int i) const;
    void SetGlobalStatInitialValue(int i, int value);
    // Player statistics 0..9.
    int GetNumPlayerStats() const { return mNumPlayerStats; }
    void SetNumPlayerStats(int count) { mNumPlayerStats = count; }
    const char* GetPlayerStatName(int i) const;
    void SetPlayerStatName(int i, const char* name);
    // -1 beyond the table.
    int GetPlayerStatInitialValue(int i) const;
    void SetPlayerStatInitialValue(int i, int value);

    // Phases 0..19.
    int GetNumPhases() const { return mNumPhases; }
    void SetNumPhases(int count) { mNumPhases = count; }
    const char* GetPhaseName(int i) const;
    void SetPhaseName(int i, const char* name);
    // The phase's image in the state's general image table; -1 none (and beyond the table).
    int GetPhaseImageSlot(int phase) const;
    void SetPhaseImageSlot(int phase, int slot);

protected:
    ~PluginPhasesAndStats() = default;

    struct Stat
    {
        std::string name;
        int initialValue = 0;
    };
    struct Phase
    {
        std::string name;
        int imageSlot = -1;
    };

    int mNumGlobalStats = 0;
    std::array<Stat, kMaxGlobalStats> mGlobalStats;
    int mNumPlayerStats = 0;
    std::array<Stat, kMaxPlayerStats> mPlayerStats;
    int mNumPhases = 0;
    std::array<Phase, kMaxPhases> mPhases;
};
