/*
 * Runs the program under test on a virtual X screen, feeds it keys and clicks through xdotool, and
 * reads back what the screen and the disk show. The nested Display talks xcb directly: it reads
 * the root window's active-window and client-list properties, checks whether the window manager
 * has caught up, and finds colours in a window's pixels. ProgramOnScreen writes the settings and
 * starts the program with a home of its own, then polls screen states until a condition holds,
 * keeping each distinct state for history(). It can also hold the program or the window manager
 * still with SIGSTOP while input is queued. Free helpers build pages, mark and read files, and
 * describe where two byte strings part. start() must succeed before any input or wait is given,
 * and setReactionMs and setRecentFile only count when called before it.
 */
#include "ProgramOnScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <vector>
#include <xcb/xcb.h>

#include "support/FrameExtentsProbe.h"

#if defined(__SANITIZE_ADDRESS__)
// Set under GCC's address-sanitizer macro or clang's __has_feature test; it selects the longer
// state wait below.
#define PELORIN_APP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELORIN_APP_SANITIZED 1
#endif
#endif

namespace {
// Long enough for the slowest state to come on a busy machine (a thirty megabyte page whole and
// coloured), which the sanitizers make several times slower.
#ifdef PELORIN_APP_SANITIZED
const int kStateWaitMs = 180000;
#else
const int kStateWaitMs = 60000;
#endif
// Pause between two looks at the screen; QTest::qWait keeps this process's events flowing
// meanwhile.
const int kStatePollMs = 20;
// The main window's caption begins with this; captionFor appends " - [page]". kNoticeTitle in the
// tests is the same text.
const QString kProgramName = QStringLiteral("Pelorin 2005");
// Where a maximised page's close box stands, from the main window's top right corner.
const int kCloseBoxFromRight = 12, kCloseBoxFromTop = 10;

// Settings of a user who has seen the start-up boxes and turned them off: no start box, no tip of
// the day, and the first start's registration done.
const char kSettings[] = "[Miscellaneous]\nFirstRun=no\nMainMenuBox=off\nTipOfTheDay=off\n";

// Shows CR as \r, and LF as \n followed by a real line break and an indent, so an excerpt reads
// line by line. Latin-1 maps every byte to one character.
QString printable(QByteArray bytes) {
    bytes.replace("\r", "\\r").replace("\n", "\\n\n    ");
    return QString::fromLatin1(bytes);
}
}  // namespace

// ---- The screen, read as a window manager's client reads it ----

struct ProgramOnScreen::Display {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    // Interned once by the constructor; they stay zero when the connection failed.
    xcb_atom_t active = 0, clients = 0, netName = 0;

