#pragma once

// The openers of the image dialogs on the active page; with no page open nothing happens.

// Insert Image, empty.
void showImageDialog();
// The image-map wizard; it leaves its result in PendingBodyHtml for the menu item.
void showImageMapWizard();
