#pragma once
#include <QString>

// The line end of the markup the program writes: CR LF, the line end of the pages it edits.
inline const QString kCrLf = QStringLiteral("\r\n");
