// The lobby state's hooks: the Server tab's status line and unseen chat count.
#include "server/ServerHooks.h"

#include "app/ProgramHooks.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/lobby/ServerView.h"
#include "screens/gamewindow/StatusLines.h"

void InstallServerHooks()
{
    gServerHooks.SetServerStatusLine = SetServerStatusLine;
    gServerHooks.RefreshUnseenServerChatCount = RefreshUnseenServerChatCount;

    InstallServerViewHooks();
}