    // On a connection error it returns before the root and atoms are read, and ok() then reports
    // false. The destructor still disconnects whatever xcb_connect returned.
    explicit Display(const QString &name) {
        c = xcb_connect(name.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(c))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        active = atom("_NET_ACTIVE_WINDOW");
        clients = atom("_NET_CLIENT_LIST");
        netName = atom("_NET_WM_NAME");
    }
    ~Display() {
        if (c)
            xcb_disconnect(c);
    }
    // Whether the window manager has handled every event the server gave it so far, within
    // `limitMs` (see FrameExtentsProbe.h). It looks at each click on a program's window before the
    // program gets it (to raise the window), so a click has reached the program's queue once this
    // returns true.
    bool windowManagerCaughtUp(int limitMs) {
        // The probe window and its two atoms are made on first use and kept for every later call.
        if (!probe) {
            probe = makeFrameExtentsProbe(c, root);
            extents = atom("_NET_FRAME_EXTENTS");
            askExtents = atom("_NET_REQUEST_FRAME_EXTENTS");
        }
        // Asks for the probe's frame extents. The window manager answers by setting
        // _NET_FRAME_EXTENTS, which it does only after the events queued before the request.
        askFrameExtents(c, root, probe, askExtents);
        for (QDeadlineTimer deadline(limitMs); !deadline.hasExpired(); QTest::qWait(5))
            while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
                const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
                // Masking 0x80 drops the bit X sets on events sent with SendEvent, so both kinds
                // match. Every other event read here is freed and lost.
                const bool answered = (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY &&
                                      change->window == probe && change->atom == extents;
                std::free(event);
                if (answered)
                    return true;
            }
        // The deadline passed with no answer.
        return false;
    }
    xcb_window_t probe = 0;
    xcb_atom_t extents = 0, askExtents = 0;
    // The innermost window at `at`, a point of the screen: a click there goes to it (or to the
    // window manager, when it is one of its frame's).
    xcb_window_t deepestAt(QPoint at) {
        // Descends at most 16 levels. Each translate names the child of `w` that holds the point,
        // and the walk stops when there is none.
        xcb_window_t w = root;
        for (int depth = 0; depth < 16; ++depth) {
            auto *reply = xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, root, w, int16_t(at.x()), int16_t(at.y())), nullptr);
            // A failed reply, such as for a window destroyed meanwhile, ends the descent like
            // having no child.
            const xcb_window_t child = reply ? reply->child : XCB_WINDOW_NONE;
            std::free(reply);
            if (child == XCB_WINDOW_NONE)
                break;
            w = child;
        }
        return w;
    }
    bool ok() const { return c && !xcb_connection_has_error(c); }
    // Turns auto-repeat off for the whole server, and nothing here turns it back on. The checked
    // request waits for the server's answer, so repeat is already off when the next keys go out.
    void stopKeyRepeat() {
        const uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
        std::free(xcb_request_check(c, xcb_change_keyboard_control_checked(c, XCB_KB_AUTO_REPEAT_MODE, &off)));
    }

    xcb_atom_t atom(const char *name) {
        // only_if_exists is 0, so a name the server does not yet know is created rather than
        // answered with none.
        auto *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return a;
    }
    std::vector<uint32_t> windows(xcb_window_t w, xcb_atom_t property) {
        // Reads at most 1024 32-bit items, which is plenty for one client list.
        auto *reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        std::vector<uint32_t> ids;
        // Only 32-bit data is taken. The value length is in bytes, hence the division by four.
        if (reply && reply->format == 32) {
            const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply));
            ids.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return ids;
    }
    // Whether `w` is on the screen; false once it is unmapped or destroyed.
    bool viewable(xcb_window_t w) {
        // The error is collected so it does not come as an event, then freed; a window gone gives
        // no reply, hence false.
        xcb_generic_error_t *error = nullptr;
        auto *reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), &error);
        const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        std::free(error);
        return shown;
    }
    QString name(xcb_window_t w) {
        // Tries _NET_WM_NAME, then WM_NAME. No reply at all means the window is gone. A property
        // that is not set has type NONE and falls through to the next one; when both are unset the
        // name is empty.
        for (xcb_atom_t property : {netName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
            auto *reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_ANY, 0, 4096), nullptr);
            if (!reply)
                return QStringLiteral("(gone)");
            const QByteArray bytes(static_cast<const char *>(xcb_get_property_value(reply)),
                                   xcb_get_property_value_length(reply));
            const bool found = reply->type != XCB_ATOM_NONE;
            std::free(reply);
            if (found)
                return QString::fromUtf8(bytes);
        }
        return QString();
    }
    // The inside of window `w` on the screen; empty for a window gone.
    QRect geometry(xcb_window_t w) {
        auto *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        auto *place = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
        // Size comes from get_geometry and position from translating the window's origin to the
        // root. Either reply missing gives an empty rect.
        const QRect r = size && place ? QRect(place->dst_x, place->dst_y, size->width, size->height) : QRect();
        std::free(size);
        std::free(place);
        return r;
    }
    // Where window `w` shows rows of `colour` at least a dozen pixels long, in the window's own
    // points; empty for none. The screen is 24-bit true colour, as the virtual screen makes it.
    QRect filledWith(xcb_window_t w, QRgb colour) {
        const QRect r = geometry(w);
        if (r.isEmpty())
            return QRect();
        auto *image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(r.width()), uint16_t(r.height()), ~0u),
            nullptr);
        QRect found;
        // Needs a 24-bit image with at least four bytes per pixel; any other image finds nothing.
        if (image && image->depth == 24 &&
            xcb_get_image_data_length(image) >= r.width() * r.height() * 4) {
            const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image));
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0, run = 0; x < r.width(); ++x) {
                    // The top byte is masked off both sides. A run counts matching pixels in a row
                    // and resets on any other colour.
                    run = (pixels[y * r.width() + x] & 0xFFFFFF) == (colour & 0xFFFFFF) ? run + 1 : 0;
                    // Example: 20 matching pixels from x=5 reach a run of 12 at x=16, adding x
                    // 5..16. Each later pixel widens the union, which ends as x 5..24, width 20.
                    if (run >= 12)
                        found |= QRect(x - run + 1, y, run, 1);
                }
        }
        std::free(image);
        return found;
    }
    int width(xcb_window_t w) {
        auto *reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        // 0 for a window that is gone.
        const int width = reply ? reply->width : 0;
        std::free(reply);
        return width;
    }
    ScreenState state() {
        ScreenState s;
        const std::vector<uint32_t> a = windows(root, active);
        // A zero entry means no window has the keyboard, and leaves active empty.
        if (!a.empty() && a[0]) {
            s.active.id = a[0];
            s.active.name = name(a[0]);
        }
        // In the order the window manager keeps its client list.
        for (uint32_t id : windows(root, clients))
            s.windows.append({id, name(id)});
        // Errors about windows gone meanwhile come as events: none is wanted.
        while (xcb_generic_event_t *e = xcb_poll_for_event(c))
            std::free(e);
        return s;
    }
};

