/*
 * Builds an eight-step dialog that explains the parts of a Web page and writes a minimal page into
 * the active editor, one piece per step. The constructor puts one page per step into a
 * QStackedWidget, and WizardStep, counted from 1, picks the page shown; Next and Previous keep it
 * within 1 to 8. Six writing buttons take their markup from the WebWizardHtml functions; each
 * disables itself after writing and only Form_Load enables them, so each piece goes in at most
 * once per dialog, and each later button refuses to write until its predecessor is disabled.
 */
#include "dialogs/text/WebWiz.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "dialogs/text/WebWizardHtml.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// The sample link quoted in the hypertext step's explanation, joined into LinkLabel's text below.
const QString kLinkExample = QStringLiteral("<A HREF=\"http://www.example.com/index.html\"> bird</A>");

// Every step text goes through here: word-wrapped and pinned to the top left so a short text does
// not float in the middle of its page.
QLabel *stepLabel(const QString &name, const QString &text) {
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);  // the texts show tags as they are typed
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return l;
}

// Creates the widget without a parent; adding it to a layout later gives it one.
QPushButton *button(const QString &name, const QString &caption) {
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

QLineEdit *lineEdit(const QString &name) {
    auto *e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

// Stacks the given widgets top to bottom on a new page; the closing stretch takes the spare height
// so the controls sit directly under their text.
QWidget *page(std::initializer_list<QWidget *> widgets) {
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    for (QWidget *c : widgets)
        layout->addWidget(c);
    layout->addStretch();
    return w;
}
}

// Creates every control up front, adds the step pages in step order, and connects the buttons
// before Form_Load sets the starting state.
WebWiz::WebWiz(QWidget *parent) : QDialog(parent) {
    setObjectName("WebWiz");
    setWindowTitle("Web Wizard");
    setHelpTopic(this, 68);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel("Web Wizard!", this);
    Label1->setObjectName("Label1");
    QFont heading = Label1->font();
    heading.setPointSize(20);
    heading.setBold(true);
    heading.setItalic(true);
    Label1->setFont(heading);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);

    Label2 = stepLabel("Label2",
                       "Welcome to Web Wizard.  The easy way to create simple Web pages.  This will help you understand "
                       "some of the basic elements of a Web page and get you on your way to creating pages quickly and "
                       "effectively.  This is mainly for beginners.");
    Label3 = stepLabel("Label3",
                       "The main elements of a well written HTML document are not required, but it is good practice to "
                       "include them in all of your documents.  We'll start by discussing the <HTML> tag.  This tag (code) "
                       "should be placed at the very beginning of your document to inform the Web browser that this "
                       "document is an HTML document.  The entire document should end with a </HTML> tag to close the "
                       "document and tell the browser that the HTML document has ended.  PRESS THE KEY BELOW TO INSERT "
                       "THE CODE.");
    Command4 = button("Command4", "&Insert <HTML> Tag");
    Head = stepLabel("Head",
                     "The next important tag which belongs in the beginning of an HTML document within the <HTML> tags "
                     "is the <HEAD> element.  This describes to the browser any heading properties that the document has, "
                     "such as the document title.  The document title is specified using the <TITLE> tags located within "
                     "the <HEAD> tags.  The title does not appear in the Web page itself.  It is a reference to the name "
                     "of the Web page.  IN THE BOX BELOW TYPE THE TITLE OF YOUR DOCUMENT AND THEN CLICK ON THE BUTTON TO "
                     "INSERT IT.");
    TitleText = lineEdit("TitleText");
    HeadCommand = button("HeadCommand", "&Insert <HEAD> Tag and Title");
    BodyLabel = stepLabel("BodyLabel",
                          "The <BODY> tags surround the part of the HTML document that the user will see when browsing "
                          "your Web page.  All of the text and HTML codes that make up your Web page will be placed "
                          "between these tags.  This main part is considered to be the BODY of the document.  You could "
                          "type a title within these BODY tags in addition to the HEAD TITLE, and the BODY title will "
                          "appear on your Web page.  Normally, anything outside the body tags will not be interpreted by "
                          "the browser and therefore will not be seen by anyone browsing your Web page.  Click on the "
                          "Insert <BODY> tags button below.");
    BodyCommand = button("BodyCommand", "&Insert <BODY> tags");
    TextLabel = stepLabel("TextLabel", "Type a sentence or paragraph that you would like to appear in your Web page.");
    TextBox = lineEdit("TextBox");
    TextCommand = button("TextCommand", "&Insert Text into Document");
    // Thirty-eight blanks separate the sentence from the sample link inside the wrapped text.
    LinkLabel = stepLabel(
        "LinkLabel",
        "Hypertext is text that is highlighted on the screen to show the user that he/she can click on it.  When they "
        "click on hypertext, they are linked to another Web page, site, location, sound, or picture.  The code for "
        "hypertext is very simple.  It includes two things: the text which the user will see and the location that the "
        "text will link to.  For example,  if the word \"bird\" were to be linked to another Web page about birds, the "
        "code would look like this:" +
            QString(38, QLatin1Char(' ')) + kLinkExample +
            ".  The A HREF code tells the browser to link to the location in quotes if the word \"bird\" is clicked on.  "
            "In the text box below, enter in a word that you would like to be hypertext, and in the following box enter "
            "in the Web page location of the linked site.");
    Link = lineEdit("Link");
    // Editable so any URL can be typed, while NoInsert keeps a typed URL from being added to the
    // list of favourites.
    LinkSite = new QComboBox;
    LinkSite->setObjectName("LinkSite");
    LinkSite->setEditable(true);
    LinkSite->setInsertPolicy(QComboBox::NoInsert);
    LinkCommand = button("LinkCommand", "&Insert Hypertext Code");
    ImageLabel = stepLabel(
        "ImageLabel",
        "A Web page without graphics can be a little boring.  Images can be an attractive part of your Web page, and will "
        "keep people coming back for more.  Presently, GIF images and bitmap (BMP) formatted images can be included in "
        "Web pages.  If the filename of an image of a bird is \"bird.gif\", the HTML code to insert it into your Web page "
        "would be: <IMG SRC=\"bird.gif\">              The IMG tag tells the browser that it should display an image, "
        "and the source (SRC) of that image is the file \"bird.gif\". Other attributes are available for the IMG tag.  "
        "In the text box below, type the filename of an image file you would like to include in your Web page, then "
        "click the Insert Image Code button.");
    ImageText = lineEdit("ImageText");
    WebWizBrowse = button("WebWizBrowse", "&Browse...");
    ImageCommand = button("ImageCommand", "&Insert Image Code");
    Finish = stepLabel("Finish",
                       "Congratulations!!!  You have created a simple Web page for yourself.  You have learned the basic "
                       "elements of a Web page, and you understand the basic layout of an HTML document.  You can continue "
                       "working on the document yourself and view it with your browser to see how it looks!  Have FUN!!");
    Finish->setAutoFillBackground(true);
    QPalette finish = Finish->palette();
    finish.setColor(QPalette::Window, Qt::lightGray);
    finish.setColor(QPalette::WindowText, Qt::blue);
    Finish->setPalette(finish);

    // The link step needs labelled boxes side by side, so it gets a grid instead of the single
    // column that page() builds.
    auto *linkPage = new QWidget;
    auto *linkGrid = new QGridLayout(linkPage);
    auto *label5 = new QLabel("Hypertext:");
    label5->setObjectName("Label5");
    auto *label4 = new QLabel("Web Site URL:");
    label4->setObjectName("Label4");
    linkGrid->addWidget(LinkLabel, 0, 0, 1, 2);
    linkGrid->addWidget(label5, 1, 0);
    linkGrid->addWidget(Link, 1, 1);
    linkGrid->addWidget(label4, 2, 0);
    linkGrid->addWidget(LinkSite, 2, 1);
    linkGrid->addWidget(LinkCommand, 3, 0, 1, 2);
    linkGrid->setRowStretch(4, 1);  // the boxes follow the text, as on the other steps
    // The image name box and its browse button share one row without margins, so the row lines up
    // with the other controls.
    auto *imageRow = new QWidget;
    auto *imageRowLayout = new QHBoxLayout(imageRow);
    imageRowLayout->setContentsMargins(0, 0, 0, 0);
    imageRowLayout->addWidget(ImageText);
    imageRowLayout->addWidget(WebWizBrowse);

    // The order of addWidget here is the step numbering: index 0 is step 1, the welcome, and index
    // 7 is step 8, the finish.
    steps = new QStackedWidget(this);
    steps->setObjectName("steps");
    steps->addWidget(page({Label2}));
    steps->addWidget(page({Label3, Command4}));
    steps->addWidget(page({Head, TitleText, HeadCommand}));
    steps->addWidget(page({BodyLabel, BodyCommand}));
    steps->addWidget(page({TextLabel, TextBox, TextCommand}));
    steps->addWidget(linkPage);
    steps->addWidget(page({ImageLabel, imageRow, ImageCommand}));
    steps->addWidget(page({Finish}));

    Previous = new QPushButton("<< &Previous", this);
    Previous->setObjectName("Previous");
    NextButton = new QPushButton("&Next >>", this);
    NextButton->setObjectName("NextButton");
    Command1 = new QPushButton("&Exit", this);
    Command1->setObjectName("Command1");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(steps, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Previous);
    buttons->addWidget(NextButton);
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    // Tall enough for the longest step text at this width, whatever the user's font size.
    fitDialogSize(this, QSize(520, 420));

    connect(NextButton, &QPushButton::clicked, this, &WebWiz::NextButton_Click);
    connect(Previous, &QPushButton::clicked, this, &WebWiz::Previous_Click);
    // Exit closes with accept; nothing is written at close, each piece having gone into the page
    // when its button was pressed.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command4, &QPushButton::clicked, this, &WebWiz::Command4_Click);
    connect(HeadCommand, &QPushButton::clicked, this, &WebWiz::HeadCommand_Click);
    connect(BodyCommand, &QPushButton::clicked, this, &WebWiz::BodyCommand_Click);
    connect(TextCommand, &QPushButton::clicked, this, &WebWiz::TextCommand_Click);
    connect(LinkCommand, &QPushButton::clicked, this, &WebWiz::LinkCommand_Click);
    connect(ImageCommand, &QPushButton::clicked, this, &WebWiz::ImageCommand_Click);
    connect(WebWizBrowse, &QPushButton::clicked, this, &WebWiz::WebWizBrowse_Click);
    // Runs last, once every control exists and is connected, because it enables buttons and fills
    // LinkSite.
    Form_Load();
}

