#pragma once

// The openers of the image, frame, applet and multimedia dialogs on the active page; with no page
// open nothing happens.

// Insert Image, empty.
void showImageDialog();
// The image-map wizard; it leaves its result in PendingBodyHtml for the menu item.
void showImageMapWizard();
// The frame chooser, then the wizard it chose; the wizard writes the frameset at the caret.
void showFramesChooser();
// The Java applet dialog, empty.
void showAppletDialog();
// The sound/multimedia object dialog; it leaves its result in PendingBodyHtml for the menu item.
void showMultimediaDialog();
