// The lobby's user entries, their list and their line-based text forms.
#pragma once

#include "core/RecordList.h"
#include "net/NetworkBase.h"
#include "net/PlayerEntry.h"

#include <deque>
#include <string>

// One lobby user: a player entry as the lobby keeps it, with the e-mail address and the note of
// the user's profile.
class ClientClass : public PlayerClass
{
public:
    // Lines of the text form: name, avatar, plug-in, version, WAN IP, LAN IP, e-mail, note, GUID,
    // id, port, account type, colour.
    static constexpr int kNumTextLines = 13;

    ClientClass();

    const char* GetEmail() const { return mEmail.c_str(); }
    void SetEmail(const std::string& email) { mEmail = email; }
    const char* GetNote() const { return mNote.c_str(); }
    void SetNote(const std::string& note) { mNote = note; }
    // The lobby account's password of the player profile; never part of the text form and never
    // logged.
    const char* GetAccountPassword() const { return mAccountPassword.c_str(); }
    void SetAccountPassword(const std::string& password) { mAccountPassword = password; }

    // Clears out and writes the thirteen lines; a CR or LF inside a field is written as a blank.
    // Returns the text's length.
    int Serialise(std::string& out) const;
    // Reads the thirteen lines into the fields, each as soon as its line is read. True when a
    // line is missing (the fields read so far stay).
    bool Parse(const char* text);
    bool Parse(const std::string& text);
    // Developer output: name, id, GUID, address, WAN and LAN IP, port.
    void Print() const;

private:
    std::string mEmail;
    std::string mNote;
    std::string mAccountPassword;
};

// The lobby's users by value, in the order they were added; your id is the local user's.
class ClientRecordClass : public RecordList<ClientClass, NetRecordClass>
{
public:
    void Print() override;

    // Replaces the entry with the same id, or appends a copy. Returns 0; -1 when refused (full).
    int AddOrReplace(const ClientClass& entry);
    // Removes the entry at index, keeping the order; nothing for an invalid index.
    void RemoveAt(int index);
    // Remove the first entry with that id or system address, if any.
    void RemoveById(int id);
    void RemoveBySystemAddress(const SystemAddress& address);

    // Index of the first entry with id; -1 none.
    int FindIndexById(int id) const;
    int GetIndexFromId(int id) const { return FindIndexById(id); }
    // Index of the first entry with that system address; -1 none.
    int FindIndexBySystemAddress(const SystemAddress& address) const;
    // Index of the first entry whose name equals name exactly; -1 none.
    int FindIndexByName(const char* name) const;
    // Index of the only entry whose name begins with prefix (any case); -1 when none or several.
    int FindUniqueByNamePrefix(const char* prefix) const;
    // Name of the entry with id; "Unknown" when none.
    const char* GetNameById(int id) const;
    // The same name copied into buffer (size bytes, always terminated).
    void CopyNameById(char* buffer, size_t size, int id) const;
    // Number of load-test bots (account type 7).
    int CountBots() const;
    // Clears this list, then adds or replaces each entry of other in order.
    void CopyFrom(const ClientRecordClass& other);

    // The count line, then each entry's thirteen lines and an empty line. Returns the length.
    int Serialise(std::string& out) const;
    // Clears the list and reads the text form; true on failure (the entries read before stay).
    bool Parse(const char* text);
    bool Parse(const std::string& text);
};
