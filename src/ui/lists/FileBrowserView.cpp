// The file browser's list widget, its entries and the folder count.
#include "ui/lists/FileBrowserView.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "ui/ToolkitWindows.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/lists/FileBrowser.h"
#include "ui/images/Image.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

// ---- Entries ----

void FileBrowserEntry::Reset()
{
    *this = FileBrowserEntry();
}

// Stores the fields unchecked, in the form FormatDateText prints them: the full year and months
// counted from 1. ReadEntryFromDisk converts from the C library's tm fields before calling this.
void FileBrowserEntry::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    mYear = year;
    mMonth = month;
    mDay = day;
    mHour = hour;
    mMinute = minute;
    mSecond = second;
}

// Goes by the ending alone and never opens the file. A folder must have its kind set before this
// call, otherwise a folder named "old.txt" would be listed as a text. ListPacks sets its kind
// itself and does not call this, because the ending test would overwrite it.
void FileBrowserEntry::DetermineKind()
{
    if (mKind == kFileBrowserFolder)
        return;
    // A name without any dot has no ending to test, so "README" becomes Other at once.
    if (mName.find('.') == std::string::npos) {
        mKind = kFileBrowserOther;
        return;
    }
    // In the JPEG-only edition just ".jpg" counts as an image and sounds are not recognized, so
    // "a.png" and "a.wav" both end up as Other there, while ".txt" and ".dek" work in either
    // edition.
    const bool jpegOnly = GetEditionTraits().browsesJpegOnly;
    if (jpegOnly ? EndsWithNoCase(mName, ".jpg") : IsImageFileName(mName))
        mKind = kFileBrowserImage;
    else if (!jpegOnly && EndsWithNoCase(mName, ".wav"))
        mKind = kFileBrowserSound;
    else if (EndsWithNoCase(mName, ".txt"))
        mKind = kFileBrowserText;
    else if (EndsWithNoCase(mName, ".dek"))
        mKind = kFileBrowserDeck;
    else
        mKind = kFileBrowserOther;
}

// Must run after SetDateTime, since the text is a snapshot: changing the date fields later does
// not update it. Draw and ComputeColumnWidths both read the stored text.
void FileBrowserEntry::FormatDateText()
{
    char text[96];
    // Turns the 24-hour value into the 12-hour one: 15 becomes 3, and the test for PM below still
    // uses the unchanged mHour, so 15:07 is written "3:07 PM".
    const int hour = mHour >= 12 ? mHour - 12 : mHour;
    std::snprintf(text, sizeof text, "%d/%d/%s%d, %d:%s%d %s", mMonth, mDay, mYear < 10 ? "0" : "", mYear, hour,
                  mMinute < 10 ? "0" : "", mMinute, mHour > 11 ? "PM" : "AM");
    mDateText = text;
}

const char* FileBrowserEntry::GetKindName() const
{
    switch (mKind) {
    case kFileBrowserFolder:
        return "Folder";
    case kFileBrowserText:
        return "Text";
    case kFileBrowserDeck:
        return "Deck";
    case kFileBrowserImage:
        return GetEditionTraits().imageFileKind;
    case kFileBrowserSound:
        return GetEditionTraits().soundFileKind;
    default:
        return "???";
    }
}

void FileBrowserEntry::Print() const
{
    if (!mName.empty())
        std::printf("\tName:%s\t%s\n", mName.c_str(), GetKindName());
}

// The limits are exclusive: exactly 1000 stays in bytes and 1001 becomes "1.001KB"; likewise
// 1000000 is still shown in kilobytes. The larger limit has to be tested first, as every size
// above it also passes the smaller one.
std::string FormatFileSizeText(int32_t size)
{
    float x = static_cast<float>(size);
    const char* unit = "B";
    if (size > 1000000) {
        unit = "MB";
        x /= 1000000.0f;
    } else if (size > 1000) {
        unit = "KB";
        x /= 1000.0f;
    }
    char number[64];
    char cut[64];
    FloatToText(x, number);
    CutDecimals(number, 3, cut);
    return std::string(cut) + unit;
}

