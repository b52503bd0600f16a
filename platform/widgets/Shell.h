#pragma once
// The desktop shell: open a link, start a program in a folder. Neither waits nor reports.

#include <QString>

#include <functional>

// "mailto:..." and other links go to the desktop's handler.
void ShellOpenUrl(const QString& url);
// Starts `program` (a file name looked up in `folder`) with `folder` as working folder.
void ShellStartProgram(const QString& program, const QString& folder);

// The folder that holds the running program, ending in a separator; empty when the
// program's own path cannot be resolved.
QString ProgramFolder();

// Test seams: when set, requests go here instead of the desktop.
void SetShellOpenUrlHook(std::function<void(const QString& url)> hook);
void SetShellStartHook(std::function<void(const QString& program, const QString& folder)> hook);
// Test seam: when set, ProgramFolder() returns what it returns.
void SetProgramFolderHook(std::function<QString()> hook);
