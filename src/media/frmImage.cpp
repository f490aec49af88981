/*
 * Gathers everything for one IMG tag across five tabbed pages: the picture, alternatives and
 * layout with an alignment preview, a link, image-map and video settings, and a mouse-over
 * picture. OK either inserts new HTML into the page or replaces the tag being edited. The drive,
 * folder and file lists work in step: setDirPath rebuilds the folder list and refills the file
 * list, which also records the folder as ImageDirectory. choices() snapshots every field, and
 * editTag keeps one such snapshot so that OK can hand it over together with the final one.
 */
#include "media/frmImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/AlignPreview.h"
#include "media/BrowsedFile.h"
#include "media/ImageHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DateFormat.h"
#include "platform/DialogHelp.h"
#include "platform/FormUnits.h"
#include "platform/NamedControl.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/FavoriteUrls.h"
#include "services/Insertion.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {

// Split on ';' into the file list's name filters; File1_Click checks the same two extensions again
// before it previews a picture.
const QString kPictureFiles = QStringLiteral("*.gif;*.jpg");
// Twips of the alignment preview, drawn at 15 twips a pixel.

QString withSlash(const QString &folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }

// Makes a named "..." tool button, with a tool tip when one is given.
QToolButton *browseButton(QWidget *parent, const char *name, const char *tip = nullptr) {
    auto *b = named(new QToolButton(parent), name, tip);
    b->setText(QStringLiteral("..."));
    return b;
}

}  // namespace

