/*
 * Offers five exclusive alignment choices and wraps the selection in the tag pair paragraphTags
 * builds for the chosen one. The radio buttons' indexes 0 to 4 are turned straight into
 * ParagraphAlignment values, and the upper-case and DIV settings decide the form of the tags.
 */
#include "dialogs/text/frmParagraph.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/text/ParagraphHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "services/Insertion.h"
#include "services/Settings.h"

frmParagraph::frmParagraph(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmParagraph"));
    setWindowTitle(QStringLiteral("Paragraph"));
    setHelpTopic(this, 67);
    auto *frame = new QGroupBox(QStringLiteral("Alignment"), this);
    auto *options = new QVBoxLayout(frame);
    auto *group = new QButtonGroup(this);
    const char *const captions[] = {"Left", "Center", "Right", "Justify", "Indent"};
    for (int i = 0; i < 5; ++i) {
        optAlignment[i] = new QRadioButton(QLatin1String(captions[i]), frame);
        optAlignment[i]->setObjectName(QStringLiteral("optAlignment(%1)").arg(i));
        // The button id equals the array index.
        group->addButton(optAlignment[i], i);
        options->addWidget(optAlignment[i]);
    }
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.column());
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, &frmParagraph::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmParagraph::reject);
}

void frmParagraph::cmdOK_Click() {
    // No button is checked when the dialog opens, so OK without a choice passes None.
    ParagraphAlignment alignment = ParagraphAlignment::None;
    for (int i = 0; i < 5; ++i) {
        if (optAlignment[i]->isChecked()) {
            // Relies on the enum's values 0 to 4 following the Left, Center, Right, Justify,
            // Indent order of the captions.
            alignment = ParagraphAlignment(i);
            break;
        }
    }
    const TagPair tags = paragraphTags(alignment, settings().TagCaseUpper == 1, settings().DivAlignOn == 1);
    InsertTagPair(tags.open, tags.close, false);
    accept();
}
