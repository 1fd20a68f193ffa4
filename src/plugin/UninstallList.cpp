/*
 * Deletes files and folders that the loaded plug-in lists as outdated. ApplyUninstallList cuts the
 * block out of the list file and hands it to RunUninstallBlock, which compares the list's date
 * with the last run's date kept in the plug-in object. Only then does each removepath entry go to
 * RemovePath, which checks the path, logs it and deletes it. The block's text is consumed along
 * the way: an element is cut out once read, so the next search finds the following one.
 */
#include "plugin/UninstallList.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TagText.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

// Expects six digits with the month in the middle pair: 240131 passes, 241301 fails on month 13.
// The day is not checked.
bool IsListDate(const std::string& date)
{
    if (date.size() != 6)
        return false;
    for (const char c : date)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    // The digits are verified by now, so stoi cannot throw here.
    const int month = std::stoi(date.substr(2, 2));
    return month >= 1 && month <= 12;
}

// Removes the first element of name from text.
void RemoveElement(std::string& text, std::string_view name)
{
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t start = text.find(open);
    // The closing tag is searched from the opening one on, so a stray one further up is not paired
    // with it.
    const size_t end = start == std::string::npos ? std::string::npos : text.find(close, start);
    if (end != std::string::npos)
        text.erase(start, end + close.size() - start);
}

// Removes what one removepath names inside the plug-in's folder, never following a link.
void RemovePath(const std::string& plugin, std::string entry)
{
    // The trailing slash is the only mark of a folder entry, so it is noted before the slashes are
    // stripped.
    const bool isFolder = !entry.empty() && entry.back() == '/';
    while (!entry.empty() && entry.back() == '/')
        entry.pop_back();
    const std::string path = "plugins/" + plugin + "/" + entry;
    if (const char* why = WhyPluginPathRefused(path, plugin)) {
        WritePluginLogString("Refused to uninstall \"" + path + "\": " + why + ".");
        return;
    }
    std::error_code error;
    // symlink_status describes a link itself, so a link to a folder does not count as a directory
    // and is deleted like a file.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(status))
        return;
    const std::string shown = path + (isFolder ? "/" : "");
    const std::string line = "Uninstalling outdated " + shown + "...";
    std::cout << line << std::endl;
    WritePluginLogString(line);
    WriteGameLogString(line);
    // A real directory goes only when its entry ended in a slash; named without one, it stays.
    if (isFolder && std::filesystem::is_directory(status))
        PlatformDeleteFolderTree(path);
    else if (!std::filesystem::is_directory(status))
        PlatformDeleteFile(path);
}

}  // namespace

void ApplyUninstallList()
{
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr || !IsPluginFolderName(plugin->GetName()))
        return;
    std::string text;
    if (!ReadConfinedFile(std::string("plugins/") + plugin->GetName() + "/uninstall.txt", kTextFileCap, text))
        return;
    const size_t open = text.find("<uninstall>");
    if (open == std::string::npos)
        return;
    const size_t close = text.find("</uninstall>", open);
    if (close == std::string::npos) {
        WriteGameLog("Unknown uninstall.txt format.");
        return;
    }
    const size_t start = open + std::string("<uninstall>").size();
    RunUninstallBlock(text.substr(start, close - start));
}

bool RunUninstallBlock(std::string text)
{
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return true;
    std::string date;
    if (GetTagText(text, "dateYYMMDD", date) && !date.empty()) {
        RemoveElement(text, "dateYYMMDD");
        if (!IsListDate(date))
            return true;
    }
    const std::string last = plugin->GetLastUninstallDate();
    // Six digits in year, month, day order compare as text like dates: "240110" is later than
    // "231230". A list without a date has an empty one, which is never later, so it runs only
    // while no last date is stored.
    if (!last.empty() && !(date > last)) {
        std::cout << date << " >?:" << last << std::endl;
        return true;
    }
    std::string entry;
    while (GetTagText(text, "removepath", entry)) {
        RemoveElement(text, "removepath");
        RemovePath(plugin->GetName(), entry);
    }
    char today[16] = {};
    GetShortDateText(today);
    plugin->SetLastUninstallDate(today);
    return false;
}