frmImage::frmImage(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(QStringLiteral("Insert Image"));
    setHelpTopic(this, 2);

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    // Each row is a tab caption and its tool tip. The loop adds tab i and page i together, so the
    // tab bar and the stacked widget share indexes.
    const char *const tabs[][2] = {
        {" Select image ", "Select the image to insert into your Web page"},
        {" Alternatives and Layout ", "Specify image alternatives and layout properties"},
        {" Link to URL ", "Link the image to a Web page"},
        {" Advanced ", "Imagemap and video settings"},
        {" Special Effects ", "Add special effects to your images"},
    };
    pages = new QStackedWidget(this);
    for (int i = 0; i < 5; ++i) {
        TabStrip1->addTab(QLatin1String(tabs[i][0]));
        TabStrip1->setTabToolTip(i, QLatin1String(tabs[i][1]));
        Picture1[size_t(i)] = new QWidget(pages);
        Picture1[size_t(i)]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        pages->addWidget(Picture1[size_t(i)]);
    }

    // Page 1: the picture.
    QWidget *p1 = Picture1[0];
    GraphText = named(new QLineEdit(p1), "GraphText");
    Command2 = browseButton(p1, "Command2");
    Drive1 = named(new QComboBox(p1), "Drive1");
    Dir1 = named(new QListWidget(p1), "Dir1");
    File1 = named(new QListWidget(p1), "File1");
    Picture2 = named(new QLabel(p1), "Picture2");
    Picture2->setAutoFillBackground(true);
    Picture2->setBackgroundRole(QPalette::Button);
    Label15 = named(new QLabel(p1), "Label15");
    Label16 = named(new QLabel(p1), "Label16");
    Command4 = named(new QPushButton(QStringLiteral("Go to free images"), p1), "Command4");
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(GraphText, 1);
    nameRow->addWidget(Command2);
    auto *lists = new QGridLayout;
    lists->addWidget(Drive1, 0, 0);
    lists->addWidget(Dir1, 1, 0);
    lists->addWidget(File1, 0, 1, 2, 1);
    lists->addWidget(Picture2, 0, 2, 2, 1);
    auto *l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(QStringLiteral("Enter filename of image:"), p1));
    l1->addLayout(nameRow);
    l1->addWidget(new QLabel(QStringLiteral("Or select the image from the file list below:"), p1));
    l1->addLayout(lists, 1);
    l1->addWidget(Label15);
    l1->addWidget(Label16);
    l1->addWidget(Command4, 0, Qt::AlignLeft);

    // Page 2: alternatives and layout.
    QWidget *p2 = Picture1[1];
    auto *alternatives = new QGroupBox(QStringLiteral("Image Alternatives"), p2);
    Alt = named(new QLineEdit(alternatives), "Alt");
    Text8 = named(new QLineEdit(alternatives), "Text8");
    Command3 = browseButton(alternatives, "Command3");
    auto *ga = new QGridLayout(alternatives);
    ga->addWidget(new QLabel(QStringLiteral("Alternative text:"), alternatives), 0, 0);
    ga->addWidget(Alt, 0, 1, 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("Low resolution image:"), alternatives), 1, 0);
    ga->addWidget(Text8, 1, 1);
    ga->addWidget(Command3, 1, 2);
    auto *layout2 = new QGroupBox(QStringLiteral("Layout"), p2);
    Text1 = named(new QLineEdit(layout2), "Text1");
    Text2 = named(new QLineEdit(layout2), "Text2");
    // Border starts at 0, so a new image has a border value unless the user clears it.
    Text3 = named(new QLineEdit(QStringLiteral("0"), layout2), "Text3");
    Text4 = named(new QLineEdit(layout2), "Text4");
    Text5 = named(new QLineEdit(layout2), "Text5");
    Combo1 = named(new QComboBox(layout2), "Combo1");
    auto *gl = new QGridLayout(layout2);
    const std::pair<const char *, QWidget *> fields[] = {{"Width:", Text1},  {"Height:", Text2},  {"Border:", Text3},
                                                         {"Vertical space:", Text4}, {"Horizontal space:", Text5},
                                                         {"Alignment:", Combo1}};
    int row = 0;
    for (const auto &f : fields) {
        gl->addWidget(new QLabel(QLatin1String(f.first), layout2), row, 0);
        gl->addWidget(f.second, row++, 1);
    }
    auto *preview = new QGroupBox(QStringLiteral("Align Preview"), p2);
    preview->setMinimumSize(px(4200), px(1700));
    alignPreview.build(preview, 495, 480, 575);
    alignPreview.Label10 = named(new QLabel(QStringLiteral("Red box is an existing image or object on the same line."), p2), "Label10");
    alignPreview.Label11 = named(new QLabel(QStringLiteral("Blue box is new image."), p2), "Label11");
    alignPreview.Label12 = named(new QLabel(p2), "Label12");
    alignPreview.Label12->setWordWrap(true);
    // The legends and the explanation come and go with the alignment: they keep their room while
    // hidden, so the dialog does not change its width from one tab or choice to the next.
    for (QLabel *legend : {alignPreview.Label10, alignPreview.Label11, alignPreview.Label12}) {
        QSizePolicy policy = legend->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        legend->setSizePolicy(policy);
    }
    auto *l2 = new QGridLayout(p2);
    l2->addWidget(alternatives, 0, 0, 1, 2);
    // The layout box spans rows 1 to 4 so that the preview and its three legends stack beside it.
    l2->addWidget(layout2, 1, 0, 4, 1);
    l2->addWidget(preview, 1, 1);
    l2->addWidget(alignPreview.Label10, 2, 1);
    l2->addWidget(alignPreview.Label11, 3, 1);
    l2->addWidget(alignPreview.Label12, 4, 1);

    // Page 3: the link.
    QWidget *p3 = Picture1[2];
    XimageLink = named(new QComboBox(p3), "XimageLink");
    XimageLink->setEditable(true);
    XimageLink->setInsertPolicy(QComboBox::NoInsert);
    Command5 = browseButton(p3, "Command5", "Browse for local Web page...");
    Command1 = named(new QToolButton(p3), "Command1", "Browse Internet Explorer Favorites...");
    Command1->setText(QStringLiteral("*"));
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(XimageLink, 1);
    linkRow->addWidget(Command5);
    linkRow->addWidget(Command1);
    auto *l3 = new QVBoxLayout(p3);
    l3->addWidget(new QLabel(QStringLiteral("Type the URL of the Web page, image or file you wish to link to:"), p3));
    l3->addLayout(linkRow);
    l3->addStretch();

    // Page 4: image maps and video.
    QWidget *p4 = Picture1[3];
    auto *maps = new QGroupBox(QStringLiteral("ImageMap"), p4);
    Check3 = named(new QCheckBox(QStringLiteral("ISMAP - Server Side ImageMap"), maps), "Check3");
    Check2 = named(new QCheckBox(QStringLiteral("USEMAP - Client Side ImageMap"), maps), "Check2");
    Label22 = named(new QLabel(QStringLiteral("Map name:"), maps), "Label22");
    Text7 = named(new QLineEdit(maps), "Text7");
    // The map name stays disabled until Check2_Click turns it on.
    Label22->setEnabled(false);
    Text7->setEnabled(false);
    auto *gm = new QGridLayout(maps);
    gm->addWidget(Check3, 0, 0, 1, 2);
    gm->addWidget(Check2, 1, 0, 1, 2);
    gm->addWidget(Label22, 2, 0);
    gm->addWidget(Text7, 2, 1);
    auto *video = new QGroupBox(QStringLiteral("Video"), p4);
    Text6 = named(new QLineEdit(video), "Text6");
    Command7 = browseButton(video, "Command7");
    Combo2 = named(new QComboBox(video), "Combo2");
    Combo2->setEditable(true);
    Combo3 = named(new QComboBox(video), "Combo3");
    Combo3->setEditable(true);
    Check1 = named(new QCheckBox(QStringLiteral("VCR Controls"), video), "Check1");
    auto *gv = new QGridLayout(video);
    gv->addWidget(new QLabel(QStringLiteral("Only Internet Explorer supports these video settings."), video), 0, 0, 1, 3);
    gv->addWidget(new QLabel(QStringLiteral("Video Clip filename:"), video), 1, 0);
    gv->addWidget(Text6, 1, 1);
    gv->addWidget(Command7, 1, 2);
    gv->addWidget(new QLabel(QStringLiteral("Loop:"), video), 2, 0);
    gv->addWidget(Combo2, 2, 1);
    gv->addWidget(new QLabel(QStringLiteral("Start playback:"), video), 3, 0);
    gv->addWidget(Combo3, 3, 1);
    gv->addWidget(Check1, 4, 0, 1, 2);
    auto *l4 = new QVBoxLayout(p4);
    l4->addWidget(maps);
    l4->addWidget(video);

    // Page 5: the mouse-over picture.
    QWidget *p5 = Picture1[4];
    txtMouseOverImage = named(new QLineEdit(p5), "txtMouseOverImage");
    cmdBrowse = browseButton(p5, "cmdBrowse");
    auto *overRow = new QHBoxLayout;
    overRow->addWidget(txtMouseOverImage, 1);
    overRow->addWidget(cmdBrowse);
    auto *l5 = new QVBoxLayout(p5);
    auto *explain = new QLabel(QStringLiteral("The picture below replaces the image while the mouse pointer is over it, "
                                              "and the image comes back when the pointer leaves."), p5);
    explain->setWordWrap(true);
    l5->addWidget(explain);
    l5->addWidget(new QLabel(QStringLiteral("MouseOver Image filename:"), p5));
    l5->addLayout(overRow);
    l5->addStretch();

    // The buttons, in front of every page.
    Picture4 = named(new QWidget(this), "Picture4");
    Command8 = named(new QPushButton(QStringLiteral("&Help"), Picture4), "Command8");
    const ButtonRow closing = makeButtonRow(Picture4, "LgraphOK", "CANCELBUT");
    LgraphOK = closing.ok;
    CANCELBUT = closing.cancel;
    auto *buttons = new QHBoxLayout(Picture4);
    buttons->addWidget(Command8);
    buttons->addStretch();
    buttons->addWidget(LgraphOK);
    buttons->addWidget(CANCELBUT);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages, 1);
    layout->addWidget(Picture4);
    // Every tab shows whole, whatever the font: the window is at least as wide as the tab strip.
    TabStrip1->setUsesScrollButtons(false);
    const QMargins m = layout->contentsMargins();
    setMinimumWidth(TabStrip1->sizeHint().width() + m.left() + m.right());
    // The starting size is grown to what the layouts and the tab-strip minimum need, so a large
    // font never starts the window too small.
    resize(QSize(px(8010), px(7455)).expandedTo(minimumSizeHint()).expandedTo(minimumSize()));

    connect(TabStrip1, &QTabBar::currentChanged, this, &frmImage::TabStrip1_Click);
    connect(Drive1, QOverload<int>::of(&QComboBox::activated), this, &frmImage::Drive1_Change);
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setDirPath(item->data(Qt::UserRole).toString()); });
    connect(File1, &QListWidget::itemClicked, this, &frmImage::File1_Click);
    connect(Command1, &QToolButton::clicked, this, &frmImage::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &frmImage::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &frmImage::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmImage::Command4_Click);
    connect(Command5, &QToolButton::clicked, this, &frmImage::Command5_Click);
    connect(Command7, &QToolButton::clicked, this, &frmImage::Command7_Click);
    connect(cmdBrowse, &QToolButton::clicked, this, &frmImage::cmdBrowse_Click);
    // This uses clicked, not toggled, so a box ticked from code does not run Check2_Click, and
    // that code must enable the map name itself.
    connect(Check2, &QCheckBox::clicked, this, &frmImage::Check2_Click);
    // activated fires only for user choices; chooseAlign runs Combo1_Click itself after setting
    // the index.
    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, &frmImage::Combo1_Click);
    connect(LgraphOK, &QPushButton::clicked, this, &frmImage::LgraphOK_Click);
    connect(CANCELBUT, &QPushButton::clicked, this, &frmImage::CANCELBUT_Click);
    connect(Command8, &QPushButton::clicked, this, &frmImage::Command8_Click);

    Form_Load();
}

