/*
 * The Java applet dialog. Its Properties page has the class file, alternative text, codebase and a
 * parameter list; its Layout page has the sizes, spacing, an alignment list and the alignment
 * preview. The alignment list sets `AlignAttribute` and the preview through `Combo1_Click`, and
 * `chooseAlign` does the same for a value read from a tag. `editTag` stores the tag and a snapshot
 * of the fields as they stand then. On OK `choices` collects the fields, and the result either
 * replaces the stored tag or inserts new markup. Closing the dialog by any route clears the
 * service's edit-tag mode.
 */
#include "media/Applet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/AppletHtml.h"
#include "media/BrowsedFile.h"
#include "media/ImageHtml.h"
#include "media/Parametr.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/FormUnits.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/UpDown.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {

// Explanations keyed by the exact alignment list text; "None" has no entry and so gets no
// explanation.
const std::pair<const char *, const char *> kExplanations[] = {
    {"Top", "Aligns the top of the applet with the top of the tallest item (image, text, etc.) in the line."},
    {"Middle", "Aligns the middle of the applet with the middle of the baseline text."},
    {"Bottom(Default)", "Aligns the bottom of the applet with the baseline of the text."},
    {"Left", "Aligns applet to the left margin and wraps multiple lines of text next to (to the right of) the image."},
    {"Right", "Aligns applet to the right margin and wraps multiple lines of text next to (to the left of) the image."},
    {"Texttop", "Aligns the top of the applet with the top of the tallest text in the line."},
    {"Absmiddle", "Aligns the middle of the applet with the middle of the largest item in the line."},
    {"Baseline", "Aligns the bottom of the applet with the baseline of the text."},
    {"Absbottom", "Aligns the bottom of the applet with the bottom of the lowest item in the line."},
};
}  // namespace