// ListFolder uses the result only as a gate. Because one is added for a folder that opens, even an
// empty one gives 1, so 0 means that the folder could not be read or its path is too long.
int CountFilesInFolder(const std::string& path)
{
    if (path.size() > FileBrowserViewportClass::kMaxPathLength)
        return 0;
    const std::string resolved = PlatformResolvePath(path);
    // An empty resolved path stands for the working folder, which opendir needs spelled as ".".
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (dir == nullptr)
        return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            ++count;
    }
    ::closedir(dir);
    // The Windows listing reports "." first and counts ".." after it.
    return count + 1;
}

// ---- The list ----

namespace {

// The folder part of a listed path without its trailing "/", as the safety check takes it.
std::string WithoutTrailingSlash(std::string path)
{
    // Removes all trailing slashes, so "decks//" becomes "decks" and a path of slashes alone
    // becomes empty.
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// Fills entry from the file system; false when the entry is to be left out: it vanished, or it is
// a link that leads out of the working folder or nowhere.
bool ReadEntryFromDisk(const std::string& folder, const std::string& listed, FileBrowserEntry& entry)
{
    // folder is the resolved path and must be empty or end in "/", since the name is simply
    // appended; ListFolder adds the slash.
    const std::string full = folder + entry.GetName();
    struct stat st;
    // lstat describes a link itself instead of its target. With stat here the link would go
    // unnoticed and the test below would never run.
    if (::lstat(full.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        // The order matters: the target is looked at only after the path check has passed. The
        // stat call then overwrites st, so the kind, size and date below are those of the target,
        // and a link to a folder is listed as a folder. A link to nothing fails in stat.
        if (!PlatformIsSafeRelativePath("", listed + entry.GetName()) || ::stat(full.c_str(), &st) != 0)
            return false;
    }
    // A folder returns before size and date are read, so those fields keep the zeros that Reset
    // gave them.
    if (S_ISDIR(st.st_mode)) {
        entry.SetKind(kFileBrowserFolder);
        return true;
    }
    // The low 32 bits, as the Windows listing gives them.
    entry.SetSize(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(st.st_size))));
    // Falls back to the status change time when no modification time is recorded. When both are 0
    // the date fields stay at zero.
    const time_t written = st.st_mtime != 0 ? st.st_mtime : st.st_ctime;
    if (written != 0) {
        std::tm fields{};
        // The time is split in UTC, not local time. tm counts years from 1900 and months from 0,
        // hence the added 1900 and 1: tm_year 112 and tm_mon 3 give April 2012.
        if (gmtime_r(&written, &fields) != nullptr)
            entry.SetDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                              fields.tm_sec);
    }
    return true;
}

}  // namespace

FileBrowserViewportClass::FileBrowserViewportClass()
{
    Clear();
    SetResizeMode(5);
    SetSelectedIndex(-1);
    SetIsVisible(true);
}

// Drops entries and packs but leaves the path, kind list, scroll position and selection alone; the
// listing methods set the selection themselves. Pointers got from GetSelectedEntry, FindPack or
// GetPack are invalid afterwards.
void FileBrowserViewportClass::Clear()
{
    mEntries.clear();
    mPacks.clear();
    SetNumEntries(0);
}

void FileBrowserViewportClass::Print()
{
    for (const FileBrowserEntry& entry : mEntries)
        entry.Print();
}

// The quarter widths hold only until ComputeColumnWidths runs at the end of a listing. Integer
// division may leave a few pixels over: a width of 402 gives four columns of 100.
void FileBrowserViewportClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
    for (int& column : mColumnWidths)
        column = width / 4;
}

