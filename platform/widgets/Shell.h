#pragma once
// The desktop shell: open a link, start a program in a folder. Neither waits nor reports.

#include <QString>

// "mailto:..." and other links go to the desktop's handler.
void ShellOpenUrl(const QString& url);
// Starts `program` (a file name looked up in `folder`) with `folder` as working folder.
void ShellStartProgram(const QString& program, const QString& folder);

// The folder that holds the running program, ending in a separator; empty when the
// program's own path cannot be resolved.
QString ProgramFolder();
