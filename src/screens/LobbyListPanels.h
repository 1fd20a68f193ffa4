// The lobby columns of the server view: the player info, the player list and the game list.
#pragma once

class ViewportClass;

void BuildPlayerInfoPanel(ViewportClass* column);
void BuildPlayerListPanel(ViewportClass* column);
void BuildGameListPanel(ViewportClass* column);

// Place each column's widgets again after the server view gave the column a new height.
void FitPlayerInfoColumn();
void FitPlayerListColumn();
void FitGameListColumn();
