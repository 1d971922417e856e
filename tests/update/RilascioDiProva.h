/*
 * Makes release material for the tests: signing keys, signatures in minisign's format, tar
 * archives and a minimal release tree. A test usually takes the list of entries from
 * alberoRilascio, alters it, turns it into bytes with archivioTar, writes them with scriviFile and
 * signs the file with ChiaveDiProva. The archive writer does not validate its entries, so hostile
 * paths and false sizes go through as given.
 */
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Base64.h"

namespace velarco {

// A signing key made for one test, and minisign-format signatures by it.
class ChiaveDiProva {
  public:
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure. The random identifier goes into both the public key and the signatures, which is
    // how the two are paired.
    ChiaveDiProva() {
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(pubblica_.data(), segreta_.data());
        randombytes_buf(id_.data(), id_.size());
    }

    // The public key's base64 line.
    std::string pubblica() const {
        // 2 + 8 + 32 bytes make 42, which is 56 base64 characters with no padding.
        std::vector<std::uint8_t> byte{'E', 'd'};
        byte.insert(byte.end(), id_.begin(), id_.end());
        byte.insert(byte.end(), pubblica_.begin(), pubblica_.end());
        return Base64::codifica(byte);
    }
    // The same with the public key file's comment line.
    std::string filePubblico() const {
        return "untrusted comment: minisign public key\n" + pubblica() + "\n";
    }

    // The .minisig text of `file` with `commento` as its trusted comment.
    std::string firma(const std::filesystem::path& file, const std::string& commento) const {
        // The file must already be written: one that cannot be opened reads as empty, and the
        // empty content is signed without complaint.
        std::ifstream ingresso(file, std::ios::binary);
        const std::string contenuto{std::istreambuf_iterator<char>(ingresso), {}};
        // The signature covers this 64-byte BLAKE2b digest and not the content itself, which is
        // what the capital "ED" mark below declares; the public key keeps "Ed".
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> impronta{};
        crypto_generichash(impronta.data(), impronta.size(),
                           reinterpret_cast<const unsigned char*>(contenuto.data()),
                           contenuto.size(), nullptr, 0);
        std::array<std::uint8_t, crypto_sign_BYTES> sigillo{};
        crypto_sign_detached(sigillo.data(), nullptr, impronta.data(), impronta.size(),
                             segreta_.data());
        std::vector<std::uint8_t> prima{'E', 'D'};
        prima.insert(prima.end(), id_.begin(), id_.end());
        prima.insert(prima.end(), sigillo.begin(), sigillo.end());
        // The second signature covers the 64 signature bytes followed by the comment, so the
        // comment cannot be changed, or moved to another signature, without being noticed.
        std::vector<std::uint8_t> globale(sigillo.begin(), sigillo.end());
        globale.insert(globale.end(), commento.begin(), commento.end());
        std::array<std::uint8_t, crypto_sign_BYTES> sigilloGlobale{};
        crypto_sign_detached(sigilloGlobale.data(), nullptr, globale.data(), globale.size(),
                             segreta_.data());
        return "untrusted comment: signature from a test key\n" + Base64::codifica(prima) +
               "\ntrusted comment: " + commento + "\n" + Base64::codifica(sigilloGlobale) + "\n";
    }

  private:
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> pubblica_{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> segreta_{};
    std::array<std::uint8_t, 8> id_{};
};

// One entry of an uncompressed tar archive written byte by byte, so that a test can declare
// what no well-behaved tool would write.
struct VoceTar {
    std::string nome;
    char tipo = '0';  // '0' file, '5' folder, '2' symbolic link, '1' hard link, '3' device
    std::string contenuto{};
    std::string collegamento{};              // a link's target
    std::int64_t dimensioneDichiarata = -1;  // the size in the header; -1: the content's
    int permessi = 0644;
};

inline std::string archivioTar(const std::vector<VoceTar>& voci) {
    std::string uscita;
    for (const VoceTar& v : voci) {
        // The header starts as all zeros, so unused fields and the ends of short strings need no
        // further writing. A value longer than its field is cut.
        std::array<char, 512> testata{};
        const auto scrivi = [&](std::size_t dove, std::size_t quanto, const std::string& s) {
            std::copy_n(s.data(), std::min(quanto, s.size()), testata.data() + dove);
        };
        // Writes one digit fewer than the field's width and leaves the final zero byte: 0644 in 8
        // bytes becomes "0000644". A declared 2 GB is 20000000000 in octal, exactly the 11 digits
        // that the size field holds.
        const auto ottale = [&](std::size_t dove, std::size_t quanto, std::int64_t n) {
            char cifre[32];
            std::snprintf(cifre, sizeof cifre, "%0*llo", static_cast<int>(quanto - 1),
                          static_cast<long long>(n));
            scrivi(dove, quanto - 1, cifre);
        };
        scrivi(0, 100, v.nome);
        ottale(100, 8, v.permessi);
        ottale(108, 8, 0);
        ottale(116, 8, 0);
        ottale(124, 12,
               v.dimensioneDichiarata >= 0 ? v.dimensioneDichiarata
                                           : static_cast<std::int64_t>(v.contenuto.size()));
        ottale(136, 12, 0);
        testata[156] = v.tipo;
        scrivi(157, 100, v.collegamento);
        // The explicit length keeps the zero byte that ends the magic; without it the string would
        // stop at five characters.
        scrivi(257, 6, std::string("ustar\0", 6));
        scrivi(263, 2, "00");
        // The checksum is computed with its own field filled with spaces, so this must come after
        // every other field. Six octal digits then replace the first six spaces, and the last two
        // remain.
        std::fill_n(testata.data() + 148, 8, ' ');
        unsigned somma = 0;
        for (const char c : testata) somma += static_cast<unsigned char>(c);
        char cifre[8];
        std::snprintf(cifre, sizeof cifre, "%06o", somma);
        scrivi(148, 7, cifre);
        uscita.append(testata.data(), testata.size());
        uscita += v.contenuto;
        // Pads to a whole block: 35 bytes get 477 more, while 512 or 0 get none thanks to the
        // outer remainder. It follows the real content, so an entry that declares 2 GB still takes
        // only its header.
        uscita.append((512 - v.contenuto.size() % 512) % 512, '\0');
    }
    // Two empty blocks mark the end of the archive.
    uscita.append(1024, '\0');
    return uscita;
}

// The tree of a release of `versione`: the manifest, and a program that prints its version.
inline std::vector<VoceTar> alberoRilascio(const std::string& versione,
                                           const std::string& id = "io.github.velarco.Velarco") {
    // Folders come before what they contain, and tests reach the program by its position, index 2.
    // A new entry should go at the end.
    return {
        {"velarco/", '5', "", "", -1, 0755},
        {"velarco/bin/", '5', "", "", -1, 0755},
        {"velarco/bin/velarco", '0', "#!/bin/sh\necho velarco " + versione + "\n", "", -1, 0755},
        {"velarco/rilascio.json", '0',
         R"({"id":")" + id + R"(","versione":")" + versione + R"("})"},
    };
}

inline void scriviFile(const std::filesystem::path& file, const std::string& contenuto) {
    // Replaces any existing content. The parent folder must exist; a failed open or write passes
    // silently.
    std::ofstream uscita(file, std::ios::binary | std::ios::trunc);
    uscita << contenuto;
}

}  // namespace velarco