void WebWiz::Form_Load() {
    if (QWidget *document = activeDocumentWindow())
        document->setFocus();
    // The starting state: step 1, every writing button enabled since nothing is written yet, and
    // Previous off since no earlier step exists.
    WizardStep = 1;
    for (QPushButton *b : {Command4, HeadCommand, BodyCommand, TextCommand, LinkCommand, ImageCommand})
        b->setEnabled(true);
    Previous->setEnabled(false);
    NextButton->setEnabled(true);
    for (int i = 1; i <= 20; ++i)
        LinkSite->addItem(settings().FavoriteURLs[size_t(i)]);
    LinkSite->setEditText("http://");
    showStep();
}

void WebWiz::showStep() {
    // Steps count from 1 and pages from 0, so step 3 shows page 2; only the title, text and link
    // steps then move focus into their box.
    steps->setCurrentIndex(WizardStep - 1);
    switch (WizardStep) {
    case 3: TitleText->setFocus(); break;
    case 5: TextBox->setFocus(); break;
    case 6: Link->setFocus(); break;
    default: break;
    }
}

void WebWiz::NextButton_Click() {
    // At the last step Next does nothing; from step 7 one click shows the finish page and greys
    // Next.
    if (WizardStep >= 8)
        return;
    ++WizardStep;
    Previous->setEnabled(true);
    showStep();
    if (WizardStep == 8)
        NextButton->setEnabled(false);
}

