// What the player used last with the plug-in: the recent tokens, the recent sounds sent and
// received, and the recent index ring. The plug-in's preferences keep them.
#pragma once

#include <array>
#include <deque>
#include <string>

class PluginRecentLists
{
public:
    static constexpr int kMaxRecentTokens = 10;
    static constexpr int kMaxRecentSounds = 30;
    static constexpr int kMaxRecentIndexRing = 100;

    // Recent tokens 0..9, newest first.
    int GetNumRecentTokens() const { return mNumRecentTokens; }
    void SetNumRecentTokens(int count) { mNumRecentTokens = count; }
    const char* GetRecentToken(int i) const;
    void SetRecentToken(int i, const char* name);
    // Puts name first: a known name changes places with entry 0; a new one pushes the rest down.
    void AddRecentToken(const char* name);
    // Recent SoundShare sounds 0..29, newest first; the finds give -1 when nothing matches.
    const char* GetRecentOutgoingSound(int i) const;
    void SetRecentOutgoingSound(int i, const char* name);
    void AddRecentOutgoingSound(const char* name);
    int FindRecentOutgoingSound(const char* name) const;
    const char* GetRecentIncomingSound(int i) const;
    void SetRecentIncomingSound(int i, const char* name);
    void AddRecentIncomingSound(const char* name);
    int FindRecentIncomingSound(const char* name) const;
    // Recent index ring: newest first, at most 100.
    void AddToRecentIndexRing(int value);
    bool RecentIndexRingContains(int value) const;

protected:
    ~PluginRecentLists() = default;

    std::array<std::string, kMaxRecentSounds> mRecentOutgoingSounds;
    std::array<std::string, kMaxRecentSounds> mRecentIncomingSounds;
    std::deque<int> mRecentIndexRing;
    int mNumRecentTokens = 0;
    std::array<std::string, kMaxRecentTokens> mRecentTokens;
};
