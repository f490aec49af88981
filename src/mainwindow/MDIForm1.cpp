#include "mainwindow/MDIForm1.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

#include "document/DocumentTable.h"
#include "platform/Prompts.h"

namespace {
MDIForm1 *g_mainForm = nullptr;
constexpr int kStatusPanelCount = 6;
}

MDIForm1 *mainForm() { return g_mainForm; }

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent) {
    setObjectName("MDIForm1");
    setWindowTitle(kAppTitle);
    MDIArea = new QMdiArea(this);
    MDIArea->setObjectName("MDIArea");
    MDIArea->setBackground(palette().dark());
    setCentralWidget(MDIArea);

    QStatusBar *bar = statusBar();
    bar->setObjectName("StatusBar1");
    for (int i = 1; i <= kStatusPanelCount; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels << panel;
        if (i == 1)
            bar->addWidget(panel, 1);
        else
            bar->addPermanentWidget(panel);
    }
    StatusPanels[0]->setText(tr("Press F1 for Help"));
    setPromptsParent(this);
    resize(900, 650);

    g_mainForm = this;
    setDocumentArea(MDIArea);
    installDocumentWindowProvider();
}

MDIForm1::~MDIForm1() {
    if (g_mainForm == this)
        g_mainForm = nullptr;
    setPromptsParent(nullptr);
}

void MDIForm1::setStatusMessage(const QString &text) { setStatusPanelText(1, text); }
QString MDIForm1::statusMessage() const { return statusPanelText(1); }

void MDIForm1::setStatusPanelText(int panel, const QString &text) {
    if (panel >= 1 && panel <= StatusPanels.size())
        StatusPanels[panel - 1]->setText(text);
}

QString MDIForm1::statusPanelText(int panel) const {
    return panel >= 1 && panel <= StatusPanels.size() ? StatusPanels[panel - 1]->text() : QString();
}
