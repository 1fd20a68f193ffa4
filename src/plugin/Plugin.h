// The game plug-in: its zones, phases, statistics, functions, settings, side files and card data,
// read from a folder plugins/<name>/ in one of three definition forms. Each part is a class of its
// own header; the plug-in is all of them, loads them and holds what spans them.
#pragma once

#include "core/Record.h"
#include "plugin/PluginCardDatabase.h"
#include "plugin/PluginFunctions.h"
#include "plugin/PluginPacks.h"
#include "plugin/PluginPhasesAndStats.h"
#include "plugin/PluginRecentLists.h"
#include "plugin/PluginSettings.h"
#include "plugin/PluginSideFiles.h"
#include "plugin/PluginZones.h"

#include <string>
#include <vector>

class StateClass;

class PluginClass : public RecordClass,
                    public PluginZones,
                    public PluginPhasesAndStats,
                    public PluginFunctions,
                    public PluginCardDatabase,
                    public PluginPacks,
                    public PluginSideFiles,
                    public PluginSettings,
                    public PluginRecentLists
{
public:
    // Every member at its construction value; no plug-in loaded.
    PluginClass();
    // Empties the image URL tables first, then the members.
    ~PluginClass() override;
    PluginClass(const PluginClass&) = delete;
    PluginClass& operator=(const PluginClass&) = delete;

    // ---- Loading (PluginInfo.cpp) ----

    // Loads plugins/<name>/: picks the definition form by the first word of plugininfo.txt,
    // reads it with its side files and cards, then the default chat lines. A failed load leaves
    // the name "" and the definitions reset.
    void Load(const char* name);
    // Empties the game definition so that a plug-in can be read into the object.
    void ResetDefinitions();
    // Base path "plugins/<name>/".
    std::string GetFolder() const override;
    // Reads the tagged plugininfo.txt of plugins/<name>/ and everything that belongs to it.
    // False on success, true when the file or its opening tag is missing.
    bool ReadPluginInfo(const char* name);
    // Runs every element reader over body (the text between the plugin tags). Returns false.
    bool ParsePluginInfoBody(const std::string& body);
    bool IsDefinitionLoaded() const { return mIsDefinitionLoaded; }
    void SetDefinitionLoaded(bool on) { mIsDefinitionLoaded = on; }
    int GetDefinitionForm() const { return mDefinitionForm; }
    void SetDefinitionForm(int form) { mDefinitionForm = form; }

    // The checksum peers compare: the byte sum of plugininfo.txt plus the number of cards.
    int ComputeChecksum() const;
    // The cached checksum, computed first when the cache holds 0.
    int GetChecksum();
    void SetChecksum(int checksum) { mChecksum = checksum; }
    // Writes "Your plugin's checksum is N." to the game log, computed afresh.
    void ReportChecksum();

    // ---- The record of the card database (Plugin.cpp) ----
    // The number of cards of the card database.
    int GetNumEntries() const override;
    // Empties the card list.
    void Clear() override;
    // " PluginClass::Print:", the number of cards and every name in library order, to standard
    // output.
    void Print() override;

    // ---- Tagged element readers (PluginInfoElements.cpp); each returns false ----
    bool ReadGlobalStat(std::string body);
    bool ReadPlayerStat(std::string body);
    bool ReadZone(std::string body);
    bool ReadDeckZone(std::string body);
    bool ReadPhase(std::string body);
    bool ReadGeneralFunction(std::string body);
    bool ReadCardFunction(std::string body);
    bool ReadSettings(std::string body);
    // Applies one definition element (its kind and value fields).
    void ReadSetting(const std::string& element);

    // ---- Keyword forms (PluginKeyword*.cpp) ----

    // Reads the KEY:value form at path. False on success; true when the file cannot be read or
    // has no PLUGINVERSION key.
    bool ReadOldPluginInfo(const char* path);
    // Reads the oldest word form of plugins/<name>/plugininfo.txt. TRUE on success, false on
    // failure (the opposite of the other readers).
    bool ReadOldPluginInfoFunctions(const char* name);
    // Reads plugins/<plugin>/setlist.txt: the card data files (read at once), the formats, then
    // the card sort. Returns false.
    bool ReadSetList();

    // ---- Booster packs of every form (PluginPack*.cpp); the criteria name card columns ----
    // Reads the packs of packs/: packdefinitions.xml, then packdefinitions1.xml to
    // packdefinitions199.xml until one is missing (a missing first file does not stop the
    // search). A pack whose name an earlier one has (case aside) is left out, as is the 201st.
    void ReadOldPackDefinitions();
    // The older text forms of packs/packdefinitions.txt: the keyed form (one pack of KEY:value
    // lines, the file's first word beginning with "PACKVERSION:") and the word-list form (packs of
    // words and quoted texts). Each appends what it reads to the packs.
    void ReadKeyedPackDefinitions(const std::string& text);
    void ReadWordListPackDefinitions(const std::string& text);
    // Parses "\"Column\" EVAL \"data\""; true on success.
    bool ParsePackCriterion(int& column, int& eval, std::string& data, const char* text) const;

    // ---- Images of the counters (PluginCardSideFiles.cpp, PluginImages.cpp) ----
    // Loads the spawned-card image as the image of counter colour 0; the card back's slot when
    // the plug-in has none.
    void LoadSpawnedCardImage();
    // Loads the counter image of each colour that an add-counter card function uses; -1 for the
    // other colours.
    void LoadCounterImages();

private:
    // Forgets the last load's version record and checksum and takes pluginName as the name; the
    // path of its plugininfo.txt.
    std::string StartLoad(const std::string& pluginName);
    // The legacy program's load: the keyword form, else the oldest form.
    void LoadLegacyForms(const std::string& pluginName);
    // Applies the header row of the card data files to the column tables (the tagged form).
    void ReadHeaderRow(const std::vector<std::string>& files);
    // The tagged form's transfer parameters of element into slot t; true when valid.
    bool ReadTransferParameters(const std::string& element, int t);
    // Keyword forms: a game zone for every deck zone after the first, which loads into it.
    void AddGameZonesForDeckZones();
    // The column order: the shown columns in column order.
    void BuildColumnOrder();

    // The oldest form's sections in file order, each true when read; the reader is defined with
    // them (PluginKeywordForm.cpp).
    class OldFormReader;
    bool ReadOldStats(OldFormReader& read);
    bool ReadOldZones(OldFormReader& read);
    bool ReadOldPhases(OldFormReader& read);
    bool ReadOldGeneralFunctions(OldFormReader& read);
    // The six numbers and letters of a TRANSFERCARD function, stored as they are read.
    bool ReadOldTransfer(OldFormReader& read, Transfer& transfer);
    bool ReadOldCardFunctions(OldFormReader& read);
    bool ReadOldColumns(OldFormReader& read);

    bool mIsDefinitionLoaded = false;
    int mDefinitionForm = 0;
    int mChecksum = 0;
};

// True when name is a bare folder name below plugins/ (no "/" or "\\" in it) that does not lead out
// of plugins/, as the name of a plug-in must be.
bool IsPluginFolderName(const std::string& name);

// Deletes the state's plug-in and takes plugin (not null) in its place.
void ReplacePlugin(StateClass& state, PluginClass* plugin);
