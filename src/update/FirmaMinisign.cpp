/*
 * Checks a minisign signature in two linked steps: the file's BLAKE2b hash against the signature
 * on the second line, then that signature plus the trusted comment against the one on the fourth.
 * leggiChiave and righe turn the texts into fixed-size bytes and lines, and hash supplies the
 * digest; verifica joins them and gives false on a malformed part. Nothing is kept between calls.
 */
#include "update/FirmaMinisign.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "base/Base64.h"

namespace velarco::FirmaMinisign {

namespace {

constexpr std::size_t lunghezzaId = 8;

struct Chiave {
    std::array<std::uint8_t, lunghezzaId> id{};
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> pubblica{};
};

std::optional<Chiave> leggiChiave(std::string_view testo) {
    const auto byte = Base64::decodifica(testo);
    // Decoded, a key is 42 bytes: the two letters "Ed", 8 of identifier and 32 of public key. The
    // exact size is tested first, so the indexing and both copies below stay in bounds.
    if (!byte || byte->size() != 2 + lunghezzaId + crypto_sign_PUBLICKEYBYTES ||
        (*byte)[0] != 'E' || (*byte)[1] != 'd') {
        return std::nullopt;
    }
    Chiave chiave;
    std::copy_n(byte->begin() + 2, lunghezzaId, chiave.id.begin());
    std::copy_n(byte->begin() + 2 + lunghezzaId, chiave.pubblica.size(), chiave.pubblica.begin());
    return chiave;
}

// The lines are views into `testo`, so its buffer must outlive them. A final newline adds no empty
// line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> righe(std::string_view testo) {
    std::vector<std::string_view> elenco;
    while (!testo.empty()) {
        const std::size_t fine = testo.find('\n');
        std::string_view riga = testo.substr(0, fine);
        if (riga.ends_with('\r')) riga.remove_suffix(1);
        elenco.push_back(riga);
        if (fine == std::string_view::npos) break;
        testo.remove_prefix(fine + 1);
    }
    return elenco;
}

std::optional<std::array<std::uint8_t, crypto_generichash_BYTES_MAX>> hash(
    const std::filesystem::path& file) {
    std::ifstream ingresso(file, std::ios::binary);
    if (!ingresso) return std::nullopt;
    crypto_generichash_state stato;
    crypto_generichash_init(&stato, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<char> blocco(1 << 16);
    while (ingresso) {
        ingresso.read(blocco.data(), static_cast<std::streamsize>(blocco.size()));
        // The last read usually comes up short and ends the loop, so only the gcount() bytes just
        // read are hashed: for a 70000-byte file, 65536 and then 4464.
        crypto_generichash_update(&stato, reinterpret_cast<const unsigned char*>(blocco.data()),
                                  static_cast<unsigned long long>(ingresso.gcount()));
    }
    // Reaching the end sets eofbit and failbit too, so only badbit tells a read error from a
    // normal finish.
    if (ingresso.bad()) return std::nullopt;
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> impronta{};
    crypto_generichash_final(&stato, impronta.data(), impronta.size());
    return impronta;
}

}  // namespace

std::string commentoDi(std::string_view versione) {
    return "velarco " + std::string(versione);
}

std::optional<std::string> identificativo(std::string_view chiave) {
    const std::optional<Chiave> letta = leggiChiave(chiave);
    if (!letta) return std::nullopt;
    // minisign prints the little-endian number.
    std::string testo;
    for (auto it = letta->id.rbegin(); it != letta->id.rend(); ++it) {
        char cifre[3];
        std::snprintf(cifre, sizeof cifre, "%02X", *it);
        testo += cifre;
    }
    return testo;
}

bool verifica(const std::filesystem::path& file, std::string_view firma, std::string_view chiave,
              std::string_view commento) {
    // sodium_init gives 1 when already initialised, so only a negative value is a failure.
    if (sodium_init() < 0) return false;
    const std::optional<Chiave> pubblica = leggiChiave(chiave);
    const std::vector<std::string_view> linee = righe(firma);
    constexpr std::string_view prefissoCommento = "trusted comment: ";
    if (!pubblica || linee.size() < 4 || !linee[2].starts_with(prefissoCommento)) return false;
    const auto firmaFile = Base64::decodifica(linee[1]);
    const auto firmaGlobale = Base64::decodifica(linee[3]);
    // Only hashed signatures ("ED"): the file is never held in memory whole.
    if (!firmaFile || firmaFile->size() != 2 + lunghezzaId + crypto_sign_BYTES ||
        (*firmaFile)[0] != 'E' || (*firmaFile)[1] != 'D' || !firmaGlobale ||
        firmaGlobale->size() != crypto_sign_BYTES ||
        !std::equal(pubblica->id.begin(), pubblica->id.end(), firmaFile->begin() + 2)) {
        return false;
    }
    const std::uint8_t* sigillo = firmaFile->data() + 2 + lunghezzaId;
    const auto impronta = hash(file);
    if (!impronta || crypto_sign_verify_detached(sigillo, impronta->data(), impronta->size(),
                                                 pubblica->pubblica.data()) != 0) {
        return false;
    }
    const std::string_view fidato = linee[2].substr(prefissoCommento.size());
    // The second signature covers the 64 signature bytes followed by the comment without its
    // prefix. That ties the comment to this file's signature: one copied from another release's
    // signature fails here.
    std::vector<std::uint8_t> globale(sigillo, sigillo + crypto_sign_BYTES);
    globale.insert(globale.end(), fidato.begin(), fidato.end());
    return crypto_sign_verify_detached(firmaGlobale->data(), globale.data(), globale.size(),
                                       pubblica->pubblica.data()) == 0 &&
           fidato == commento;
}

}  // namespace velarco::FirmaMinisign