// A full list ignores the new kind but still returns 40, so a result equal to kMaxKinds tells the
// caller that nothing was added. Duplicates are stored and take up a place.
int FileBrowserViewportClass::AddKindFilter(int kind)
{
    const int before = mNumKinds;
    if (mNumKinds < kMaxKinds)
        mKinds[mNumKinds++] = kind;
    return before;
}

// An empty kind list keeps nothing, so the filters have to be added before ListFolder or the
// folder appears empty.
bool FileBrowserViewportClass::KeepsKind(int kind) const
{
    return std::find(mKinds, mKinds + mNumKinds, kind) != mKinds + mNumKinds;
}

int FileBrowserViewportClass::InsertEntry(int position, const FileBrowserEntry& entry)
{
    const int result = InsertRecordEntryAt(*this, mEntries, position, entry);
    // The entries live in this class while the base class is told their number separately, so each
    // change of mEntries is followed by SetNumEntries to keep the two in step.
    SetNumEntries(GetNumEntries());
    return result;
}

void FileBrowserViewportClass::RemoveEntry(int index)
{
    RemoveRecordEntryAt(mEntries, index);
    SetNumEntries(GetNumEntries());
}

// The selected index is a row on the screen, not a position in mEntries. With scroll position 4
// and row 3 selected the result is entry 7. The pointer lasts only until the entries change.
const FileBrowserEntry* FileBrowserViewportClass::GetSelectedEntry() const
{
    if (mScrollPosition < 0 || !IsSelectedIndexValid())
        return nullptr;
    const int index = mScrollPosition + GetSelectedIndex();
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}

// Takes the first pack with that exact name. When two packs share a name, both rows show the data
// of the first; the entry's pack index with GetPack tells them apart.
const FileBrowserPack* FileBrowserViewportClass::FindPack(const std::string& name) const
{
    for (const FileBrowserPack& pack : mPacks) {
        if (pack.name == name)
            return &pack;
    }
    return nullptr;
}

const FileBrowserPack* FileBrowserViewportClass::GetPack(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mPacks.size())
        return nullptr;
    return &mPacks[static_cast<size_t>(index)];
}

// Rebuilds the list in a fixed order: check the folder, empty the list, read and filter the
// entries, then measure columns and drop the selection. Reload passes mPath itself, so path may be
// the same string as mPath, and mPath must not be altered before the last use of path.
void FileBrowserViewportClass::ListFolder(const std::string& path)
{
    SetIsVisible(true);
    // The folder is looked at only when it lies below the working folder, links followed.
    const std::string folder = WithoutTrailingSlash(path);
    // An empty folder text is the working folder itself and needs no check. A refused folder
    // counts as 0, so the list becomes empty, yet its path is still stored.
    const bool inside = folder.empty() || PlatformIsSafeRelativePath("", folder);
    const int count = inside ? CountFilesInFolder(path) : 0;
    SetPath(path);
    Clear();

    if (count > 0) {
        std::vector<std::string> names;
        PlatformListFolder(path, names);
        std::string resolved = PlatformResolvePath(path);
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        FileBrowserEntry entry;
        for (const std::string& name : names) {
            // The same entry object serves for every name, so it is reset first; otherwise a file
            // after a folder would inherit the folder kind, which DetermineKind leaves in place.
            entry.Reset();
            entry.SetName(name);
            // Sets the folder kind, size and date. It has to come before DetermineKind and
            // FormatDateText, which build on those values.
            if (!ReadEntryFromDisk(resolved, path, entry))
                continue;
            entry.DetermineKind();
            if (!KeepsKind(entry.GetKind()))
                continue;
            entry.FormatDateText();
            mEntries.push_back(entry);
        }
        SetNumEntries(GetNumEntries());
    }
    // Needs the finished entries. It also brings an old scroll position back into range through
    // GetNumVisibleRows, so after a Reload the list stays near where it was instead of jumping to
    // the top.
    ComputeColumnWidths();
    SetSelectedIndex(-1);
    ResetInfoDisplay();
}

