// The lobby's user entries and their list. So far only what the network layer uses; the lobby
// server adds the rest of a user's fields.
#pragma once

#include "net/NetworkBase.h"
#include "net/PlayerEntry.h"

#include <deque>

// One lobby user: a player entry as the lobby keeps it, with the e-mail address and the note of
// the user's profile.
class ClientClass : public PlayerClass
{
public:
    const char* GetEmail() const { return mEmail.c_str(); }
    void SetEmail(const std::string& email) { mEmail = email; }
    const char* GetNote() const { return mNote.c_str(); }
    void SetNote(const std::string& note) { mNote = note; }
    // The lobby account's password of the earlier program's player profile; never sent in the
    // entry's text form and never logged.
    const char* GetAccountPassword() const { return mAccountPassword.c_str(); }
    void SetAccountPassword(const std::string& password) { mAccountPassword = password; }

private:
    std::string mEmail;
    std::string mNote;
    std::string mAccountPassword;
};

// The lobby's users by value, in the order they were added; your id is the local user's.
class ClientRecordClass : public NetRecordClass
{
public:
    int GetNumEntries() const override;
    void Clear() override;

    // The entry at index; null for an invalid index.
    ClientClass* GetEntry(int index);
    // Replaces the entry with the same id, or appends a copy. Returns its index; -1 when full.
    int AddOrReplace(const ClientClass& entry);
    // Removes the entry at index; nothing for an invalid index.
    void RemoveAt(int index);
    // Index of the entry with id; -1 none.
    int FindIndexById(int id) const;
    int GetIndexFromId(int id) const { return FindIndexById(id); }
    // Name of the entry with id; "Unknown" when none.
    const char* GetNameById(int id) const;

private:
    std::deque<ClientClass> mEntries;
};
