#include "media/MediaDialogs.h"

#include "media/frmImage.h"
#include "media/Usemap.h"
#include "services/ModalDialog.h"

void showImageDialog() { showModal<frmImage>(); }

void showImageMapWizard() { showModal<Usemap>(); }