void FileBrowserViewportClass::ListPacks(const std::string& path, const std::vector<FileBrowserPack>& packs)
{
    SetIsVisible(true);
    SetPath(path);
    Clear();
    mPacks = packs;
    FileBrowserEntry entry;
    for (size_t i = 0; i < mPacks.size(); ++i) {
        entry.Reset();
        entry.SetName(mPacks[i].name);
        entry.SetKind(kFileBrowserPack);
        // The index refers to mPacks, which was copied from packs just above, so GetPack finds the
        // pack for as long as this listing stands.
        entry.SetPackIndex(static_cast<int>(i));
        mEntries.push_back(entry);
    }
    SetNumEntries(GetNumEntries());
    ComputeColumnWidths();
    SetSelectedIndex(-1);
    ResetInfoDisplay();
}

// Each widget may be null, so the list also works while the window has not got all of them.
// Deleting stays disabled until UpdateButtonStates finds a valid selection.
void FileBrowserViewportClass::ResetInfoDisplay()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    for (LabelClass* label : {window.nameLabel, window.sizeLabel, window.dateLabel, window.kindLabel}) {
        if (label != nullptr)
            label->SetText("");
    }
    if (window.dimensionsLabel != nullptr)
        window.dimensionsLabel->SetIsVisible(false);
    if (window.deleteButton != nullptr)
        window.deleteButton->SetIsEnabled(false);
}

// Not a plain getter: it also corrects mScrollPosition, and drawing, hit testing and measuring
// rely on that before they index mEntries. A height of 249 holds (249 - 9) / 12 = 20 rows; with 50
// entries and scroll position 45 only 5 would remain, so the position goes back to 30.
int FileBrowserViewportClass::GetNumVisibleRows()
{
    const int capacity = (GetHeight() - 9) / kRowHeight;
    const int count = GetNumEntries();
    if (count <= capacity) {
        mScrollPosition = 0;
        return count;
    }
    if (count - mScrollPosition < capacity)
        mScrollPosition = std::max(0, count - capacity);
    return capacity;
}

// Measures just the rows on screen, so the widths fit the part shown when this was called. Columns
// 1 to 3 get their widest text plus padding: in a list 600 wide, texts of 120, 50 and 40 give 130,
// 60 and 50, and the name column gets the remaining 360.
void FileBrowserViewportClass::ComputeColumnWidths()
{
    const int rows = GetNumVisibleRows();
    int widths[4] = {mColumnWidths[0], 0, 0, 0};
    bool complete = true;
    for (int row = 0; row < rows && complete; ++row) {
        const FileBrowserEntry& entry = mEntries[static_cast<size_t>(mScrollPosition + row)];
        std::string texts[4];
        if (entry.GetKind() == kFileBrowserPack) {
            const FileBrowserPack* pack = FindPack(entry.GetName());
            if (pack == nullptr) {
                complete = false;
                break;
            }
            texts[1] = pack->kind;
            texts[2] = pack->format;
            if (pack->largestCards > 0)
                texts[3] = std::to_string(pack->largestCards);
        } else {
            // Measured as drawn, so that the name column gets what the others leave.
            texts[1] = entry.GetDateText();
            texts[2] = FormatFileSizeText(entry.GetSize());
            texts[3] = entry.GetKindName();
        }
        for (int column = 1; column < 4; ++column)
            widths[column] = std::max(widths[column], ::GetTextWidth(texts[column]));
    }
    for (int column = 1; column < 4; ++column)
        mColumnWidths[column] = widths[column] + kColumnPadding;
    mColumnWidths[0] = GetWidth() - mColumnWidths[1] - mColumnWidths[2] - mColumnWidths[3];
}

void FileBrowserViewportClass::UpdateButtonStates()
{
    const bool valid = IsSelectedIndexValid();
    FileBrowserWidgets& window = FileBrowserWindow();
    if (window.chooseButton != nullptr)
        window.chooseButton->SetIsEnabled(valid);
    if (window.deleteButton != nullptr)
        window.deleteButton->SetIsEnabled(valid);
}

