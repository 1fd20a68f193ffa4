// A working folder with the installed plug-in Fenwick loaded, a file beside it and one outside
// the working folder, an HTTP server to update from, and the main loop's download step played by
// hand (the program's own lives above the plug-in library).
#pragma once

#include "core/Files.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"
#include "support/CapturedLogLines.h"
#include "support/HttpTestServer.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

class PluginInstallTest : public WorkFolderTest
{
protected:
    PluginInstallTest()
    {
        folder.WriteFile("plugins/Fenwick/plugininfo.txt", "<plugin>old rules</plugin>\n");
        folder.WriteFile("plugins/Fenwick/sets/base.txt", "old cards\n");
        folder.WriteFile("keep.txt", "beside the plug-ins");
        std::ofstream(outside.Path() + "/keep.txt") << "outside";
        std::filesystem::create_directory(outside.Path() + "/far");
        std::ofstream(outside.Path() + "/far/inside.txt") << "far";
        // A link inside the plug-in that leads out of it.
        std::filesystem::create_directory_symlink(outside.Path() + "/far", folder.Path() + "/plugins/Fenwick/out");
        gState->GetPlugin()->SetName("Fenwick");
        gState->SetIsPluginLoaded(true);
    }
    ~PluginInstallTest() override { FlushPendingLogLines(); }

    // Every file of the working folder (but the downloaded list and the debug file) and the outside folder, with its
    // content; links as links.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const std::string& root : {folder.Path(), outside.Path()})
            for (auto it = std::filesystem::recursive_directory_iterator(root);
                 it != std::filesystem::recursive_directory_iterator(); ++it) {
                const std::string path = it->path().string();
                if (it->is_symlink())
                    files[path] = "-> " + std::filesystem::read_symlink(it->path()).string();
                else if (it->is_regular_file() && path != folder.Path() + "/updatelist.txt" &&
                         path != folder.Path() + "/000Debug.txt")
                    files[path] = ReadTextFile(path);
            }
        return files;
    }

    // The main loop's steps for the update list and the downloads until both are done: the list
    // worked through, then each download started, waited for, completed and called back.
    bool PumpDownloads()
    {
        DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
        for (;;) {
            // The list is worked through in time slices, as the main loop's passes do; a list that
            // arrived with the last download (its callback starts it) is worked before the next.
            while (IsUpdateListPending())
                PumpUpdateList();
            if (queue.GetNumEntries() == 0)
                return true;
            if (queue.StartNext() != 0)
                return false;
            if (!WaitUntil([&] { return queue.GetResult() != 0; }, std::chrono::seconds(20)))
                return false;
            const DownloadFileEntry finished = queue.GetCurrentEntry();
            const int result = queue.GetResult();
            queue.RemoveAt(queue.FindById(finished.GetId()));
            const DownloadCallback callback =
                result == 1 ? finished.GetSuccessCallback() : finished.GetFailureCallback();
            if (callback != nullptr)
                callback(finished.GetId());
            queue.SetIsActive(false);
        }
    }

    // Whether a plug-in log line holds text.
    bool Logged(const std::string& text) const
    {
        return std::any_of(log.plugin.begin(), log.plugin.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::string PluginLog() const
    {
        std::string all;
        for (const std::string& line : log.plugin)
            all += line + "\n";
        return all;
    }

    static std::string Checksum(const std::string& content) { return std::to_string(GetTextChecksum(content)); }

    // Serves the update list, then runs the update as the program does.
    bool Update(const std::string& list)
    {
        server.SetFile("/fen/updatelist.txt", list);
        if (!QueueUpdateListDownload(server.Url("/fen/updatelist.txt").c_str(), ListArrived, nullptr))
            return false;
        return PumpDownloads();
    }
    static void ListArrived(int)
    {
        std::string name;
        AutoUpdatePlugin(name);
    }

    // Serves the file and gives its line of the update list.
    std::string Line(const std::string& path, const std::string& content)
    {
        server.SetFile("/fen/" + path, content);
        return "plugins/Fenwick/" + path + " " + server.Url("/fen/" + path) + " " + Checksum(content) + "\n";
    }

    OutsideFolder outside;
    HttpTestServer server;
    TestState state;
    CapturedLogLines log;
};
