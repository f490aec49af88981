/*
 * Turns each save that was cut short into a three-way question and carries out the answer. The
 * `page` argument goes straight to `unfinishedSaves`, which picks the saves to offer. Yes writes
 * the kept copy back over the page. No discards the copy. Any other answer leaves both files, to
 * be offered again later. Restore failures are reported one by one, and the loop goes on to the
 * next save.
 */
#include "document/UnfinishedSaves.h"

#include "platform/Prompts.h"
#include "platform/SaveRecovery.h"

// The page name comes first, then the path of the kept copy, then what each of the three answers
// does.
QString unfinishedSaveQuestion(const QString &page, const QString &copy) {
    return page + QStringLiteral("\r\nA save of this page was cut short, so the page may be partly new and partly old. A "
                                 "copy of the page from before that save is kept at ") +
           copy +
           QStringLiteral(".\r\nPut the copy back in place of the page? Yes puts the copy back; No keeps the page as it "
                          "is and removes the copy; Ask me later keeps both, and the copy is offered again at the next "
                          "start and when the page is opened.");
}

bool offerUnfinishedSaves(const QString &page) {
    bool putBack = false;
    for (const UnfinishedSave &save : unfinishedSaves(page)) {
        // Only a plain No gives the copy up: Esc or closing the box leaves the question open.
        const Prompts::Answer answer =
            prompts().ask(unfinishedSaveQuestion(save.page, save.copy), Prompts::YesNoLater, Prompts::Question);
        if (answer == Prompts::No)
            discardCopy(save);
        // No has already discarded the copy and any other non-Yes answer does nothing, so only Yes
        // goes on to the restore.
        if (answer != Prompts::Yes)
            continue;
        FileError error;
        // When the restore fails, the user is told where the copy still lies, and `putBack` is not
        // set for this save.
        if (putBackCopy(save, &error))
            putBack = true;
        else
            prompts().message(fileErrorText(error) + QStringLiteral("\r\nThe copy stays at ") + save.copy +
                                  QStringLiteral(", and is offered again at the next start."),
                              Prompts::Warning);
    }
    // True if at least one offered copy was put back, even when others failed.
    return putBack;
}
