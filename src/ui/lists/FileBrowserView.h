// The file browser's list: the entries of one folder (or the loaded plug-in's packs) in four
// columns, with a scroll position, a hovered and a selected row and a filter by kind of entry.
#pragma once

#include "ui/widgets/Object.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The kind of a listed entry.
enum FileBrowserKind {
    kFileBrowserOther = 0,
    kFileBrowserFolder = 1,
    kFileBrowserText = 2,
    kFileBrowserDeck = 3,
    kFileBrowserImage = 4,
    kFileBrowserPack = 5,
    kFileBrowserSound = 6,
};

// One listed file, folder or pack. Entries are values: the list keeps copies.
class FileBrowserEntry
{
public:
    FileBrowserEntry() = default;

    // Every field back to its empty value (pack index -1).
    void Reset();
    void CopyFrom(const FileBrowserEntry& other) { *this = other; }

    void SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // Sets the kind from the name's ending; a folder stays a folder.
    void DetermineKind();
    // Builds the date text from the date fields ("4/11/2012, 3:07 PM").
    void FormatDateText();
    // "???", "Folder", "Text", "Deck", "Image" ("JPG Image" in the legacy program) or "Sound".
    const char* GetKindName() const;
    // Writes the name and kind name to standard output; nothing for an empty name.
    void Print() const;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    int GetKind() const { return mKind; }
    void SetKind(int kind) { mKind = kind; }
    int32_t GetSize() const { return mSize; }
    void SetSize(int32_t size) { mSize = size; }
    int GetPackIndex() const { return mPackIndex; }
    void SetPackIndex(int index) { mPackIndex = index; }
    int GetYear() const { return mYear; }
    int GetMonth() const { return mMonth; }
    int GetDay() const { return mDay; }
    int GetHour() const { return mHour; }
    int GetMinute() const { return mMinute; }
    int GetSecond() const { return mSecond; }
    const std::string& GetDateText() const { return mDateText; }
    void SetDateText(const std::string& text) { mDateText = text; }

private:
    std::string mName;
    int mKind = kFileBrowserOther;
    int32_t mSize = 0;
    int mPackIndex = -1;
    int mYear = 0;
    int mMonth = 0;
    int mDay = 0;
    int mHour = 0;
    int mMinute = 0;
    int mSecond = 0;
    std::string mDateText;
};

// A size as the browser shows it: bytes, kilobytes or megabytes (powers of 1000) with three
// decimals and the unit right after ("512.000B", "1.536KB", "2.500MB").
std::string FormatFileSizeText(int32_t size);

// The file browser window's widgets.
struct FileBrowserWidgets;
FileBrowserWidgets& FileBrowserWindow();

// The number of entries of a folder as the Windows listing counts them: every entry other than
// "." and "..", plus one. 0 when the folder cannot be opened or the path is longer than 258
// characters.
int CountFilesInFolder(const std::string& path);

// What a pack listing shows of one pack; the window fills it from the loaded plug-in.
struct FileBrowserPack
{
    std::string name;
    std::string kind;
    std::string format;
    int largestCards = 0;
};

class FileBrowserViewportClass : public ObjectClass
{
public:
    static constexpr int kRowHeight = 12;
    // A column is as wide as its widest text and this: 4 pixels before the text, 6 after it.
    static constexpr int kColumnPadding = 10;
    static constexpr int kMaxKinds = 40;
    // Longest folder path that is listed.
    static constexpr size_t kMaxPathLength = 258;

    // Empty, visible, height following the window, nothing selected or hovered.
    FileBrowserViewportClass();