// Fills the lists and boxes and opens the folder list at the last image folder, or at the home
// folder.
void frmImage::Form_Load() {
    AlignAttribute.clear();
    pages->setCurrentIndex(0);
    // Each mounted, ready volume's root is listed once, even when several volumes report the same
    // root.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && Drive1->findText(volume.rootPath()) < 0)
            Drive1->addItem(volume.rootPath());
    // The lists' handlers overwrite ImageDirectory, so its value is taken first.
    const QString start = settings().ImageDirectory.isEmpty() ? QDir::homePath() : settings().ImageDirectory;
    // Selects the drive that holds the start folder, if it is in the list.
    Drive1->setCurrentText(QStorageInfo(start).rootPath());
    // A start folder that is no longer a directory leaves the folder and file lists empty.
    setDirPath(start);

    alignPreview.hideAll();
    Label15->hide();
    Label16->hide();

    // Index 3, "Bottom(Default)", is the list's notional default, but nothing is selected until
    // the user chooses.
    Combo1->addItems({QStringLiteral("None"), QStringLiteral("Top"), QStringLiteral("Middle"),
                      QStringLiteral("Bottom(Default)"), QStringLiteral("Left"), QStringLiteral("Right"),
                      QStringLiteral("Texttop"), QStringLiteral("Absmiddle"), QStringLiteral("Baseline"),
                      QStringLiteral("Absbottom")});
    Combo1->setCurrentIndex(-1);
    // Loop counts 1 to 10, then "Infinite", for example.
    for (int i = 1; i <= 10; ++i)
        Combo2->addItem(QString::number(i));
    Combo2->addItem(QStringLiteral("Infinite"));
    Combo2->setCurrentIndex(-1);
    Combo3->addItems({QStringLiteral("FileOpen"), QStringLiteral("MouseOver"), QStringLiteral("FileOpen and MouseOver")});
    Combo3->setCurrentIndex(-1);
    XimageLink->addItem(QStringLiteral("http://"));
    for (int i = 1; i <= 20; ++i)
        XimageLink->addItem(settings().FavoriteURLs[size_t(i)]);
    XimageLink->setCurrentIndex(-1);
    XimageLink->setEditText(QString());
    GraphText->setFocus();
}