// Counts listed windows whose name matches exactly; the active window is counted only through the
// list.
int ScreenState::count(const QString &name) const {
    int n = 0;
    for (const ShownWindow &w : windows)
        n += w.name == name;
    return n;
}

QString ScreenState::text() const {
    QStringList names;
    for (const ShownWindow &w : windows)
        names << QStringLiteral("%1 \"%2\"").arg(w.id, 0, 16).arg(w.name);
    return QStringLiteral("keyboard: %1 \"%2\"; windows: %3")
        .arg(active.id, 0, 16)
        .arg(active.name, names.join(QStringLiteral(", ")));
}

// Turns text into xdotool key names, one per character. Characters without a table entry are
// passed as themselves. Example: "x.test" gives x, period, t, e, s, t.
QStringList keysTyping(const QString &text) {
    static const QHash<QChar, QString> named = {
        {QLatin1Char(' '), QStringLiteral("space")},   {QLatin1Char('.'), QStringLiteral("period")},
        {QLatin1Char('/'), QStringLiteral("slash")},   {QLatin1Char(':'), QStringLiteral("colon")},
        {QLatin1Char('-'), QStringLiteral("minus")},   {QLatin1Char('_'), QStringLiteral("underscore")},
    };
    QStringList keys;
    for (const QChar c : text)
        keys << named.value(c, QString(c));
    return keys;
}

// SkipEmptyParts means doubled spaces make no empty key name.
QStringList keyNames(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// ---- Files ----

FileMark fileMark(const QString &path) {
    // A path that cannot be stat'ed gives a mark with exists false and its default fields. A
    // rename over the path shows as a new inode, and the times are compared to the nanosecond.
    struct stat st {};
    FileMark m;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return m;
    m.exists = true;
    m.inode = st.st_ino;
    m.size = st.st_size;
    // Whole seconds times a billion, plus the nanosecond part, fit an int64 for any real date.
    m.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    m.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return m;
}

std::string FileMark::text() const {
    if (!exists)
        return "(no file)";
    return QStringLiteral("inode %1, %2 bytes, modified %3 ns, changed %4 ns")
        .arg(inode)
        .arg(size)
        .arg(modifiedNs)
        .arg(changedNs)
        .toStdString();
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    // An unreadable file gives this text rather than an empty array, so a comparison against the
    // expected bytes fails and says why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

QByteArray pageWith(const QByteArray &title, const QByteArray &body) {
    // Every line ends in CR LF. The body goes in as given and must end its own last line.
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + body + "</BODY>\r\n</HTML>\r\n";
}

namespace {
// Each paragraph carries its own number twice, so no two lines are alike and a difference can be
// placed.
QByteArray paragraph(int n) {
    const QByteArray number = QByteArray::number(n);
    return "<P>Paragraph " + number + " of the page, with <B>bold</B> words and a <A HREF=\"#p" + number +
           "\">link</A> in it.</P>\r\n";
}

// xdotool's arguments for `keys` typed `delayMs` apart, and for a left click at `at`.
QStringList keyArguments(int delayMs, const QStringList &keys) {
    // Example: keyArguments(50, {"a", "b"}) gives key --delay 50 a b.
    return QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delayMs)} + keys;
}
QStringList clickArguments(QPoint at) {
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("1")};
}
}  // namespace

