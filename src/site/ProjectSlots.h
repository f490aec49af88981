#pragma once
#include <QList>
#include <QString>

// The projects kept in the settings store: up to ten numbered slots, each with a name, a page
// folder and an image folder. A slot is in use when its name is not empty.

constexpr int kProjectSlots = 10;

struct Project {
    int slot = 0;  // 1 to 10
    QString name;
    QString folder;       // the Web page folder
    QString imageFolder;
};

// The project of a slot; every field is empty for a slot not in use or a number out of range.
Project projectInSlot(int slot);
// The slots in use, in slot order, each with its own slot number, so a hole among the slots
// never shifts a project onto its neighbour's number.
QList<Project> storedProjects();
// Writes a project into the first empty slot and returns its number, or 0 when all ten are used.
int createProject(const QString &name, const QString &folder, const QString &imageFolder);
// Deletes a slot's keys, then moves each later project down into the first empty slot before it,
// keeping their order. Slot 0 deletes nothing but still closes the gaps.
void removeProject(int slot);