// Shows a folder in Dir1 as a tree path and refreshes the file list. Input that is not a directory
// is ignored. For example, "/home/a/pics" gives "/", "  home", "    a" and "      pics", leaving
// depth at 4, so each subfolder is indented eight spaces.
void frmImage::setDirPath(const QString &folder) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    m_dirPath = QDir::cleanPath(info.absoluteFilePath());
    Dir1->clear();
    // The ancestors from the root down, then the subfolders, each indented by its depth.
    QStringList chain;
    // cdUp fails only at the root, which ends the walk up the tree.
    for (QDir d(m_dirPath);; ) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &p : chain) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + (p == QLatin1String("/") ? p : QFileInfo(p).fileName()), Dir1);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    // The folder itself, the last of its ancestor chain, is shown as selected.
    Dir1->setCurrentRow(Dir1->count() - 1);
    const QStringList subfolders = QDir(m_dirPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : subfolders) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, Dir1);
        // Subfolders keep their full paths in UserRole, like the ancestors, so activating any
        // entry can navigate.
        item->setData(Qt::UserRole, QDir(m_dirPath).filePath(name));
    }
    // Refilling the file list also records this folder as ImageDirectory.
    Dir1_Change();
}

// Shows the page matching the tab and focuses its first field; on the second page, the alternative
// text is also selected so typing replaces it.
void frmImage::TabStrip1_Click() {
    const int tab = TabStrip1->currentIndex();
    pages->setCurrentIndex(tab);
    switch (tab) {
    case 0: GraphText->setFocus(); break;
    case 1:
        Alt->setFocus();
        Alt->selectAll();
        break;
    case 2: XimageLink->setFocus(); break;
    case 3: Text6->setFocus(); break;
    // Tab 4, the special-effects page.
    default: txtMouseOverImage->setFocus(); break;
    }
}