QByteArray paragraphLines(int count) {
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += paragraph(i);
    return body;
}

// Appends whole paragraphs until the size reaches `bytes`, so the result is at least that long and
// overshoots by less than one paragraph. The extra 200 bytes reserved cover that overshoot.
QByteArray paragraphsOf(qint64 bytes) {
    QByteArray body;
    body.reserve(bytes + 200);
    for (int i = 0; body.size() < bytes; ++i)
        body += paragraph(i);
    return body;
}

QByteArray titleOf(const QByteArray &page) {
    const qsizetype open = page.indexOf("<TITLE>");
    const qsizetype close = page.indexOf("</TITLE>", open);
    // "(no title)" when either tag is missing. The 7 skips the length of "<TITLE>".
    return open < 0 || close < 0 ? QByteArray("(no title)") : page.mid(open + 7, close - open - 7);
}

std::string differenceText(const QByteArray &expected, const QByteArray &actual) {
    qsizetype at = 0;
    // `at` ends as the length of the common prefix; when one array is a prefix of the other, it is
    // the shorter one's size.
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // The excerpt starts 60 bytes before the difference and runs 160 bytes. Example: a first
    // difference at byte 100 shows bytes 40 to 199 of each.
    const qsizetype from = qMax<qsizetype>(0, at - 60);
    return QStringLiteral("\n  sizes: expected %1, on disk %2; first difference at byte %3\n  expected: %4\n  on disk:  %5")
        .arg(expected.size())
        .arg(actual.size())
        .arg(at)
        .arg(printable(expected.mid(from, 160)), printable(actual.mid(from, 160)))
        .toStdString();
}

// ---- The program ----

ProgramOnScreen::ProgramOnScreen() {
    // A reason stored in missing_ makes start() fail with it; the other methods assume start()
    // succeeded.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        missing_ = QStringLiteral("xdotool is not installed");
    else if (screen_.display.isEmpty())
        missing_ = QStringLiteral("the screen could not be made: ") + screen_.why;
    if (!missing_.isEmpty())
        return;
    x_ = std::make_unique<Display>(screen_.display);
    // The home directories below are made even when the display cannot be read.
    if (!x_->ok())
        missing_ = QStringLiteral("the display %1 cannot be read").arg(screen_.display);
    QDir home(home_.path());
    home.mkpath(QStringLiteral(".config/Pelorin"));
    home.mkpath(QStringLiteral(".local/share"));
    home.mkpath(QStringLiteral(".cache"));
    home.mkpath(QStringLiteral("run"));
    // The run directory is owner-only, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ProgramOnScreen::~ProgramOnScreen() {
    // A program still running is killed and given up to ten seconds to go.
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(10000);
    }
}

QString ProgramOnScreen::pagePath(const QString &name) const { return QDir(home_.path()).filePath(name); }

