// Settings of the plug-in's definition file: how the table, its grid and the faces and backs of
// cards are shown, the rulebook and the plug-in's own skin and backgrounds. The settings that shape
// the card database sit with it (plugin/PluginCardDatabase.h).
#pragma once

#include <string>

// Holds plain values that are read and written one at a time through inline getters and setters;
// nothing here reads a file, checks a range or tells other code of a change. Numbers and switches
// are stored exactly as given, while the text setters turn null into an empty text. The values are
// independent, so setting one leaves the others as they were. There is no reset: a value that is
// not set again carries over from whatever was stored before.
class PluginSettings
{
public:
    // The pointer leads into the stored string, so it is good until the next SetRulebookFile or
    // the end of this object; copy the text to keep it longer. The other text getters work the
    // same way.
    const char* GetRulebookFile() const { return mRulebookFile.c_str(); }
    // Null or an empty text clears the name; it does not bring back the initial "rulebook.pdf".
    void SetRulebookFile(const char* text) { mRulebookFile = text != nullptr ? text : ""; }
    const char* GetCustomSkin() const { return mCustomSkin.c_str(); }
    void SetCustomSkin(const char* text) { mCustomSkin = text != nullptr ? text : ""; }
    const char* GetCustomTableBackground() const { return mCustomTableBackground.c_str(); }
    void SetCustomTableBackground(const char* text) { mCustomTableBackground = text != nullptr ? text : ""; }
    const char* GetCustomZoneBackground() const { return mCustomZoneBackground.c_str(); }
    void SetCustomZoneBackground(const char* text) { mCustomZoneBackground = text != nullptr ? text : ""; }

    int GetBackVisibility() const { return mBackVisibility; }
    void SetBackVisibility(int value) { mBackVisibility = value; }
    bool IsStackedCardsFlat() const { return mIsStackedCardsFlat; }
    void SetStackedCardsFlat(bool on) { mIsStackedCardsFlat = on; }
    int GetMultipleCardBacksNamesVisibleTo() const { return mCardBackNamesVisibleTo; }
    void SetMultipleCardBacksNamesVisibleTo(int value) { mCardBackNamesVisibleTo = value; }
    bool IsFaceDownVisibleToOwner() const { return mIsFaceDownVisibleToOwner; }
    void SetFaceDownVisibleToOwner(bool on) { mIsFaceDownVisibleToOwner = on; }
    bool IsFaceDownVisibleToOwnerNow() const { return mIsFaceDownVisibleToOwnerNow; }
    void SetFaceDownVisibleToOwnerNow(bool on) { mIsFaceDownVisibleToOwnerNow = on; }
    bool GetSizeImagesByCardBack() const { return mSizeImagesByCardBack; }
    void SetSizeImagesByCardBack(bool on) { mSizeImagesByCardBack = on; }
    bool GetSnapToGridIntersection() const { return mSnapToGridIntersection; }
    void SetSnapToGridIntersection(bool on) { mSnapToGridIntersection = on; }
    bool GetDrawGridOnIntersection() const { return mDrawGridOnIntersection; }
    void SetDrawGridOnIntersection(bool on) { mDrawGridOnIntersection = on; }
    bool GetEnableDeckEditor() const { return mEnableDeckEditor; }
    void SetEnableDeckEditor(bool on) { mEnableDeckEditor = on; }
    bool GetSitOnSameSide() const { return mSitOnSameSide; }
    void SetSitOnSameSide(bool on) { mSitOnSameSide = on; }
    float GetGridSize() const { return mGridSize; }
    // Zero and negative sizes are stored too, so code that divides by the grid size must check it
    // first.
    void SetGridSize(float size) { mGridSize = size; }
    int GetNumDigitsInStat() const { return mNumDigitsInStat; }
    void SetNumDigitsInStat(int digits) { mNumDigitsInStat = digits; }
    float GetGlobalTableItemScale() const { return mTableItemScale; }
    void SetGlobalTableItemScale(float scale) { mTableItemScale = scale; }
    int GetNumToolButtons() const { return mNumToolButtons; }
    void SetNumToolButtons(int count) { mNumToolButtons = count; }

protected:
    // Protected and not virtual: the class serves as a base and cannot be destroyed from outside
    // through a PluginSettings pointer.
    ~PluginSettings() = default;

    std::string mRulebookFile = "rulebook.pdf";
    std::string mCustomSkin;
    std::string mCustomTableBackground;
    std::string mCustomZoneBackground;
    int mBackVisibility = 0;
    float mTableItemScale = 1;
    bool mIsStackedCardsFlat = true;
    int mCardBackNamesVisibleTo = 0;
    bool mIsFaceDownVisibleToOwner = true;
    bool mIsFaceDownVisibleToOwnerNow = false;
    bool mSizeImagesByCardBack = true;
    bool mSnapToGridIntersection = true;
    bool mDrawGridOnIntersection = true;
    bool mEnableDeckEditor = true;
    bool mSitOnSameSide = false;
    float mGridSize = 0.03f;
    int mNumToolButtons = 0;
    int mNumDigitsInStat = 3;
};
