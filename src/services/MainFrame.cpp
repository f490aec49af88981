/*
 * Keeps the registered main window in one pointer; until one is set, both getters return nullptr.
 */
#include "services/MainFrame.h"

namespace {
MainFrame *g_frame = nullptr;
}

MainFrame *mainFrame() { return g_frame; }
void setMainFrame(MainFrame *frame) { g_frame = frame; }
QWidget *mainFrameWidget() { return g_frame ? g_frame->frameWidget() : nullptr; }