// A failed write is recorded with ADD_FAILURE, but the path is still returned and the test goes
// on.
QString ProgramOnScreen::writePage(const QString &name, const QByteArray &bytes) {
    const QString path = pagePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// Waits 200 ms past the reaction time, which start() passes to the program in PELORIN_REACTION_MS,
// so keys typed after this fall outside it.
void ProgramOnScreen::reactionTime() const { QTest::qWait(reactionMs_ + 200); }

QString ProgramOnScreen::captionFor(const QString &page) {
    return kProgramName + QStringLiteral(" - [") + page + QLatin1Char(']');
}

// main_ is zero until start() has found the main window.
QString ProgramOnScreen::mainTitle(const ScreenState &s) const {
    for (const ShownWindow &w : s.windows)
        if (w.id == main_)
            return w.name;
    return QStringLiteral("(no main window)");
}

// Any listed window but the main one with that name; it need not have the keyboard.
bool ProgramOnScreen::boxUp(const ScreenState &s, const QString &name) const {
    for (const ShownWindow &w : s.windows)
        if (w.id != main_ && w.name == name)
            return true;
    return false;
}

::testing::AssertionResult ProgramOnScreen::start(const QString &page) {
    if (!missing_.isEmpty())
        return ::testing::AssertionFailure() << missing_.toStdString();
    const QString home = home_.path();
    QByteArray settings = kSettings;
    // The recent file becomes the first entry of the recent-files list, so Alt+F Up Up Return in
    // the tests opens it.
    if (!recentFile_.isEmpty())
        settings += "[Startup]\nRecentFile1=" + recentFile_.toUtf8() + "\n";
    // Rewritten on every start, so each run begins from the same settings.
    QFile settingsFile(QDir(home).filePath(QStringLiteral(".config/Pelorin/Pelorin.conf")));
    if (!settingsFile.open(QIODevice::WriteOnly) || settingsFile.write(settings) != settings.size() || !settingsFile.flush())
        return ::testing::AssertionFailure() << "cannot write the settings " << settingsFile.fileName().toStdString();
    settingsFile.close();
    QProcessEnvironment env = screen_.environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    env.insert(QStringLiteral("PELORIN_REACTION_MS"), QString::number(reactionMs_));
    // Where each key went, with the time it came, in what history() shows of a row that failed.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pelorin.keys.debug=true\npelorin.waits.debug=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{message}"));
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(home);
    program_.setProcessChannelMode(QProcess::MergedChannels);
    program_.setStandardOutputFile(QDir(home).filePath(QStringLiteral("program-output.txt")));
    // The child gets SIGKILL when this process ends, so no program outlives a crashed test.
    program_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program_.start(QStringLiteral(PELORIN_PROGRAM), {page});
    if (!program_.waitForStarted(30000))
        return failure(QStringLiteral("the program to start"));
    // The caption names the page, so this waits until the page given is the one shown.
    auto shown = waitForActive(captionFor(page), QStringLiteral("the main window, showing the page, to have the keyboard"));
    if (!shown)
        return shown;
    // The main window is taken as the one with the keyboard once the caption matched; boxUp and
    // waitForMainAlone rely on this id.
    main_ = state().active.id;
    // Saving once confirms the page has fully gone in, and that a save of an unchanged page gives
    // back its bytes.
    return waitWhole(page);
}

bool ProgramOnScreen::programRunning() {
    // Lets the process's end be noticed.
    program_.waitForFinished(0);
    return program_.state() == QProcess::Running;
}

::testing::AssertionResult ProgramOnScreen::xdotool(const QStringList &arguments) {
    // The system environment is used, with DISPLAY pointed at the virtual screen. An exit that is
    // not normal, or a non-zero code, fails with what xdotool printed.
    QProcess keys;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), screen_.display);
    keys.setProcessEnvironment(env);
    keys.setProcessChannelMode(QProcess::MergedChannels);
    keys.start(QStringLiteral("xdotool"), arguments);
    if (!keys.waitForFinished(kStateWaitMs) || keys.exitStatus() != QProcess::NormalExit || keys.exitCode() != 0)
        return failure(QStringLiteral("xdotool %1 (it said: %2)")
                           .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(keys.readAll())));
    // A click is the program's once the window manager let it through, as keys are at once: on a
    // loaded machine the window manager may take its time, and keys typed after the click (or the
    // program let go on after input given ahead of it) would come before the click.
    if (arguments.contains(QStringLiteral("click")) && !x_->windowManagerCaughtUp(kStateWaitMs))
        return failure(QStringLiteral("the window manager to let the click through"));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramOnScreen::keys(int delayMs, const QStringList &keys) {
    return xdotool(keyArguments(delayMs, keys));
}

::testing::AssertionResult ProgramOnScreen::keysAheadOfTheProgram(const QStringList &keys) {
    return aheadOfTheProgram([&] { return keyArguments(0, keys); });
}

::testing::AssertionResult ProgramOnScreen::keysAheadOfTheProgram(const QStringList &keys, const QStringList &held) {
    // A key held down would otherwise come again and again once the server's repeat delay is up.
    x_->stopKeyRepeat();
    // The held keys are pressed after the others and stay down until releaseKeys.
    return aheadOfTheProgram([&] { return keyArguments(0, keys) + QStringList{QStringLiteral("keydown")} + held; });
}

::testing::AssertionResult ProgramOnScreen::releaseKeys(const QStringList &held) {
    return xdotool(QStringList{QStringLiteral("keyup")} + held);
}

