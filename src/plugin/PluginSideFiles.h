// The plug-in's side files: the card data files that ListOfCardDataFiles.txt or setlist.txt list,
// the formats of formats.txt and the version record of version.txt; and the check of the paths
// they name. The card sound list and the card image URL lists feed the card database and are read
// with it (plugin/PluginCardDatabase.h).
#pragma once

#include <array>
#include <string>
#include <vector>

// True when name, taken from a plug-in file, may be used below folder; otherwise writes a line
// naming it and the file it came from to the plug-in log and returns false.
bool IsPluginPathAllowed(const std::string& folder, const std::string& name, const char* source);

class PluginSideFiles
{
public:
    static constexpr int kMaxCardDataFiles = 100;
    static constexpr int kMaxFormats = 50;
    static constexpr int kMaxFormatSets = 300;

    // Base path "plugins/<name>/" of the plug-in whose files are read; the plug-in gives it.
    virtual std::string GetFolder() const = 0;

    // ---- Readers; they return false on success ----
    bool ReadCardDataFileList();
    bool ReadFilesToInclude(std::string text);
    bool ReadFormatsFile();
    bool ReadFormat(std::string text);
    // Reads a version file; the outputs keep their values when the file or its tag is missing.
    bool ReadVersionFile(const char* path, std::string& lastUpdate, int& quality, std::string& versionURL,
                         std::string& updateURL, std::string& message);
    void ReadVersionFields(std::string text, std::string& lastUpdate, int& quality, std::string& versionURL,
                           std::string& updateURL, std::string& message);

    // -1 when nothing matches.
    int FindCardDataFile(const char* name) const;

    // ---- Accessors: getters give "" / 0 / -1 beyond a table, setters ignore such an index ----

    // Card data files 0..99.
    int GetNumCardDataFiles() const { return mNumCardDataFiles; }
    void SetNumCardDataFiles(int count) { mNumCardDataFiles = count; }
    const char* GetCardDataFileName(int i) const;
    void SetCardDataFileName(int i, const char* name);

    // Formats 0..49 with sets 0..299.
    int GetNumFormats() const { return mNumFormats; }
    void SetNumFormats(int count) { mNumFormats = count; }
    const char* GetFormatName(int i) const;
    void SetFormatName(int i, const char* name);
    int GetNumFormatSets(int i) const;
    void SetNumFormatSets(int i, int count);
    const char* GetFormatSet(int format, int set) const;
    void SetFormatSet(int format, int set, const char* name);

    // The version record.
    int GetQuality() const { return mQuality; }
    void SetQuality(int quality) { mQuality = quality; }
    // The lastupdateYYMMDD text of version.txt; "" when none.
    const char* GetLastUpdate() const { return mLastUpdate.c_str(); }
    void SetLastUpdate(const char* text) { mLastUpdate = text != nullptr ? text : ""; }
    const char* GetVersionURL() const { return mVersionURL.c_str(); }
    void SetVersionURL(const char* text) { mVersionURL = text != nullptr ? text : ""; }
    const char* GetUpdateURL() const { return mUpdateURL.c_str(); }
    void SetUpdateURL(const char* text) { mUpdateURL = text != nullptr ? text : ""; }
    const char* GetMessage() const { return mMessage.c_str(); }
    void SetMessage(const char* text) { mMessage = text != nullptr ? text : ""; }
    const char* GetLastVersionUpdate() const { return mLastVersionUpdate.c_str(); }
    void SetLastVersionUpdate(const char* text) { mLastVersionUpdate = text != nullptr ? text : ""; }
    const char* GetLastUninstallDate() const { return mLastUninstallDate.c_str(); }
    void SetLastUninstallDate(const char* text) { mLastUninstallDate = text != nullptr ? text : ""; }

protected:
    ~PluginSideFiles() = default;

    // The sets grow as they are stored, up to kMaxFormatSets.
    struct Format
    {
        std::string name;
        int numSets = 0;
        std::vector<std::string> sets;
    };

    int mNumCardDataFiles = 0;
    std::array<std::string, kMaxCardDataFiles> mCardDataFileNames;
    int mNumFormats = 0;
    std::array<Format, kMaxFormats> mFormats;
    int mQuality = 0;
    std::string mLastUpdate;
    std::string mVersionURL;
    std::string mUpdateURL;
    std::string mMessage;
    std::string mLastVersionUpdate;
    std::string mLastUninstallDate;
};
