#include "document/UnfinishedSaves.h"

#include "platform/Prompts.h"
#include "platform/SafeWrite.h"

QString unfinishedSaveQuestion(const QString &page, const QString &copy) {
    return page + QStringLiteral("\r\nA save of this page was cut short, so the page may be partly new and partly old. A "
                                 "copy of the page from before that save is kept at ") +
           copy +
           QStringLiteral(".\r\nPut the copy back in place of the page? Yes puts the copy back; No keeps the page as it "
                          "is and removes the copy.");
}

void offerUnfinishedSaves(const QString &page) {
    for (const UnfinishedSave &save : unfinishedSaves(page)) {
        if (prompts().ask(unfinishedSaveQuestion(save.page, save.copy), Prompts::YesNo, Prompts::Question) != Prompts::Yes) {
            discardCopy(save);
            continue;
        }
        FileError error;
        if (!putBackCopy(save, &error))
            prompts().message(fileErrorText(error) + QStringLiteral("\r\nThe copy stays at ") + save.copy +
                                  QStringLiteral(", and is offered again at the next start."),
                              Prompts::Warning);
    }
}
