// The legacy program's Plugin page, with the plug-in finder on the page, and its ways of the
// page's shared callbacks.
#pragma once

#include <string>

class PluginFinderRecordClass;
class ViewportClass;

// Builds the page's widgets into page.
void BuildLegacyPluginPage(ViewportClass* page);
// The list's name, its number of plug-ins and its date, which shows only when the list has one.
void ShowFinderListInfo(const PluginFinderRecordClass& list);
// Explains in the plug-in log only, without a message box.
void ExplainMissingUpdateUrl();
// The page has no install button of its own: the chosen version's address goes into the update
// field, for "Update from URL:", and into the address label.
void TakeFinderQualityUrl(const std::string& url);
// The shown quality buttons in one row, the quality label after them.
void PlaceFinderQualityButtons();
