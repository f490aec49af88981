/*
 * Keeps the project list as up to ten numbered slots in the settings store, three keys per slot.
 * createProject fills the first slot whose name is empty, and removeProject deletes a slot, then
 * moves each later project down so the used slots stay packed from slot 1 in their order.
 */
#include "site/ProjectSlots.h"

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"

namespace {

// The slot argument decides where the keys go; the project's own slot field is not stored.
void writeSlot(int slot, const Project &p) {
    SettingsChange change;
    SettingsStore::save(Section::Projects, Key::ProjectName(slot), p.name);
    SettingsStore::save(Section::Projects, Key::ProjectFolder(slot), p.folder);
    SettingsStore::save(Section::Projects, Key::ProjectImageFolder(slot), p.imageFolder);
}

void deleteSlot(int slot) {
    SettingsChange change;
    SettingsStore::remove(Section::Projects, Key::ProjectName(slot));
    SettingsStore::remove(Section::Projects, Key::ProjectFolder(slot));
    SettingsStore::remove(Section::Projects, Key::ProjectImageFolder(slot));
}

}  // namespace

Project projectInSlot(int slot) {
    Project p;
    if (slot < 1 || slot > kProjectSlots)
        return p;
    p.slot = slot;
    p.name = SettingsStore::get(Section::Projects, Key::ProjectName(slot));
    p.folder = SettingsStore::get(Section::Projects, Key::ProjectFolder(slot));
    p.imageFolder = SettingsStore::get(Section::Projects, Key::ProjectImageFolder(slot));
    return p;
}

QList<Project> storedProjects() {
    QList<Project> projects;
    for (int slot = 1; slot <= kProjectSlots; ++slot) {
        const Project p = projectInSlot(slot);
        if (!p.name.isEmpty())
            projects.append(p);
    }
    return projects;
}

int createProject(const QString &name, const QString &folder, const QString &imageFolder) {
    // A name already in another slot is not looked for, so the same name can fill two slots.
    for (int slot = 1; slot <= kProjectSlots; ++slot) {
        if (projectInSlot(slot).name.isEmpty()) {
            writeSlot(slot, {slot, name, folder, imageFolder});
            return slot;
        }
    }
    return 0;
}

void removeProject(int slot) {
    // The slots close up in one write, so the file never lists a project twice or loses one.
    SettingsChange change;
    if (slot >= 1 && slot <= kProjectSlots)
        deleteSlot(slot);
    // With slots 1 to 4 in use and slot 2 removed, slot 3 moves into 2, then slot 4 moves into the
    // emptied 3, leaving slots 1 to 3.
    for (int n = 1; n <= kProjectSlots; ++n) {
        if (!projectInSlot(n).name.isEmpty())
            continue;
        for (int m = n + 1; m <= kProjectSlots; ++m) {
            const Project later = projectInSlot(m);
            if (later.name.isEmpty())
                continue;
            writeSlot(n, later);
            deleteSlot(m);
            break;
        }
    }
}