void frmImage::Drive1_Change() { setDirPath(Drive1->currentText()); }

void frmImage::Dir1_Change() {
    // Picture names are matched without regard to case.
    File1->clear();
    // Only plain files matching the two patterns are listed, sorted by name.
    File1->addItems(QDir(m_dirPath).entryList(kPictureFiles.split(QLatin1Char(';')), QDir::Files, QDir::Name));
    // The folder is saved with a trailing slash, so the next dialog and each browse start here.
    settings().ImageDirectory = withSlash(m_dirPath);
}

// Records the clicked file as the services' selected folder and path, then previews it and puts
// its page-relative name in GraphText.
void frmImage::File1_Click() {
    QListWidgetItem *item = File1->currentItem();
    if (!item)
        return;
    ServiceState &s = services();
    s.SelectedFolder = withSlash(m_dirPath);
    s.SelectedFilePath = s.SelectedFolder + item->text();
    // Only the last three letters are checked, case-folded, so "x.GIF" passes but "x.jpeg" does
    // not.
    const QString ext = s.SelectedFilePath.right(3).toLower();
    if (ext != QLatin1String("gif") && ext != QLatin1String("jpg"))
        return;
    loadPreview(s.SelectedFilePath);
    // The name is relative to the active page's folder, followed by the bare file name.
    GraphText->setText(GetRelativeFolderUrl(activePageCaption(), m_dirPath) + item->text());
}

// Shows the picture at its own size with its dimensions, and writes those dimensions into the
// width and height boxes.
void frmImage::loadPreview(const QString &path) {
    const QImage picture = readPictureFile(path);
    if (picture.isNull()) {
        // The size boxes must not keep an earlier picture's size for this one.
        Picture2->clear();
        Label15->hide();
        Label16->hide();
        Text1->clear();
        Text2->clear();
        prompts().message(QStringLiteral("The picture could not be loaded: ") + path);
        return;
    }
    Picture2->setPixmap(QPixmap::fromImage(picture));
    // The preview takes the picture's exact size, so a large picture makes the page grow.
    Picture2->setFixedSize(picture.size());
    Label15->show();
    Label16->show();
    Label15->setText(QStringLiteral("Image width (pixels):  ") + QString::number(picture.width()));
    Label16->setText(QStringLiteral("Image height (pixels):  ") + QString::number(picture.height()));
    // This overwrites any width and height typed earlier with the picture's own size.
    Text1->setText(QString::number(picture.width()));
    Text2->setText(QString::number(picture.height()));
}