// ---- Drawing ----

namespace {

std::string Cut(const std::string& text, int width)
{
    std::string out;
    CutTextToWidth(1, width, text, out);
    return out;
}

}  // namespace

// Coordinates grow upwards: the titles take the top 12 pixels and row i starts 12 * (i + 2) below
// the top edge. With y 0 and height 240 the titles start at 228 and row 0 at 216. FindRowAt uses
// the same spacing, so a change here has to be made there too.
void FileBrowserViewportClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    const int x = GetX();
    const int y = GetY();
    const int w = GetWidth();
    const int h = GetHeight();
    const int row = kRowHeight;
    const int font = GetFontKind();

    const int listState = GetIsMouseOver() ? kSkinMouseOver : kSkinDefault;
    DrawBoxColor(x, y, w, h - row, SkinColor(kSkinList, listState, kSkinBody),
                 SkinColor(kSkinList, listState, kSkinBorder));

    // The first entry decides which titles are shown, as a listing holds either files or packs. An
    // empty list therefore gets the file titles.
    const bool packs = !mEntries.empty() && mEntries.front().GetKind() == kFileBrowserPack;
    static const char* const kFileTitles[4] = {"Name", "Date Modified", "Size", "Kind"};
    static const char* const kPackTitles[4] = {"Pack Name", "Kind", "Format", "# Cards"};
    const ColorClass buttonBody = SkinColor(kSkinButton, kSkinDefault, kSkinBody);
    const ColorClass buttonBorder = SkinColor(kSkinButton, kSkinDefault, kSkinBorder);
    const ColorClass buttonText = SkinColor(kSkinButton, kSkinDefault, kSkinText);
    int left = 0;
    for (int column = 0; column < 4; ++column) {
        DrawBoxColor(x + left, y + h - row, mColumnWidths[column], row, buttonBody, buttonBorder);
        const std::string title =
            Cut((packs ? kPackTitles : kFileTitles)[column], mColumnWidths[column] - kColumnPadding);
        DrawTextColor(title.c_str(), x + left + 2, y + h - row + 3, buttonText, font);
        left += mColumnWidths[column];
    }

    const ColorClass text = SkinColor(kSkinList, kSkinDefault, kSkinText);
    const int rows = GetNumVisibleRows();
    for (int i = 0; i < rows; ++i) {
        const FileBrowserEntry& entry = mEntries[static_cast<size_t>(mScrollPosition + i)];
        const int base = y + h - row * (i + 2) + 3;
        std::string columns[4];
        if (entry.GetKind() == kFileBrowserPack) {
            const FileBrowserPack* pack = FindPack(entry.GetName());
            if (pack == nullptr)
                return;
            columns[0] = Cut(entry.GetName(), w);
            columns[1] = Cut(pack->kind, mColumnWidths[1] - kColumnPadding);
            columns[2] = Cut(pack->format, mColumnWidths[2] - kColumnPadding);
            if (pack->largestCards > 0)
                columns[3] = Cut(std::to_string(pack->largestCards), mColumnWidths[3] - kColumnPadding);
        } else {
            columns[0] = Cut(entry.GetName(), mColumnWidths[0] - kColumnPadding);
            columns[1] = Cut(entry.GetDateText(), mColumnWidths[1] - kColumnPadding);
            columns[2] = Cut(FormatFileSizeText(entry.GetSize()), mColumnWidths[2] - kColumnPadding);
            columns[3] = Cut(entry.GetKindName(), mColumnWidths[3]);
        }
        int start = 0;
        for (int column = 0; column < 4; ++column) {
            if (!columns[column].empty())
                DrawTextColor(columns[column].c_str(), x + start + 4, base, text, font);
            start += mColumnWidths[column];
        }
        const int outlineY = y + h - row * (i + 2) + 1;
        // Both comparisons use the screen row. The selection outline is drawn second and so covers
        // the hover outline when the two fall on one row.
        if (i == mHoveredRow)
            DrawRectOutlineColor(x + 1, outlineY, w - 2, row - 1,
                                 SkinColor(kSkinList, kSkinSelectedMouseOver, kSkinBorder));
        if (i == GetSelectedIndex())
            DrawRectOutlineColor(x + 1, outlineY, w - 2, row - 1, SkinColor(kSkinList, kSkinSelected, kSkinBorder));
    }

    const std::string footer = std::to_string(GetNumEntries()) + " items";
    DrawTextColor(footer.c_str(), x + 110, y - 12, buttonText, font);
    DrawPreviewImage();
}

