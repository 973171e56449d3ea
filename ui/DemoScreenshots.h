#pragma once
// The demo's picture mode (KAMEYA7_SCREENSHOTS=<folder>): the program saves
// the search window when the recorder has been found, the main window once
// its panel has unfolded and the About window, prints each file's path and
// ends after the About window. With KAMEYA7_SCREENSHOTS_ALL=1 it shows and
// saves every one of the eighteen windows in turn, with the live values of
// the recorder, before the About window. A message box that shows up
// meanwhile is saved and answered with its default button, so the mode never
// waits for a user. Beside the pictures it writes fonts.txt and fit.txt
// (PictureChecks.h).
#include <QString>

// Call after CreateWindows and before the main window is shown.
void InstallDemoScreenshots(const QString& folder);

// Started on a storage file: saves each page of the storage window
// ("storage-page1.png" …), prints each file's path and ends.
void InstallStorageScreenshots(const QString& folder);
