# Precompiled headers: the Qt, standard library and test framework headers every source parses
# again otherwise, which costs most of a cold build. Each kind is compiled once, by an owner
# target, and every target of that kind reuses it (all build with the same flags: -fPIC from Qt,
# the same warnings and, in the sanitizer build, the same instrumentation). The lists name system
# headers only, never the project's own, so a layer cannot reach a higher layer's headers through
# them; and as they hold no path, objects built in one checkout serve another through ccache.
set(PELORIN_PCH_CORE <algorithm> <array> <functional> <map> <memory> <optional> <string> <utility>
    <vector> <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList> <QStringView> <QTimer>
    <QUrl>)
set(PELORIN_PCH_GUI ${PELORIN_PCH_CORE} <QAction> <QColor> <QFont> <QGuiApplication> <QImage>
    <QKeyEvent> <QMouseEvent> <QPainter> <QPixmap> <QScreen> <QTextBlock> <QTextCursor>
    <QTextDocument>)
set(PELORIN_PCH_WIDGETS ${PELORIN_PCH_GUI} <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget> <QMdiArea> <QMenu>
    <QMessageBox> <QPlainTextEdit> <QPushButton> <QRadioButton> <QScrollBar> <QStackedWidget>
    <QStyle> <QTabBar> <QTabWidget> <QTextBrowser> <QToolBar> <QToolButton> <QTreeView>
    <QVBoxLayout> <QWidget>)
set(PELORIN_PCH_TESTS ${PELORIN_PCH_WIDGETS} <QTemporaryDir> <QTest> <gtest/gtest.h>)
set(PELORIN_PCH_BENCH ${PELORIN_PCH_WIDGETS} <QTest> <benchmark/benchmark.h>)

# pelorin_pch_owner(<kind> <link targets>): a library of no code named pelorin_pch_<kind> that
# compiles the precompiled header of the list PELORIN_PCH_<KIND>.
function(pelorin_pch_owner kind)
    string(TOLOWER ${kind} name)
    string(TOUPPER ${kind} list)
    set(target pelorin_pch_${name})
    set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Only the precompiled header is built here.\n")
    endif()
    add_library(${target} STATIC ${source})
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_precompile_headers(${target} PRIVATE ${PELORIN_PCH_${list}})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Clang's precompiled header names the build folder it was made in and is refused where
        # that folder is gone: the build folder in the command keeps ccache from handing it to
        # another checkout. The headers' times stay out of it, so a rebuild hits the cache.
        target_compile_definitions(${target} PRIVATE PELORIN_PCH_BUILD_DIR="${CMAKE_BINARY_DIR}")
        target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# pelorin_use_pch(<target> <kind>): the target's sources start from the precompiled <kind> header.
function(pelorin_use_pch target kind)
    string(TOLOWER ${kind} name)
    target_precompile_headers(${target} REUSE_FROM pelorin_pch_${name})
endfunction()

# The kind of precompiled header for a layer that reaches Qt Core (1), Qt Gui (2) or the widgets (3).
set(PELORIN_PCH_LEVELS None Core Gui Widgets)
pelorin_pch_owner(Core Qt6::Core)
pelorin_pch_owner(Gui Qt6::Gui)
pelorin_pch_owner(Widgets Qt6::Widgets Qt6::PrintSupport)
