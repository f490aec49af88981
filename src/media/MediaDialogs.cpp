/*
 * Each opener shows its dialog modally through showModal. The frames opener runs the chooser first
 * and then opens the wizard it picked.
 */
#include "media/MediaDialogs.h"

#include "media/Applet.h"
#include "media/CstmFrame.h"
#include "media/FrameMaker.h"
#include "media/Frames.h"
#include "media/Usemap.h"
#include "media/frmEmbed.h"
#include "media/frmImage.h"
#include "services/ModalDialog.h"

void showImageDialog() { showModal<frmImage>(); }

void showImageMapWizard() { showModal<Usemap>(); }

void showFramesChooser() {
    // With no page open, not even the chooser shows.
    if (!activeEditor())
        return;
    Frames::Choice choice = Frames::NoChoice;
    {
        // The chooser is gone before the wizard shows.
        Frames chooser(dialogParent());
        chooser.exec();
        // The choice is read before the chooser goes out of scope.
        choice = chooser.choice;
    }
    // Any other choice, NoChoice included, opens nothing.
    if (choice == Frames::DoItYourself)
        showModal<FrameMaker>();
    else if (choice == Frames::CustomMade)
        showModal<CstmFrame>();
}

void showAppletDialog() { showModal<Applet>(); }

void showMultimediaDialog() { showModal<frmEmbed>(); }