::testing::AssertionResult ProgramOnScreen::keysAndClickAheadOfTheProgram(const QStringList &keys,
                                                                          const std::function<QPoint(const QRect &)> &at) {
    // The lambda runs while the program is stopped, so the main window's geometry and the window
    // under the point are read then and logged in seen_.
    return aheadOfTheProgram([&] {
        const QPoint point = at(geometry(main_));
        seen_ << QStringLiteral("a click given at %1,%2, over window %3")
                     .arg(point.x())
                     .arg(point.y())
                     .arg(x_->deepestAt(point), 0, 16);
        return keyArguments(0, keys) + clickArguments(point);
    });
}

::testing::AssertionResult ProgramOnScreen::aheadOfTheProgram(const std::function<QStringList()> &arguments) {
    const pid_t pid = pid_t(program_.processId());
    // When the program cannot be stopped, no input is given.
    if (pid <= 0 || ::kill(pid, SIGSTOP) != 0)
        return failure(QStringLiteral("the program could not be held still"));
    // What the program asked of the window manager before it stood still (its window fitted to
    // the screen once its frame was known) is done: its windows stand where they will stay.
    ::testing::AssertionResult given = x_->windowManagerCaughtUp(kStateWaitMs)
                                           ? ::testing::AssertionSuccess()
                                           : failure(QStringLiteral("the window manager to catch up"));
    // xdotool closes its display with a round trip: when it has ended, the server has taken
    // every key and queued it for the window that had the keyboard.
    if (given)
        given = xdotool(arguments());
    ::kill(pid, SIGCONT);
    return given;
}

::testing::AssertionResult ProgramOnScreen::click(QPoint at) {
    return xdotool(clickArguments(at));
}

QRect ProgramOnScreen::geometry(std::uint32_t id) { return x_ ? x_->geometry(id) : QRect(); }

::testing::AssertionResult ProgramOnScreen::waitForColour(std::uint32_t id, QRgb colour, QPoint *at, const QString &what) {
    // The point given back is in screen coordinates: the window's top left plus the centre of the
    // area found in the window's own coordinates.
    return waitFor(
        [&](const ScreenState &) {
            const QRect box = x_->filledWith(id, colour);
            if (box.isEmpty())
                return false;
            *at = geometry(id).topLeft() + box.center();
            return true;
        },
        what);
}

::testing::AssertionResult ProgramOnScreen::clickCloseBox() {
    // Zero when there is no display or the window is gone, which fails the width check.
    const int width = x_ ? x_->width(main_) : 0;
    if (width <= kCloseBoxFromRight)
        return failure(QStringLiteral("the main window's width"));
    // The three buttons stand in the menu bar's height, the close box last, 18 pixels square.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(main_),
                    QString::number(width - kCloseBoxFromRight), QString::number(kCloseBoxFromTop),
                    QStringLiteral("click"), QStringLiteral("1")});
}

::testing::AssertionResult ProgramOnScreen::keysAsTheWindowUpGoes(const QStringList &closing, const QStringList &after) {
    // Order: note the window with the keyboard, move the pointer to 0,0, stop the window manager,
    // type `closing`, and wait until that window is off the screen. Only then type `after`, and
    // resume the window manager.
    const std::uint32_t up = state().active.id;
    if (auto moved = xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}); !moved)
        return moved;
    const pid_t manager = pid_t(screen_.windowManagerProcess());
    if (manager <= 0 || ::kill(manager, SIGSTOP) != 0)
        return failure(QStringLiteral("the window manager could not be held still"));
    ::testing::AssertionResult given = keys(0, closing);
    // Gives up when the deadline passes or the program ends while the window is still viewable.
    for (QDeadlineTimer deadline(kStateWaitMs); given && x_->viewable(up); QTest::qWait(kStatePollMs))
        if (deadline.hasExpired() || !programRunning())
            given = failure(QStringLiteral("the window that had the keyboard to go off the screen"));
    if (given)
        given = keys(0, after);
    ::kill(manager, SIGCONT);
    return given;
}

ScreenState ProgramOnScreen::state() {
    ScreenState s = x_ ? x_->state() : ScreenState();
    const QString text = s.text();
    // Only a state that differs from the last one is kept.
    if (seen_.isEmpty() || seen_.last() != text) {
        seen_ << text;
        // Past 80 entries the eleventh is dropped, so the first ten and the most recent states
        // stay.
        if (seen_.size() > 80)
            seen_.removeAt(10);  // the first states and the latest tell most
    }
    return s;
}

