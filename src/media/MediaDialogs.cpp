#include "media/MediaDialogs.h"

#include "dialogs/text/ModalDialog.h"
#include "media/Usemap.h"
#include "media/frmImage.h"

void showImageDialog() { showModal<frmImage>(); }

void showImageMapWizard() { showModal<Usemap>(); }
