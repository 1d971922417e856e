#include "update/Sostituzione.h"

#include <unistd.h>

#include "base/File.h"
#include "platform/Processi.h"

namespace velarco::Sostituzione {

std::string citato(std::string_view testo) {
    std::string risultato = "'";
    for (const char c : testo) {
        if (c == '\'') {
            risultato += "'\\''";
        } else {
            risultato += c;
        }
    }
    return risultato + "'";
}

bool scrivibile(const std::filesystem::path& destinazione) {
    return ::access(destinazione.c_str(), W_OK) == 0 &&
           ::access(destinazione.parent_path().c_str(), W_OK) == 0;
}

std::string comando(const std::filesystem::path& destinazione, const std::filesystem::path& nuova) {
    const std::string d = citato(destinazione.string());
    const std::string accanto = citato(destinazione.string() + ".scambio");
    const std::string helper = citato(destinazione.string() + ".scambio/" + scambia);
    // The old tree stays in place until the swap; a failure before it leaves it untouched and
    // removes the partial copy; after the swap the old tree is the one beside, and goes.
    // Owners are not copied: behind the administrator prompt the new tree becomes root's, as
    // the old one was, not the downloading user's.
    return "rm -rf " + accanto + " && cp -R -P --preserve=mode,timestamps,links " +
           citato(nuova.string()) + " " + accanto + " && " + helper + " " + accanto + " " + d +
           " || { rm -rf " + accanto + "; exit 1; }; rm -rf " + accanto;
}

std::string script(const Parti& parti) {
    const std::string swap = comando(parti.destinazione, parti.nuova);
    const std::string corridore =
        parti.amministratore ? parti.programmaAmministratore + " /bin/sh -c " + citato(swap)
                             : "/bin/sh -c " + citato(swap);
    return "#!/bin/sh\nwhile /bin/kill -0 " + std::to_string(parti.pid) +
           " 2>/dev/null; do sleep 0.2; done\n" + corridore + "\n" +
           citato((parti.destinazione / "bin" / "velarco").string()) +
           " >/dev/null 2>&1 &\nrm -rf " + citato(parti.lavoro.string()) + "\n";
}

bool sostituisci(const Parti& parti, Processi& processi) {
    const std::filesystem::path file = parti.lavoro / "installa.sh";
    if (!scriviAtomico(file, script(parti))) return false;
    return processi.avvia("/bin/sh", {file.string()});
}

}  // namespace velarco::Sostituzione
