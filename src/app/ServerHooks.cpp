// The lobby state's hooks: the Server tab's status line and unseen chat count.
#include "server/ServerHooks.h"

#include "app/ProgramHooks.h"
#include "screens/PanelRefreshers.h"
#include "screens/ServerView.h"
#include "screens/StatusLines.h"

void InstallServerHooks()
{
    gServerHooks.SetServerStatusLine = SetServerStatusLine;
    gServerHooks.RefreshUnseenServerChatCount = RefreshUnseenServerChatCount;

    InstallServerViewHooks();
}