Applet::Applet(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Applet"));
    setWindowTitle(QStringLiteral("Java Applet"));
    setHelpTopic(this, 29);

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QStringLiteral(" Applet Properties "));
    TabStrip1->addTab(QStringLiteral(" Layout "));
    pages = new QStackedWidget(this);
    // Page i of the stack belongs to tab i, which lets `TabStrip1_Click` use the tab index as the
    // page index.
    for (int i = 0; i < 2; ++i) {
        Picture1[size_t(i)] = new QWidget(pages);
        Picture1[size_t(i)]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        pages->addWidget(Picture1[size_t(i)]);
    }

    QWidget *p0 = Picture1[0];
    Text1 = named(new QLineEdit(p0), "Text1");
    btnBrowse = named(new QToolButton(p0), "btnBrowse", "Browse for Java applet...");
    btnBrowse->setText(QStringLiteral("..."));
    Text4 = named(new QLineEdit(p0), "Text4");
    Text5 = named(new QLineEdit(p0), "Text5");
    auto *parameters = new QGroupBox(QStringLiteral("Parameters"), p0);
    List1 = named(new QListWidget(parameters), "List1");
    Command4 = named(new QPushButton(QStringLiteral("&Add..."), parameters), "Command4");
    cmdRemove = named(new QPushButton(QStringLiteral("&Remove"), parameters), "cmdRemove");
    for (QPushButton *b : {Command4, cmdRemove})
        b->setAutoDefault(false);
    auto *gp = new QGridLayout(parameters);
    gp->addWidget(new QLabel(QStringLiteral("Insert applet parameters in the box below:"), parameters), 0, 0, 1, 2);
    gp->addWidget(List1, 1, 0, 3, 1);
    gp->addWidget(Command4, 1, 1);
    gp->addWidget(cmdRemove, 2, 1);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(Text1, 1);
    fileRow->addWidget(btnBrowse);
    auto *l0 = new QVBoxLayout(p0);
    l0->addWidget(new QLabel(QStringLiteral("Java Applet filename:"), p0));
    l0->addLayout(fileRow);
    l0->addWidget(new QLabel(QStringLiteral("ALTernative text for browsers not supporting Java:"), p0));
    l0->addWidget(Text4);
    l0->addWidget(new QLabel(QStringLiteral("Codebase (Applet directory):"), p0));
    l0->addWidget(Text5);
    l0->addWidget(parameters, 1);

    QWidget *p1 = Picture1[1];
    auto *layoutFrame = new QGroupBox(QStringLiteral("Layout"), p1);
    Text3 = named(new QLineEdit(layoutFrame), "Text3");
    Text2 = named(new QLineEdit(layoutFrame), "Text2");
    Text7 = named(new QLineEdit(layoutFrame), "Text7");
    Text6 = named(new QLineEdit(layoutFrame), "Text6");
    // Each spin control is tied to its text box and keeps the horizontal and vertical spacing
    // between 0 and 100.
    UpDown1 = named(new UpDown(Text7, 0, 100, layoutFrame), "UpDown1");
    UpDown2 = named(new UpDown(Text6, 0, 100, layoutFrame), "UpDown2");
    Combo1 = named(new QComboBox(layoutFrame), "Combo1");
    auto *gl = new QGridLayout;
    const std::pair<const char *, QWidget *> fields[] = {{"Applet Width:", Text3}, {"Applet Height:", Text2},
                                                         {"Horizontal space:", Text7}, {"Vertical space:", Text6},
                                                         {"Align:", Combo1}};
    int row = 0;
    for (const auto &f : fields) {
        gl->addWidget(new QLabel(QLatin1String(f.first), layoutFrame), row, 0);
        gl->addWidget(f.second, row++, 1);
    }
    // The spin controls sit in a third column beside the two spacing rows, rows 2 and 3 of the
    // field loop.
    gl->addWidget(UpDown1, 2, 2);
    gl->addWidget(UpDown2, 3, 2);
    Frame2 = named(new QGroupBox(QStringLiteral("Align Preview"), layoutFrame), "Frame2");
    Frame2->setMinimumSize(px(4200), px(1700));
    // The blue boxes are 615 twips wide, and the left-margin one stands at 360, 570 inside the
    // preview frame.
    alignPreview.build(Frame2, 615, 360, 570);
    // The legends and explanation sit in the layout group under the preview, not inside it, but
    // the preview hides and shows them with its own pieces.
    alignPreview.Label10 =
        named(new QLabel(QStringLiteral("Red box is an existing image or object on the same line."), layoutFrame), "Label10");
    alignPreview.Label11 = named(new QLabel(QStringLiteral("Blue box is Java Applet."), layoutFrame), "Label11");
    alignPreview.Label12 = named(new QLabel(layoutFrame), "Label12");
    alignPreview.Label12->setWordWrap(true);
    auto *lf = new QGridLayout(layoutFrame);
    lf->addLayout(gl, 0, 0, 4, 1);
    lf->addWidget(Frame2, 0, 1);
    lf->addWidget(alignPreview.Label10, 1, 1);
    lf->addWidget(alignPreview.Label11, 2, 1);
    lf->addWidget(alignPreview.Label12, 3, 1);
    auto *l1 = new QVBoxLayout(p1);
    l1->addWidget(layoutFrame);

    Picture2 = named(new QWidget(this), "Picture2");
    const ButtonRow buttons = makeButtonRow(Picture2, "Command1", "Command2", "Command3", kHelpTip);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command3 = buttons.help;
    auto *strip = buttons.line();
    Picture2->setLayout(strip);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages, 1);
    layout->addWidget(Picture2);
    resize(px(7065), px(5055));

    connect(TabStrip1, &QTabBar::currentChanged, this, &Applet::TabStrip1_Click);
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, &Applet::Combo1_Click);
    connect(btnBrowse, &QToolButton::clicked, this, &Applet::btnBrowse_Click);
    connect(Command4, &QPushButton::clicked, this, &Applet::Command4_Click);
    connect(List1, &QListWidget::itemSelectionChanged, this, &Applet::List1_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &Applet::cmdRemove_Click);
    connect(Command1, &QPushButton::clicked, this, &Applet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Applet::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, [this] { sendHelpKey(this); });

    Form_Load();
}