// Browses for a file, writes its page-relative name into target, and focuses focusAfter when one
// is given. Only the video box uses the video filter.
void frmImage::browseInto(QLineEdit *target, QWidget *focusAfter) {
    CFile file;
    const int kind = target == Text6 ? CFile::Video : CFile::Graphics;
    file.BrowseForFile(kind);
    // The prefix is worked out even when the browse is cancelled, but it is used only when a file
    // was chosen.
    const QString prefix = GetRelativeFolderUrl(activePageCaption(), file.Path());
    if (!file.Filename().isEmpty()) {
        target->setText(prefix + file.Filename());
        // Only the main image gets a preview and new size values; the other picture boxes just
        // receive a name.
        if (target == GraphText)
            loadPreview(file.PathAndFilename());
        // The folder is remembered after every completed browse, video ones included.
        settings().ImageDirectory = file.Path() + QLatin1Char('/');
    }
    if (focusAfter)
        focusAfter->setFocus();
}

void frmImage::Command2_Click() { browseInto(GraphText, GraphText); }
void frmImage::Command3_Click() { browseInto(Text8, nullptr); }
void frmImage::Command7_Click() { browseInto(Text6, Text6); }
void frmImage::cmdBrowse_Click() { browseInto(txtMouseOverImage, txtMouseOverImage); }

void frmImage::Command5_Click() {
    CFile file;
    file.setInitDir(settings().ImageDirectory);
    file.setFilter(QStringLiteral(
        "All Files (*);;Web page files (*.html *.htm *.shtml *.asp *.php *.phtml);;HTML Files (*.htm *.html);;"
        "ASP Files (*.asp);;Graphics Files (*.jpeg *.jpg *.gif *.png);;GIF Files (*.gif);;JPEG Files (*.jpeg *.jpg);;"
        "AU Files (*.au);;WAV Files (*.wav)"));
    // OwnFilter makes the browse use the filter list set just above, with "All Files" first.
    file.BrowseForFile(CFile::OwnFilter);
    const QString prefix = GetRelativeFolderUrl(activePageCaption(), file.Path());
    if (!file.Filename().isEmpty()) {
        XimageLink->setEditText(prefix + file.Filename());
        settings().ImageDirectory = settings().WorkingDirectory;
    }
}

void frmImage::Command1_Click() {
    // A cancelled browse keeps the link that was typed.
    const QString url = BrowseFavoritesForUrl();
    if (!url.isEmpty())
        XimageLink->setEditText(url);
    XimageLink->setFocus();
}

void frmImage::Command4_Click() {
    // The free images are expected in an "images" folder beside the program.
    const QString freeImages = QDir(programFolder()).filePath(QStringLiteral("images"));
    if (QFileInfo(freeImages).isDir()) {
        setDirPath(freeImages);
        return;
    }
    // The lists stay where they are; a click that changes nothing is told why.
    prompts().message(QStringLiteral("The folder of free images, %1, is not there. The lists stay where they are.")
                          .arg(freeImages));
}

void frmImage::Check2_Click() {
    const bool on = Check2->isChecked();
    Label22->setEnabled(on);
    Text7->setEnabled(on);
    // Only a click on the box's own tab takes the keyboard there: the box filled in before the
    // dialog shows (Edit Tag) must leave it with the file name.
    if (on && Text7->isVisibleTo(this))
        Text7->setFocus();
}

void frmImage::Combo1_Click() {
    const QString entry = Combo1->currentText();
    // The attribute is stored apart from the entry text, and choices() passes AlignAttribute, not
    // Combo1's caption.
    AlignAttribute = alignAttributeFor(entry);
    showAlignPreview(entry);
}

// Selects the list entry matching an alignment value and runs the same steps as a user's choice. A
// value with no matching entry leaves everything unchanged.
void frmImage::chooseAlign(const QString &value) {
    const int entry = alignListEntry(Combo1, value);
    if (entry < 0)
        return;
    Combo1->setCurrentIndex(entry);
    Combo1_Click();
}

