// What only the earlier program has, installed at its start-up once the state object exists.
#pragma once

void InstallEarlierParts();
