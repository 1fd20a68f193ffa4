// What only the legacy program has, installed at its start-up once the state object exists.
#pragma once

void InstallLegacyParts();