void Applet::Form_Load() {
    AlignAttribute.clear();
    Combo1->addItems({QStringLiteral("None"), QStringLiteral("Top"), QStringLiteral("Middle"),
                      QStringLiteral("Bottom(Default)"), QStringLiteral("Left"), QStringLiteral("Right"),
                      QStringLiteral("Texttop"), QStringLiteral("Absmiddle"), QStringLiteral("Baseline"),
                      QStringLiteral("Absbottom")});
    // No entry is chosen, so the preview stays hidden until an alignment is picked or read from a
    // tag.
    Combo1->setCurrentIndex(-1);
    alignPreview.hideAll();
    // Stays off until a parameter is selected.
    cmdRemove->setEnabled(false);
    pages->setCurrentIndex(0);
    // Typing starts in the class file box, here and under Edit Tag; left to itself the keyboard
    // would go to the tab strip, made first, and the keys typed would be lost.
    Text1->setFocus();
}

void Applet::TabStrip1_Click() {
    const int tab = TabStrip1->currentIndex();
    pages->setCurrentIndex(tab);
    (tab == 0 ? Text1 : Text3)->setFocus();
}

void Applet::Combo1_Click() {
    const QString entry = Combo1->currentText();
    // Cleared or replaced on every pick, so the attribute always follows the entry shown.
    AlignAttribute = alignAttributeFor(entry);
    QString text;
    for (const auto &e : kExplanations)
        if (entry == QLatin1String(e.first))
            text = QLatin1String(e.second);
    alignPreview.show(entry, text);
}

// Setting the index from code doesn't emit `activated`, so the click handler is called directly to
// update `AlignAttribute` and the preview. An empty value leaves the list as it was.
void Applet::chooseAlign(const QString &value) {
    const int entry = alignListEntry(Combo1, value);
    if (entry < 0)
        return;
    Combo1->setCurrentIndex(entry);
    Combo1_Click();
}

void Applet::btnBrowse_Click() {
    CFile file;
    file.BrowseForFile(CFile::JavaClasses);
    // An empty filename means the browse was cancelled, and the typed name is kept.
    if (!file.Filename().isEmpty())
        Text1->setText(relativeToActivePage(file));
    Text1->setFocus();
}

void Applet::Command4_Click() {
    // The parameter dialog is given the list itself, and runs modally.
    Parametr parameter(List1, this);
    parameter.exec();
}

void Applet::List1_Click() { cmdRemove->setEnabled(!List1->selectedItems().isEmpty()); }

void Applet::cmdRemove_Click() {
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting a list item takes it out of the list; only the first selected item goes.
    delete selected.first();
    // Called directly so the Remove button's state matches the new selection.
    List1_Click();
}

void Applet::Command1_Click() {
    EmptyUndoBuffer();
    if (Text1->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter Applet name in the box below."));
        // Changing the tab fires `TabStrip1_Click`, which shows the Properties page before focus
        // goes to the name box.
        TabStrip1->setCurrentIndex(0);
        Text1->setFocus();
        return;
    }
    const AppletChoices c = choices();
    // Tags are written in upper case only when that setting is exactly 1.
    const bool upper = settings().TagCaseUpper == 1;
    ServiceState &s = services();
    if (!editedTag.isEmpty()) {
        // The stored tag is replaced with markup built from both the snapshot taken in `editTag`
        // and the values on OK.
        ReplaceEditedTag(editedTag, editedAppletHtml(editedTag, filled, c, upper));
    } else {
        QString body = appletHtml(c, upper, s.EditTagMode == 1);
        QString head;
        // New markup goes into the page with an empty head part.
        InsertHtmlInPage(head, body);
    }
    // Cleared here and again in `done`, which every close route passes through.
    s.EditTagMode = 0;
    accept();
    // Focus goes back to the editor after the dialog has closed.
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

AppletChoices Applet::choices() const {
    AppletChoices c;
    c.code = Text1->text();
    c.codebase = Text5->text();
    c.alt = Text4->text();
    c.alignAttribute = AlignAttribute;
    c.width = Text3->text();
    c.height = Text2->text();
    c.vspace = Text6->text();
    c.hspace = Text7->text();
    for (int i = 0; i < List1->count(); ++i)
        c.parameterLines << List1->item(i)->text();
    return c;
}

void Applet::editTag(const QString &tag) {
    editedTag = tag;
    // The snapshot is the field values at the time of the call, and sets `choices` for this edit.
    filled = choices();
}

void Applet::Command2_Click() { reject(); }

void Applet::done(int result) {
    // Cancel, Esc and the close box clear the mode here, as OK does.
    services().EditTagMode = 0;
    QDialog::done(result);
}
