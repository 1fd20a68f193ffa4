// The legacy program's widgets: no key capture, copying with Meta in inputs that cannot be
// edited, no modified arrows, logs without links that start afresh when full, no language list
// and no forbidden characters.
#pragma once

void InstallLegacyWidgets();
