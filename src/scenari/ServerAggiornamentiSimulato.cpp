/*
 * Plays the part of an update server for a simulated computer. One call to pubblica makes a key
 * pair, points the updater at the simulated address and public key, builds a tar of the new
 * program in memory, signs it the way minisign does and registers the HTTP answers. The chosen
 * fault spoils one link of that chain and leaves the others intact, so the updater meets the
 * failure at that step. The key, the signature and the archive belong together and must come from
 * the same call.
 */
#include "scenari/ServerAggiornamentiSimulato.h"

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Base64.h"
#include "platform/sim/ComputerSimulato.h"
#include "update/Aggiornamenti.h"
#include "update/FirmaMinisign.h"
#include "update/Preparazione.h"

namespace velarco {

namespace {

struct VoceArchivio {
    std::string nome;
    std::string contenuto;  // empty with `cartella`
    bool cartella = false;
};

// An uncompressed tar of `voci`, written in memory.
std::string tar(const std::vector<VoceArchivio>& voci) {
    // The archive is written into this fixed buffer of 65536 bytes, so all entries with their
    // headers must fit in it. `usati` receives the number of bytes filled.
    std::vector<char> memoria(1 << 16);
    std::size_t usati = 0;
    std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(),
                                                              archive_write_free);
    archive_write_set_format_pax_restricted(a.get());
    // A last block size of 1 keeps libarchive from padding the end of the archive to a full block.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    archive_write_open_memory(a.get(), memoria.data(), memoria.size(), &usati);
    for (const VoceArchivio& v : voci) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(),
                                                                        archive_entry_free);
        archive_entry_set_pathname(e.get(), v.nome.c_str());
        archive_entry_set_filetype(e.get(), v.cartella ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e.get(), 0755);
        // The size goes into the tar header, so it must be set before the header is written; for a
        // folder it is 0.
        archive_entry_set_size(e.get(), static_cast<la_int64_t>(v.contenuto.size()));
        archive_write_header(a.get(), e.get());
        archive_write_data(a.get(), v.contenuto.data(), v.contenuto.size());
    }
    // Closing writes the end of the archive and flushes it, so `usati` is final only after this
    // call.
    archive_write_close(a.get());
    return std::string(memoria.data(), usati);
}

// A fresh key pair; the public key as its .pub line, and minisign's signature text of `dati`.
struct ChiaveSimulata {
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> pubblica{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> segreta{};
    // Written both in the public key line and in the signature, which lets a verifier match one to
    // the other.
    std::array<std::uint8_t, 8> id{};

    ChiaveSimulata() {
        crypto_sign_keypair(pubblica.data(), segreta.data());
        randombytes_buf(id.data(), id.size());
    }
    std::string riga() const {
        // Two bytes of algorithm tag, 8 of identifier and 32 of key make 42 bytes, or 56
        // characters in Base64.
        std::vector<std::uint8_t> byte{'E', 'd'};
        byte.insert(byte.end(), id.begin(), id.end());
        byte.insert(byte.end(), pubblica.begin(), pubblica.end());
        return Base64::codifica(byte);
    }
    std::string firma(const std::string& dati, const std::string& commento) const {
        // Signs the 64-byte BLAKE2b hash of the data and not the data itself. The "ED" tag below
        // marks this prehashed form, while the key line carries "Ed".
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> impronta{};
        crypto_generichash(impronta.data(), impronta.size(),
                           reinterpret_cast<const unsigned char*>(dati.data()), dati.size(),
                           nullptr, 0);
        std::array<std::uint8_t, crypto_sign_BYTES> sigillo{};
        crypto_sign_detached(sigillo.data(), nullptr, impronta.data(), impronta.size(),
                             segreta.data());
        std::vector<std::uint8_t> prima{'E', 'D'};
        prima.insert(prima.end(), id.begin(), id.end());
        prima.insert(prima.end(), sigillo.begin(), sigillo.end());
        // The second signature covers the first one followed by the trusted comment, so neither
        // can be swapped without the check failing.
        std::vector<std::uint8_t> globale(sigillo.begin(), sigillo.end());
        globale.insert(globale.end(), commento.begin(), commento.end());
        std::array<std::uint8_t, crypto_sign_BYTES> sigilloGlobale{};
        crypto_sign_detached(sigilloGlobale.data(), nullptr, globale.data(), globale.size(),
                             segreta.data());
        return "untrusted comment: signature of the simulated update server\n" +
               Base64::codifica(prima) + "\ntrusted comment: " + commento + "\n" +
               Base64::codifica(sigilloGlobale) + "\n";
    }
};

}  // namespace

void ServerAggiornamentiSimulato::pubblica(ComputerSimulato& computer,
                                           Aggiornamenti& aggiornamenti) const {
    // Must come before any key or random bytes are made. If it fails, the updater and the computer
    // are left as they were; a repeated call is harmless.
    if (sodium_init() < 0) return;
    const ChiaveSimulata chiave;
    // Starts from the current configuration, so only the address, the key and the installation
    // change.
    Aggiornamenti::Configurazione configurazione = aggiornamenti.configurazione();
    configurazione.api = std::string("https://") + host + "/api/versione/velarco";
    configurazione.chiavePubblica = chiave.riga();
    configurazione.installazione = {Installazione::Tipo::sostituibile, "/opt/velarco"};
    aggiornamenti.configura(configurazione);

    const std::string url =
        std::string("https://") + host + "/velarco-" + versione + "-linux-x86_64.tar";
    // With the `dmg` fault the manifest inside the archive disagrees with the version announced:
    // "2.0" is offered but the archive says "2.0.1". The signature still matches the archive.
    const std::string nelManifesto = guasto == Guasto::dmg ? versione + ".1" : versione;
    const std::string archivio = tar({
        {"velarco/", "", true},
        {"velarco/bin/", "", true},
        {"velarco/bin/velarco", "#!/bin/sh\necho velarco " + versione + "\n"},
        {"velarco/rilascio.json", std::string(R"({"id":")") + Preparazione::identificativo +
                                      R"(","versione":")" + nelManifesto + R"("})"},
    });
    // For the `firma` fault the signature is made over one extra byte. It is well formed and from
    // the right key, but does not match the archive served.
    const std::string firma = chiave.firma(guasto == Guasto::firma ? archivio + "x" : archivio,
                                           FirmaMinisign::commentoDi(versione));
    computer.modifica([&](ComputerSimulato::Stato& s) {
        // With the `feed` fault no answer is registered here for the version address, though the
        // archive and its signature still are.
        if (guasto != Guasto::feed) {
            s.risposteHttp[configurazione.api] = {
                RispostaHttp{200, R"({"versione":")" + versione + R"(","url":")" + url + R"("})"}};
        }
        s.risposteHttp[url] = {guasto == Guasto::download ? RispostaHttp{404, "Not Found"}
                                                          : RispostaHttp{200, archivio}};
        s.risposteHttp[url + ".minisig"] = {RispostaHttp{200, firma}};
    });
    // The new program answers for its version; the script is recorded.
    const std::string v = versione;
    // The version is captured by value, so the answer does not depend on this object staying
    // alive. It has the same form as the output of the script in the archive.
    computer.installaProgramma("/usr/bin/timeout", {[v](const std::vector<std::string>&) {
                                   return EsitoProcesso{0, "velarco " + v + "\n"};
                               }});
    computer.installaProgramma("/bin/sh", {[](const std::vector<std::string>&) {
                                   return EsitoProcesso{0, ""};
                               }});
}

}  // namespace velarco