    void Clear() override;
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mEntries.size()); }
    void Draw() override;
    // Return and keypad Enter press "Choose"; Delete with the mouse on the list presses "Delete
    // selected item" while that button is shown and enabled; other keys go to OnSpecialKey.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // Arrows, Home, End and the page keys move the selection or scroll.
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnMouseMotion(int x, int y) override;
    // A left press selects the row under the mouse and runs the select callback; another button
    // drops the selection. A double click runs the double-click function.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    void Scroll(int kind, int amount) override;

    // Parent, rectangle, and the four columns a quarter of the width each.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;

    // Lists the folder at path (ending in "/") with the kinds of the kind list, sorted by name
    // as Windows lists them. Only a folder below the working folder is listed, and an entry that
    // is a link leading out of it, or nowhere, is left out.
    void ListFolder(const std::string& path);
    // Lists packs under the path text (kind 5, pack index = position); the kind list is not used.
    void ListPacks(const std::string& path, const std::vector<FileBrowserPack>& packs);
    // Lists the current path again.
    void Reload() { ListFolder(mPath); }

    void SetPath(const std::string& path) { mPath = path; }
    const std::string& GetPath() const { return mPath; }
    int GetPathLength() const { return static_cast<int>(mPath.size()); }
    int GetScrollPosition() const { return mScrollPosition; }
    bool IsScrollPositionValid() const { return IsValidIndex(mScrollPosition); }
    int GetHoveredRow() const { return mHoveredRow; }
    void SetHoveredRow(int row) { mHoveredRow = row; }

    // Appends kind to the kind list while it holds fewer than 40; returns the count before.
    int AddKindFilter(int kind);
    // Empties the kind list.
    void ClearKindFilters() { mNumKinds = 0; }
    int GetNumKindFilters() const { return mNumKinds; }

    void SetSelectCallback(ObjectCallback callback) { mSelectCallback = callback; }
    void SetKeyMoveCallback(ObjectCallback callback) { mKeyMoveCallback = callback; }

    // The rows shown: all entries when they fit (the scroll position then becomes 0), else as many
    // as fit, with the scroll position pulled back so that the last page is full.
    int GetNumVisibleRows();

    // Inserts a copy at position (0 to the count); -1 for a position out of range.
    int InsertEntry(int position, const FileBrowserEntry& entry);
    int AppendEntry(const FileBrowserEntry& entry) { return InsertEntry(GetNumEntries(), entry); }
    void RemoveEntry(int index);
    const FileBrowserEntry& GetEntry(int index) const { return mEntries[static_cast<size_t>(index)]; }
    // The entry at scroll position + selected line; null when that is no entry.
    const FileBrowserEntry* GetSelectedEntry() const;
    // The pack of a pack listing by name; null when none.
    const FileBrowserPack* FindPack(const std::string& name) const;
    const FileBrowserPack* GetPack(int index) const;

    // Widths of columns 1 to 3 from the texts of the visible rows; column 0 takes the rest.
    void ComputeColumnWidths();
    int GetColumnWidth(int column) const { return mColumnWidths[column]; }

    // Enables "Choose" and "Delete selected item" exactly while the selection is valid.
    void UpdateButtonStates();
    // Draws the window's preview image right of the list.
    void DrawPreviewImage();

private:
    // The visible row whose band holds the window point's y; -1 none.
    int FindRowAt(int y);
    // Sets the mouse-over flag from the point (the view and 12 pixels above it); true on a change.
    bool UpdateMouseOver(int x, int y);
    // Clears the info labels and disables deleting after a new listing.
    void ResetInfoDisplay();
    bool KeepsKind(int kind) const;
    // Scrolls a row by key with the highlight kept on its screen row.
    void ScrollKeepingRow(int kind);

    std::string mPath;
    std::deque<FileBrowserEntry> mEntries;
    std::vector<FileBrowserPack> mPacks;
    int mColumnWidths[4] = {};
    int mScrollPosition = 0;
    int mHoveredRow = -1;
    int mNumKinds = 0;
    int mKinds[kMaxKinds] = {};
    ObjectCallback mSelectCallback = nullptr;
    ObjectCallback mKeyMoveCallback = nullptr;
};
