// The plug-in's zones: the deck zones a deck is made of and loads from, each seat's game zones and
// the shared zones, with their look-ups by name and the layout of the game zone labels.
#pragma once

#include <array>
#include <string>

class PluginZones
{
public:
    static constexpr int kMaxDeckZones = 30;
    static constexpr int kMaxGameZones = 30;
    static constexpr int kMaxSharedZones = 40;

    // The deck zone tables as the definitions are reset, with no deck zone counted.
    PluginZones();

    // ---- Lookups: -1 when nothing matches ----
    int FindDeckZone(const char* name) const;
    int GetGameZoneIndex(const char* name) const;
    int FindGameZone(const char* name) const { return GetGameZoneIndex(name); }
    int GetSharedZoneIndex(const char* name) const;
    int FindSharedZone(const char* name) const { return GetSharedZoneIndex(name); }
    int CountDeckZonesLoadingToSharedZones() const;

    bool IsValidDeckZoneIndex(int i) const { return i >= 0 && i < mNumDeckZones; }
    bool IsValidGameZoneIndex(int i) const { return i >= 0 && i < mNumGameZones; }
    bool IsValidSharedZoneIndex(int i) const { return i >= 0 && i < mNumSharedZones; }

    // ---- Accessors: getters give "" / 0 / -1 beyond a table, setters ignore such an index ----

    // Deck zones 0..29.
    int GetNumDeckZones() const { return mNumDeckZones; }
    void SetNumDeckZones(int count) { mNumDeckZones = count; }
    void IncrementNumDeckZones() { ++mNumDeckZones; }
    const char* GetDeckZoneName(int i) const;
    void SetDeckZoneName(int i, const char* name);
    bool GetDeckZoneFlagA(int i) const;
    void SetDeckZoneFlagA(int i, bool on);
    bool GetDeckZoneFlagB(int i) const;
    void SetDeckZoneFlagB(int i, bool on);
    bool IsDeckZoneShuffledOnLoad(int i) const;
    void SetDeckZoneShuffledOnLoad(int i, bool on);
    // The zone that receives deck zone i: its index and whether it is a shared zone (0, false
    // beyond the table).
    void GetDeckZoneLoadTarget(int i, int& zone, bool& isShared) const;
    void SetDeckZoneLoadTarget(int i, int zone, bool isShared);
    void SetDeckZoneGameZoneTarget(int i, int zone) { SetDeckZoneLoadTarget(i, zone, false); }

    // Game zones 0..29.
    int GetNumGameZones() const { return mNumGameZones; }
    void SetNumGameZones(int count) { mNumGameZones = count; }
    void IncrementNumGameZones() { ++mNumGameZones; }
    const char* GetGameZoneName(int i) const;
    int GetGameZoneNameLength(int i) const;
    void SetGameZoneName(int i, const char* name);
    bool IsGameZoneVisibleToOwner(int i) const;
    void SetGameZoneVisibleToOwner(int i, bool on);
    bool IsGameZoneVisibleToOthers(int i) const;
    void SetGameZoneVisibleToOthers(int i, bool on);
    const char* GetShortGameZoneLabel(int i) const;
    void SetShortGameZoneLabel(int i, const char* label);
    int GetGameZoneLabelWidth(int i) const;

    // Shared zones 0..39.
    int GetNumSharedZones() const { return mNumSharedZones; }
    void SetNumSharedZones(int count) { mNumSharedZones = count; }
    void IncrementNumSharedZones() { ++mNumSharedZones; }
    const char* GetSharedZoneName(int i) const;
    void SetSharedZoneName(int i, const char* name);
    bool IsSharedZoneVisible(int i) const;
    void SetSharedZoneVisible(int i, bool on);

    // ---- Game zone label layout ----
    // Shortens and arranges the game zone labels of a seat panel: rows and zones per row.
    void LayoutGameZoneLabels(int& rows, int& perRow);
    int FitGameZoneLabelLength(int rows, int width) const;
    int MeasureGameZoneLabels(int length, int first, int end) const;

protected:
    ~PluginZones() = default;

    // flagA and flagB are the keyword forms' visibility flags, which the game zone made for the
    // deck zone takes over; target is the receiving zone (a shared one when targetIsShared).
    struct DeckZone
    {
        std::string name;
        bool flagA = false;
        bool flagB = false;
        bool shuffled = false;
        int target = 0;
        bool targetIsShared = false;
    };
    // shortLabel and labelWidth are the seat panel's label, set by LayoutGameZoneLabels.
    struct GameZone
    {
        std::string name;
        bool visibleToOwner = false;
        bool visibleToOthers = false;
        std::string shortLabel;
        int labelWidth = 0;
    };
    struct SharedZone
    {
        std::string name;
        bool visible = false;
    };

    // Every deck zone loads nowhere and is not shuffled, but the first: game zone 1, shuffled.
    void ResetDeckZoneLoadTargets();
    // Deck zone 0 becomes "Deck" with both flags off; its load target stays.
    void UseDefaultDeckZone();

    int mNumDeckZones = 0;
    std::array<DeckZone, kMaxDeckZones> mDeckZones;
    int mNumGameZones = 0;
    std::array<GameZone, kMaxGameZones> mGameZones;
    int mNumSharedZones = 0;
    std::array<SharedZone, kMaxSharedZones> mSharedZones;
};