::testing::AssertionResult ProgramOnScreen::waitFor(const std::function<bool(const ScreenState &)> &reached,
                                                    const QString &what) {
    // The first look is immediate, then one every 20 ms. The condition is checked before the
    // program's end, so a state reached just before exiting still counts.
    for (QDeadlineTimer deadline(kStateWaitMs);; QTest::qWait(kStatePollMs)) {
        if (reached(state()))
            return ::testing::AssertionSuccess();
        // An ended program fails at once with its exit code instead of waiting out the deadline.
        if (!programRunning())
            return failure(what + QStringLiteral(" (the program ended, exit code %1)").arg(program_.exitCode()));
        if (deadline.hasExpired())
            return failure(what);
    }
}

::testing::AssertionResult ProgramOnScreen::waitForEnd(const QString &what) {
    // States are still read while waiting, so history() shows what the screen did up to the end.
    for (QDeadlineTimer deadline(kStateWaitMs); programRunning(); QTest::qWait(kStatePollMs)) {
        state();
        if (deadline.hasExpired())
            return failure(what);
    }
    // Only a normal exit with code 0 counts as ending well.
    if (program_.exitStatus() != QProcess::NormalExit || program_.exitCode() != 0)
        return failure(what + QStringLiteral(" to end well (exit code %1)").arg(program_.exitCode()));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ProgramOnScreen::waitForActive(const QString &name, const QString &what) {
    return waitFor([&](const ScreenState &s) { return s.active.name == name; }, what);
}

::testing::AssertionResult ProgramOnScreen::waitForMainAlone(const QString &what) {
    // The main window has the keyboard and is the only client window listed.
    return waitFor([this](const ScreenState &s) { return s.active.id == main_ && s.windows.size() == 1; }, what);
}

::testing::AssertionResult ProgramOnScreen::waitForWrite(const QString &path, const FileMark &before, const QString &what) {
    // A save writes a new file and renames it over the page: once the name leads to another file,
    // that file is whole.
    return waitFor([&](const ScreenState &) { return fileMark(path) != before; }, what);
}

::testing::AssertionResult ProgramOnScreen::save(const QString &path) {
    // The mark is taken before Ctrl+S, so any write after it is seen as a change.
    const FileMark before = fileMark(path);
    if (auto given = keys(0, keyNames("ctrl+s")); !given)
        return given;
    return waitForWrite(path, before, QStringLiteral("Ctrl+S to write ") + path);
}

::testing::AssertionResult ProgramOnScreen::saveAs(const QString &name) {
    // Ctrl+S is expected to open Save As because the page has no file yet. The name is typed as
    // keys, then Return, and the write is awaited at the path under the home.
    const QString path = pagePath(name);
    const FileMark before = fileMark(path);
    if (auto given = keys(0, keyNames("ctrl+s")); !given)
        return given;
    if (auto up = waitForActive(QStringLiteral("Save As"), QStringLiteral("the Save As dialog")); !up)
        return up;
    if (auto given = keys(0, keysTyping(name) + keyNames("Return")); !given)
        return given;
    return waitForWrite(path, before, QStringLiteral("Save As to write ") + path);
}

::testing::AssertionResult ProgramOnScreen::waitWhole(const QString &path) {
    // Compares the file before and after a save of the page as it was opened; any change fails
    // with the difference.
    const QByteArray before = fileBytes(path);
    if (auto saved = save(path); !saved)
        return saved;
    const QByteArray after = fileBytes(path);
    if (after != before)
        return ::testing::AssertionFailure() << "a save of the page as opened changed it:" << differenceText(before, after);
    return ::testing::AssertionSuccess();
}

QString ProgramOnScreen::history() const {
    // States in the order seen, then everything the program wrote to its merged output file.
    return QStringLiteral("  states seen:\n    %1\n  the program wrote:\n%2")
        .arg(seen_.join(QStringLiteral("\n    ")),
             QString::fromLocal8Bit(fileBytes(QDir(home_.path()).filePath(QStringLiteral("program-output.txt")))));
}

::testing::AssertionResult ProgramOnScreen::failure(const QString &what) {
    // Every failure carries the history, so a failed row shows the states seen and the program's
    // log.
    return ::testing::AssertionFailure() << "waited in vain for " << what.toStdString() << "\n" << history().toStdString();
}
