/*
 * Runs a download through checks that build on one another: the archive's entries are read only
 * once its signature holds, and the unpacked program is run only once its manifest names the
 * expected application and version. The first failure ends the work with a code and no path; only
 * a full pass returns the new tree.
 */
#include "update/Preparazione.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "base/File.h"
#include "platform/Processi.h"
#include "update/ArchivioRilascio.h"
#include "update/FirmaMinisign.h"
#include "update/Installazione.h"

namespace velarco::Preparazione {

namespace {

Esito fallita(const char* codice) {
    return {.errore = codice};
}

bool manifestoDi(const std::filesystem::path& albero, const std::string& versione) {
    const std::optional<std::string> testo = leggiFile(albero / Installazione::manifesto);
    if (!testo) return false;
    // With exceptions off, malformed text parses to a discarded value that is_object() rejects; a
    // missing key becomes null, which equals no string.
    const nlohmann::json manifesto = nlohmann::json::parse(*testo, nullptr, false);
    return manifesto.is_object() && manifesto.value("id", nlohmann::json()) == identificativo &&
           manifesto.value("versione", nlohmann::json()) == versione;
}

}  // namespace

Esito prepara(const std::filesystem::path& archivio, const std::filesystem::path& firma,
              const std::string& versione, const std::string& chiave, Processi& processi) {
    const std::optional<std::string> testoFirma = leggiFile(firma);
    if (!testoFirma || !FirmaMinisign::verifica(archivio, *testoFirma, chiave,
                                                FirmaMinisign::commentoDi(versione))) {
        return fallita("firma");
    }
    if (!ArchivioRilascio::controlla(archivio)) return fallita("dmg");
    const std::filesystem::path nuova = archivio.parent_path() / "nuova";
    std::error_code errore;
    std::filesystem::create_directories(nuova, errore);
    if (errore || !ArchivioRilascio::estrai(archivio, nuova)) return fallita("dmg");
    std::filesystem::remove(archivio, errore);
    const std::filesystem::path albero = nuova / ArchivioRilascio::cartella;
    if (!manifestoDi(albero, versione)) return fallita("dmg");
    // The new program must start and say it is that version before it replaces this one.
    const EsitoProcesso prova =
        processi.esegui("/usr/bin/timeout", {"--kill-after=2", std::to_string(secondiVersione),
                                             (albero / "bin" / "velarco").string(), "--version"});
    // timeout exits non-zero when the 10 seconds run out, so a program that hangs fails here too.
    // Only the first output line counts, and it must match whole: for version 1.2.0, "velarco
    // 1.2.0" passes and "velarco 1.2.01" does not.
    if (prova.stato != 0 ||
        prova.uscita.substr(0, prova.uscita.find('\n')) != "velarco " + versione) {
        return fallita("firma");
    }
    return {.copia = albero};
}

}  // namespace velarco::Preparazione
