#pragma once
#include <QString>

// Program-wide values of the Preferences windows.
struct PreferencesState {
    // The folder Choose Folder hands out: emptied when it opens, set by its OK. Callers only read it,
    // so the dialog starts where the last OK left it.
    QString ChosenFolder;
};
PreferencesState &preferencesState();
void resetPreferencesStateForTest();