// Draws nothing without a loaded image of positive size; the height test also guards the division
// below.
void FileBrowserViewportClass::DrawPreviewImage()
{
    ImageClass* image = GetFileBrowserPreviewImage();
    if (image == nullptr || !image->GetIsLoaded() || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return;
    const TextFieldClass* field = FileBrowserWindow().previewField;
    int size = field != nullptr ? field->GetHeight() : GetHeight();
    // Pictures are drawn in window coordinates, not the parent's.
    const int left = GetScreenX();
    int top = GetScreenY();
    const int imageHeight = image->GetHeight();
    // A picture is shrunk to the available height but never enlarged. With 150 pixels of height,
    // one of 400 by 300 is drawn 200 by 150, while one 100 high keeps its size and starts 50
    // further up.
    if (imageHeight < size) {
        top += size - imageHeight;
        size = imageHeight;
    }
    image->DrawAt(left + GetWidth() + 24, top, size * image->GetWidth() / imageHeight, size, 0);
}

// ---- Input ----

bool FileBrowserViewportClass::UpdateMouseOver(int x, int y)
{
    const int left = GetScreenX();
    const int bottom = GetScreenY();
    const bool over = x >= left && x <= left + GetWidth() && y >= bottom && y <= bottom + GetHeight() + kRowHeight;
    if (over == GetIsMouseOver())
        return false;
    SetIsMouseOver(over);
    return true;
}

// Works in window coordinates, unlike Draw. The title strip belongs to no row and gives -1, as
// does the space below the last entry.
int FileBrowserViewportClass::FindRowAt(int y)
{
    const int bottom = GetScreenY();
    const int rows = GetNumVisibleRows();
    for (int i = 0; i < rows; ++i) {
        const int band = bottom + GetHeight() - 1 - kRowHeight * (i + 2);
        if (y >= band && y < band + kRowHeight)
            return i;
    }
    return -1;
}

// A hidden list forgets its hover state, and a redraw is asked for only when something changed,
// since this runs for each mouse movement.
void FileBrowserViewportClass::OnMouseMotion(int x, int y)
{
    if (!IsVisible()) {
        const bool had = GetIsMouseOver() || mHoveredRow != -1;
        SetIsMouseOver(false);
        mHoveredRow = -1;
        if (had)
            SetNeedsRedraw();
        return;
    }
    if (UpdateMouseOver(x, y))
        SetNeedsRedraw();
    if (!GetIsMouseOver())
        return;
    const int row = FindRowAt(y);
    if (row != mHoveredRow) {
        mHoveredRow = row;
        SetNeedsRedraw();
    }
}

void FileBrowserViewportClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    // Brings the mouse-over flag and mHoveredRow up to date with the point of the press, because
    // the selection below is taken from them.
    OnMouseMotion(x, y);
    if (GetIsMouseOver() && event.type == SDL_MOUSEBUTTONDOWN) {
        if (event.button != SDL_BUTTON_LEFT) {
            SetSelectedIndex(-1);
            SetNeedsRedraw();
        } else {
            if (mHoveredRow != GetSelectedIndex()) {
                // The hovered row may be -1, for instance on the titles. The selection is then
                // dropped and the select callback still runs, so it has to cope with
                // GetSelectedEntry returning null.
                SetSelectedIndex(mHoveredRow);
                if (mSelectCallback != nullptr)
                    mSelectCallback();
                SetNeedsRedraw();
            }
            // A second press on the same row opens it.
            if (IsSelectedIndexValid())
                CheckDoubleClick(event, x, y);
        }
    }
    UpdateButtonStates();
}