void WebWiz::Previous_Click() {
    // The mirror of Next: from step 2 one click shows step 1 and greys Previous, and Next is
    // enabled again on every backward move.
    if (WizardStep <= 1)
        return;
    --WizardStep;
    Previous->setEnabled(true);
    NextButton->setEnabled(true);
    showStep();
    if (WizardStep == 1)
        Previous->setEnabled(false);
}

// Each writing button writes its piece once; a disabled button is the record that its step is
// done, and the later steps check those records before they write.

void WebWiz::Command4_Click() {
    // Replaces the whole editor text, not just the selection, with the HTML element, then puts the
    // caret at 0 so the HEAD offset counts from the page start.
    RichTextBox *ed = activeEditor();
    if (!ed)
        return;
    ed->setText(webWizardHtmlElement());
    ed->setSelStart(0);
    Command4->setEnabled(false);
}

void WebWiz::HeadCommand_Click() {
    RichTextBox *ed = activeEditor();
    if (!ed)
        return;
    // An enabled Command4 means the HTML element was never written, so the offset below would have
    // no known text to land in; the user is sent back instead.
    if (Command4->isEnabled()) {
        prompts().message("Go to Previous Web Wizard screen and insert <HTML></HTML> tags before inserting the Title.");
        TitleText->setFocus();
        return;
    }
    // Moves 10 characters past the caret; from the 0 that step 1 left, with CR and LF counted one
    // each, that is just past "<HTML>" and two line breaks (6 + 2 + 2 = 10).
    ed->setSelStart(ed->SelStart() + kWebWizardHeadOffset);
    ed->setSelText(webWizardHeadElement(TitleText->text()));
    HeadCommand->setEnabled(false);
}