void frmImage::showAlignPreview(const QString &entry) {
    static const std::pair<const char *, const char *> kExplanations[] = {
        {"Top", "Aligns the top of the image with the top of the tallest item (image, text, etc.) in the line."},
        {"Middle", "Aligns the baseline of the text with the middle of the image."},
        {"Bottom(Default)", "Aligns the bottom of the image with the baseline of the text."},
        {"Baseline", "Aligns the bottom of the image with the baseline of the text."},
        {"Texttop", "Aligns the top of the image with the top of the tallest text in the line."},
        {"Absmiddle", "Aligns the middle of the image with the middle of the largest item in the line."},
        {"Absbottom", "Aligns the bottom of the image with the bottom of the lowest item in the line."},
        {"Left", "Aligns image to the left margin and wraps multiple lines of text next to (to the right of) the image."},
        {"Right", "Aligns image to the right margin and wraps multiple lines of text next to (to the left of) the image."},
    };
    // "None", or any entry not in the table, gets an empty explanation; "Bottom(Default)" and
    // "Baseline" share one text.
    QString text;
    for (const auto &e : kExplanations)
        if (entry == QLatin1String(e.first))
            text = QLatin1String(e.second);
    alignPreview.show(entry, text);
}

void frmImage::LgraphOK_Click() {
    // An empty file name sends the user back to the first tab and keeps the dialog open.
    if (GraphText->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter image filename in the box below."));
        TabStrip1->setCurrentIndex(0);
        GraphText->setFocus();
        return;
    }
    // The link is offered to the favourites list before any HTML is made, even when it is empty.
    AddFavoriteUrl(XimageLink->currentText());
    EmptyUndoBuffer();
    RichTextBox *editor = activeEditor();
    // An identifier kept from the tag being edited is reused. Otherwise a new one is made from the
    // current clock text and the editor's text, which is empty when there is no editor.
    const QString id = !keptIdentifier.isEmpty()
                           ? keptIdentifier
                           : imageIdentifier(clockText(currentDateTime()), editor ? editor->Text() : QString());
    ImageChoices c = choices();
    const bool upper = settings().TagCaseUpper == 1;
    // In edit mode the old tag is replaced in place, using both the values it was loaded with and
    // the current ones; nothing goes through InsertHtmlInPage.
    if (!editedTag.isEmpty()) {
        ReplaceEditedTag(editedTag, editedImageHtml(editedTag, filled, c, id, upper));
        XimageLink->setEditText(c.link);
        accept();
        if (editor)
            editor->setFocus();
        return;
    }
    QString body = imageHtml(c, id, upper);
    XimageLink->setEditText(c.link);
    QString head;
    // The head part starts empty and is passed to InsertHtmlInPage by reference with the body.
    InsertHtmlInPage(head, body);
    // The dialog closes before the editor takes focus.
    accept();
    if (editor)
        editor->setFocus();
}

// Reads every field as it stands into one ImageChoices; the alignment is the attribute last set by
// Combo1_Click.
ImageChoices frmImage::choices() const {
    ImageChoices c;
    c.src = GraphText->text();
    c.alt = Alt->text();
    c.lowsrc = Text8->text();
    c.width = Text1->text();
    c.height = Text2->text();
    c.border = Text3->text();
    c.vspace = Text4->text();
    c.hspace = Text5->text();
    c.alignAttribute = AlignAttribute;
    c.link = XimageLink->currentText();
    c.dynsrc = Text6->text();
    c.loop = Combo2->currentText();
    c.start = Combo3->currentText();
    c.controller = Check1->isChecked();
    c.ismap = Check3->isChecked();
    c.usemap = Check2->isChecked();
    c.mapName = Text7->text();
    c.mouseOver = txtMouseOverImage->text();
    return c;
}

// filled is a snapshot of the fields taken at this call, so the fields must already hold the tag's
// values when editTag is called.
void frmImage::editTag(const QString &tag) {
    editedTag = tag;
    filled = choices();
}

void frmImage::CANCELBUT_Click() {
    // The editor is focused after the dialog has been rejected, as on OK.
    reject();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void frmImage::Command8_Click() { sendHelpKey(this); }

void frmImage::done(int result) {
    // Edit-tag mode ends however the dialog closes.
    services().EditTagMode = 0;
    QDialog::done(result);
}