// SDL 1.2 reports a wheel step as a mouse button event, which is why the direction is read from
// event.button.
void FileBrowserViewportClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsEnabled() || !IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    SetIsMouseOver(IsPointOver(x, y));
    if (!GetIsMouseOver())
        return;
    if (event.button == SDL_BUTTON_WHEELDOWN)
        Scroll(kScrollRowDown, 0);
    else if (event.button == SDL_BUTTON_WHEELUP)
        Scroll(kScrollRowUp, 0);
}

// Changes mScrollPosition and, depending on the kind, the selection. The selection is a screen
// row, so moving one row shifts it the other way to keep the same entry: scroll 4 with row 3 and
// scroll 5 with row 2 are both entry 7. Larger jumps mostly clear it.
void FileBrowserViewportClass::Scroll(int kind, int amount)
{
    const int page = (GetHeight() + 2) / kRowHeight;
    const int count = GetNumEntries();
    if (count == 0)
        return;
    switch (kind) {
    case kScrollRowDown:
    case kScrollRowUp:
        if (kind == kScrollRowDown) {
            if (mScrollPosition > count - page)
                return;
            ++mScrollPosition;
            if (GetSelectedIndex() != -1)
                DecrementCounter();
        } else {
            if (mScrollPosition <= 0)
                return;
            --mScrollPosition;
            if (GetSelectedIndex() != -1)
                IncrementCounter();
        }
        // The selection follows its entry until it leaves the shown rows.
        if (!(GetSelectedIndex() + 1 <= page && IsSelectedIndexValid()))
            SetSelectedIndex(-1);
        SetNeedsRedraw();
        break;
    case kScrollPageUp:
        mScrollPosition = std::max(0, mScrollPosition - page);
        SetNeedsRedraw();
        break;
    case kScrollPageDown:
        // With 50 entries and a page of 20, position 20 moves on to 40. From 40 a further page
        // would pass the end, so the case falls through and goes to the bottom at 30.
        if (mScrollPosition + page <= count) {
            mScrollPosition += page;
            SetSelectedIndex(-1);
            SetNeedsRedraw();
            break;
        }
        [[fallthrough]];
    case kScrollBottom:
        mScrollPosition = std::max(0, count - page);
        SetSelectedIndex(-1);
        SetNeedsRedraw();
        break;
    case kScrollTop:
        if (mScrollPosition != 0) {
            mScrollPosition = 0;
            SetNeedsRedraw();
        }
        SetSelectedIndex(-1);
        break;
    case kScrollSet:
        // Only the lower end is limited here; a value that is too large is pulled back by the next
        // GetNumVisibleRows.
        if (amount != mScrollPosition) {
            mScrollPosition = std::max(0, amount);
            SetNeedsRedraw();
        }
        break;
    default:
        break;
    }
}

void FileBrowserViewportClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    const SDLKey key = event.keysym.sym;
    const bool press = event.type == SDL_KEYDOWN;
    FileBrowserWidgets& window = FileBrowserWindow();
    // Enter acts on the press and needs a valid selection, but unlike Delete it does not depend on
    // where the mouse is.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        const ButtonClass* choose = window.chooseButton;
        if (press && IsSelectedIndexValid() && choose != nullptr && choose->GetLeftClickFunction() != nullptr)
            choose->GetLeftClickFunction()();
    } else if (key == SDLK_DELETE) {
        // Only with the mouse on the list (not a Delete typed into a field elsewhere) and while the
        // button is there to press: the key never deletes where the button is hidden.
        UpdateMouseOver(x, y);
        const ButtonClass* remove = window.deleteButton;
        const ButtonClass* choose = window.chooseButton;
        if (press && GetIsMouseOver() && IsSelectedIndexValid() && choose != nullptr &&
            choose->GetLeftClickFunction() != nullptr && remove != nullptr && remove->IsVisible() &&
            remove->GetIsEnabled() && remove->GetLeftClickFunction() != nullptr)
            remove->GetLeftClickFunction()();
    } else {
        OnSpecialKey(event, x, y);
    }
    // Runs after every key, because the click functions and the scrolling above may have changed
    // the selection.
    UpdateButtonStates();
}

void FileBrowserViewportClass::ScrollKeepingRow(int kind)
{
    // The highlight stays on its screen row, so the next entry comes under it.
    const int row = GetSelectedIndex();
    const int before = mScrollPosition;
    // Scroll shifts or drops the selection, which is why the row was saved before. With 20 rows
    // shown, scroll 4 and row 19 selected, entry 23 gives way to entry 24 on the same row. If
    // Scroll did not move, the selection is left as it is.
    Scroll(kind, 0);
    if (mScrollPosition != before)
        SetSelectedIndex(row);
}

// With a selection the keys move it, wherever the mouse is; without one they only scroll, and only
// while the mouse is on the list. The key-move callback can run with nothing selected, since Home,
// End and Page Down clear the selection first.
void FileBrowserViewportClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    if (UpdateMouseOver(x, y))
        SetNeedsRedraw();
    const SDLKey key = event.keysym.sym;
    if (GetSelectedIndex() == -1 || event.type != SDL_KEYDOWN) {
        if (!GetIsMouseOver() || IsSelectedIndexValid() || event.type != SDL_KEYDOWN)
            return;
        // A result of 0 means the key does not scroll, so kind is tested before it is used.
        if (const int kind = ScrollKindOfKey(key))
            Scroll(kind, 0);
        return;
    }

    const int visible = GetNumVisibleRows();
    switch (key) {
    case SDLK_UP:
        if (GetSelectedIndex() == 0 && mScrollPosition == 0)
            return;
        if (GetSelectedIndex() > 0)
            DecrementCounter();
        else
            ScrollKeepingRow(kScrollRowUp);
        break;
    case SDLK_DOWN:
        // On the last visible row the list scrolls beneath the highlight instead of moving it, and
        // only while a further entry exists.
        if (GetSelectedIndex() + 1 == visible) {
            if (GetSelectedIndex() + mScrollPosition < GetNumEntries() - 1)
                ScrollKeepingRow(kScrollRowDown);
        } else {
            IncrementCounter();
        }
        break;
    case SDLK_HOME:
        Scroll(kScrollTop, 0);
        break;
    case SDLK_END:
        Scroll(kScrollBottom, 0);
        break;
    case SDLK_PAGEUP:
        // The page keys return early after the callback, as Scroll has already asked for the
        // redraw.
        Scroll(kScrollPageUp, 0);
        if (mKeyMoveCallback != nullptr)
            mKeyMoveCallback();
        return;
    case SDLK_PAGEDOWN:
        Scroll(kScrollPageDown, 0);
        if (mKeyMoveCallback != nullptr)
            mKeyMoveCallback();
        return;
    case SDLK_LEFT:
    case SDLK_RIGHT:
        if (mKeyMoveCallback != nullptr)
            mKeyMoveCallback();
        return;
    default:
        return;
    }
    if (mKeyMoveCallback != nullptr)
        mKeyMoveCallback();
    SetNeedsRedraw();
}

// Gives a reference to the one set of widgets held by the toolkit windows, not a copy, so changes
// made through it apply to everyone who uses the window.
FileBrowserWidgets& FileBrowserWindow()
{
    return GetToolkitWindows().fileBrowser;
}