void WebWiz::BodyCommand_Click() {
    RichTextBox *ed = activeEditor();
    if (!ed)
        return;
    // Checking both earlier buttons here, and only the BODY button in the next step, is enough
    // because a button can be disabled only after its predecessor.
    if (Command4->isEnabled() || HeadCommand->isEnabled()) {
        prompts().message("Go to Previous Web Wizard screen and insert <HTML></HTML> and <HEAD> tags before inserting "
                          "the BODY tags.");
        return;
    }
    ed->setSelStart(ed->SelStart() + kWebWizardBodyOffset);
    ed->setSelText(webWizardBodyElement());
    // The BODY element is 21 characters (6, four CR LF pairs, 7); if the caret sits after it,
    // stepping back 13 leaves it 8 in, just after "<BODY>" and its first line break.
    ed->setSelStart(ed->SelStart() - kWebWizardBodyBack);
    BodyCommand->setEnabled(false);
}

void WebWiz::TextCommand_Click() {
    RichTextBox *ed = activeEditor();
    if (!ed)
        return;
    if (BodyCommand->isEnabled()) {
        prompts().message("Go to Previous Web Wizard screens and insert required HTML tags before inserting the text.");
        TextBox->setFocus();
        return;
    }
    // The typed text replaces the selection as it is, without escaping, so markup typed into the
    // box goes into the page as markup.
    ed->setSelText(webWizardTextLine(TextBox->text()));
    TextCommand->setEnabled(false);
}

void WebWiz::LinkCommand_Click() {
    RichTextBox *ed = activeEditor();
    if (!ed)
        return;
    if (TextCommand->isEnabled()) {
        prompts().message("Go to Previous Web Wizard screens and insert required HTML tags before inserting the "
                          "hypertext.");
        Link->setFocus();
        return;
    }
    // For the editable combo currentText is the edited text, so a typed URL is used in place of
    // the favourite shown.
    ed->setSelText(webWizardHyperlink(LinkSite->currentText(), Link->text()));
    LinkCommand->setEnabled(false);
}

void WebWiz::ImageCommand_Click() {
    RichTextBox *ed = activeEditor();
    if (!ed)
        return;
    if (LinkCommand->isEnabled()) {
        prompts().message("Go to Previous Web Wizard screens and insert required HTML tags before inserting the image.");
        ImageText->setFocus();
        return;
    }
    // The file name, typed or filled in by Browse, is escaped by webWizardImage for its SRC
    // attribute.
    ed->setSelText(webWizardImage(ImageText->text()));
    ImageCommand->setEnabled(false);
}

void WebWiz::WebWizBrowse_Click() {
    CFile file;
    file.BrowseForFile(CFile::Graphics);
    if (file.Filename().isEmpty()) {
        ImageText->clear();  // Cancel leaves nothing to name
        return;
    }
    const QWidget *document = activeDocumentWindow();
    // The prefix comes from the document window's title and the picked file's folder, with an
    // empty title when no document window is open; it is kept in the shared services state as well
    // as put before the file name.
    services().RelativePrefix = GetRelativeFolderUrl(document ? document->windowTitle() : QString(), file.Path());
    ImageText->setText(services().RelativePrefix + file.Filename());
}

void runWebWizardOnActivePage() {
    QWidget *document = activeDocumentWindow();
    // The parent is the document's top-level window, or none when no document is open; exec blocks
    // until Exit or the close button.
    WebWiz wizard(document ? document->window() : nullptr);
    wizard.exec();
}

void runBeginnerWebWizard() {
    // With no editor the text is left alone and the wizard still opens.
    if (RichTextBox *ed = activeEditor())
        ed->setText(QStringLiteral(" "));
    runWebWizardOnActivePage();
}
