#pragma once
#include <QListWidget>

// The file list: the files of one folder whose names match the pattern, by name, with extended
// multiple selection. A drag out of it carries the selected files.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);
    QString path() const { return Path; }
    void setPath(const QString &folder);
    QString pattern() const { return Pattern; }
    void setPattern(const QString &pattern);
    void Refresh();
    // The current entry's name ("" when none) and index (-1 when none).
    QString FileName() const;
    int ListIndex() const { return currentRow(); }
    // The selected entries' names, in list order.
    QStringList selectedNames() const;
    QStringList names() const;
    // Whether a press may go on into a drag; set by each press on the list.
    void setDragAllowed(bool allowed) { DragAllowed = allowed; }

protected:
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QString Path;
    QString Pattern = QStringLiteral("*.*");
    bool DragAllowed = true;
};
