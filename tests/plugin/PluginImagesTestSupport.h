// A plug-in "Game" of three columns in a state object made on an OpenGL window, so that its card
// images become textures, with a clock that moves when told and an HTTP server for downloads.
#pragma once

#include "PluginTestSupport.h"

#include "core/LoopClock.h"
#include "plugin/Downloads.h"
#include "ui/DrawTestWindow.h"

#include "support/HttpTestServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A 24-bit BMP picture of width x height in one grey.
inline std::string MakeBmp(int width, int height)
{
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::string bmp(size, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    for (size_t i = 54; i < bmp.size(); ++i)
        bmp[i] = static_cast<char>(0x80);
    return bmp;
}

class PluginImagesTest : public PluginTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(64, 64));
        SetLoopClock(&clock);
        state.Renew();
        plugin().SetName("Game");
        plugin().SetNumColumns(3);
    }
    void TearDown() override
    {
        if (gState != nullptr) {
            gState->GetDownloadQueue()->Stop();
            FlushPendingLogLines();
            state.Drop();
        }
        SetLoopClock(nullptr);
        CloseDrawTestWindow();
    }

    PluginClass& plugin() { return *gState->GetPlugin(); }

    void ReadCards(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            plugin().ReadCardDataRow(0, line.c_str());
        plugin().SortCards();
    }

    // Every plug-in log line so far.
    std::vector<std::string> PluginLog()
    {
        FlushPendingLogLines();
        return CapturedLogs::Plugin();
    }

    bool LogHas(const std::string& line)
    {
        for (const std::string& l : PluginLog())
            if (l == line)
                return true;
        return false;
    }

    bool IsLoaded(int card) { return plugin().GetCardImages().IsImageLoaded(plugin().GetCardFirstImageSlot(card)); }

    FakeLoopClock clock{1000, 1700000000};
    HttpTestServer server;
};
