#include "effects/frmCustomEffect.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "effects/CustomEffectFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "services/Insertion.h"
#include "services/ModalDialog.h"

frmCustomEffect::frmCustomEffect(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCustomEffect"));
    setWindowTitle(QStringLiteral("Custom Effect"));
    // Makes a named label on this dialog; it starts empty unless text is given.
    const auto label = [this](const char *name, const QString &text = QString()) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        // A file's texts are shown as written, never read as markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lblEffectName = label("lblEffectName");
    QFont bold = lblEffectName->font();
    bold.setBold(true);
    lblEffectName->setFont(bold);
    lblAuthor = label("lblAuthor", QStringLiteral("Author:"));
    lblAuthorName = label("lblAuthorName");
    lblCopyright = label("lblCopyright");
    fraDescription = new QGroupBox(QStringLiteral("Description"), this);
    fraDescription->setObjectName(QStringLiteral("fraDescription"));
    lblDescription = label("lblDescription");
    // Moved into the group box, so the description is drawn inside its frame.
    lblDescription->setParent(fraDescription);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *description = new QVBoxLayout(fraDescription);
    description->addWidget(lblDescription, 1);
    cmdInsert = new QPushButton(QStringLiteral("&Insert"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdInsert->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *author = new QHBoxLayout;
    author->addWidget(lblAuthor);
    author->addWidget(lblAuthorName, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInsert);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblEffectName);
    layout->addLayout(author);
    layout->addWidget(lblCopyright);
    layout->addWidget(fraDescription, 1);
    layout->addLayout(buttons);
    // The size is fixed from twips, so a long description wraps inside the frame rather than
    // growing the window.
    setFixedSize(twipsToPixelsX(5670), twipsToPixelsY(4020));

    connect(cmdInsert, &QPushButton::clicked, this, &frmCustomEffect::cmdInsert_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCustomEffect::cmdCancel_Click);
}

bool frmCustomEffect::LoadEffect(const QString &strFilename) {
    CustomEffect effect;
    // On a failed read the labels and the stored code are left untouched.
    if (!readCustomEffect(strFilename, effect))
        return false;
    lblEffectName->setText(effect.name);
    lblAuthorName->setText(effect.author);
    lblCopyright->setText(QStringLiteral("Copyright ") + effect.copyright);
    lblDescription->setText(effect.description);
    strHeadCode = effect.headCode;
    strBodyCode = effect.bodyCode;
    return true;
}

void frmCustomEffect::cmdInsert_Click() {
    // Copies are passed, so strHeadCode and strBodyCode stay as loaded whatever the insertion does
    // with its arguments.
    QString head = strHeadCode;
    QString body = strBodyCode;
    InsertHtmlInPage(head, body);
    accept();
}

void frmCustomEffect::cmdCancel_Click() { reject(); }

void showCustomEffect(const QString &file) {
    // With no active editor there is nowhere to insert, and nothing is shown, not even a message.
    if (!activeEditor())
        return;
    frmCustomEffect dialog(dialogParent());
    if (!dialog.LoadEffect(file)) {
        prompts().message(QStringLiteral("The custom effect file could not be read:\n") + file);
        return;
    }
    // The exec result is not needed: Insert has already inserted the code before it accepts.
    dialog.exec();
}
