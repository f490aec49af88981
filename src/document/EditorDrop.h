#pragma once
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>

class RichTextBox;

// Files dropped onto a page's editor (from the side panel's file list or any file manager):
// each page becomes a link, each image an image tag with its pixel size and each style sheet a
// style-sheet link at the caret, its path relative to the page.

enum class DropKind { None, Page, Image, StyleSheet };

// The kind told by the last four characters of the file name, any case.
DropKind dropKindOf(const QString &fileName);
// The markup for one dropped file: `prefix` is the folder seen from the page, `selected` the
// editor's selected text (a page link wraps it), `upper` the configured tag case.
QString droppedFileHtml(DropKind kind, const QString &prefix, const QString &fileName, QSize imageSize,
                        const QString &selected, bool upper);
// Inserts the dropped local files, in order, into the active page's editor; the save warning
// comes first for an untitled page. Files of no known kind are passed over.
void dropFilesOnActiveEditor(const QList<QUrl> &urls);
// Makes `editor` take file drops.
void acceptFileDrops(RichTextBox *editor);
