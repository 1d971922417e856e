#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velarco {

class Processi;

// Replaces the installed tree with the verified new one through a shell script that runs once
// this process has ended: it waits for the exit, copies the new tree beside the old one, swaps
// the two in one step (so the prefix always holds one whole program), removes the old, reopens
// the program (new, or old after a failure) and removes the working folder.
namespace Sostituzione {

struct Parti {
    std::filesystem::path destinazione;  // the installed prefix (holding bin/velarco)
    std::filesystem::path nuova;         // the verified new tree, inside `lavoro`
    std::filesystem::path lavoro;        // the working folder, removed at the end
    long pid = 0;                        // the process to wait for
    bool amministratore = false;         // the swap runs behind the administrator prompt
    std::string programmaAmministratore = "/usr/bin/pkexec";
};

// The program each tree carries that swaps two folders.
constexpr const char* scambia = "bin/velarco-scambia";

// `testo` in single quotes, each single quote inside written as '\''.
std::string citato(std::string_view testo);
// Whether both the prefix and the folder holding it are writable by this user.
bool scrivibile(const std::filesystem::path& destinazione);
// The swap: the shell command that puts `nuova` in place of `destinazione`.
std::string comando(const std::filesystem::path& destinazione, const std::filesystem::path& nuova);
// The whole script.
std::string script(const Parti& parti);
// Writes lavoro/installa.sh and starts it with /bin/sh, not waiting for it. False when it
// could not be written or started.
bool sostituisci(const Parti& parti, Processi& processi);

}  // namespace Sostituzione

}  // namespace velarco
