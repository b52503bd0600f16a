#pragma once
// File tests that need a process of their own: one that drops the superuser's rights
// (permissions do not bind the superuser by themselves), one that must not be able to
// hang the test (it runs under an alarm), or one with a small disk of its own.

#include <functional>
#include <string>

struct TFilho {
    bool SemPrivilegios = false; // runs as nobody when the test runs as root
    // Mounts a private tmpfs of this many bytes on Disco (an existing empty folder),
    // seen by the child alone and gone with it.
    std::string Disco;
    unsigned long BytesDoDisco = 64ul * 1024;
};

// Runs corpo in a child process under a 10 s alarm. Returns what corpo returned (empty
// for all well), the text of an exception it raised, "died" when it did not return
// (a signal, the alarm), or "skip: why" when the disk could not be mounted.
std::string NoFilho(const TFilho& filho, const std::function<std::string()>& corpo);

// The text that a run skipped with, or "" for a run that did not skip.
std::string MotivoDoSalto(const std::string& resultado);

// Fills a disk until no byte more fits, with a file of that name.
void EncherDisco(const std::string& arquivo);
