/*
 * Checks the preparation of a downloaded archive up to the unpacked tree, including the trial run
 * of the new program. The fixture writes an archive, signs it with a throwaway key and passes both
 * to the code under test. Each group of cases breaks one stage and leaves the earlier ones valid,
 * so the error code tells which stage refused: "firma" for the signature and the trial run, "dmg"
 * for the archive's contents.
 */
#include "update/Preparazione.h"

#include <gtest/gtest.h>

#include "../base/CartellaTemporanea.h"
#include "RilascioDiProva.h"
#include "platform/linux/ProcessiLinux.h"
#include "update/FirmaMinisign.h"

namespace velarco {
namespace {

class PreparazioneTest : public ::testing::Test {
  protected:
    // Writes `tar` signed as `versione` would be, then prepares it expecting `versione`.
    Preparazione::Esito prepara(const std::string& tar, const std::string& versione = "2.0",
                                const std::string& commento = FirmaMinisign::commentoDi("2.0")) {
        // The file name stays the same whatever `versione` is; what varies is the version
        // expected, the archive's contents and the signed comment.
        const auto archivio = cartella.percorso() / "velarco-2.0-linux-x86_64.tar.xz";
        scriviFile(archivio, tar);
        // Signs whatever was just written, damaged or not, so a bad archive still carries a valid
        // signature and has to be refused for its contents.
        scriviFile(firma(), chiave.firma(archivio, commento));
        return Preparazione::prepara(archivio, firma(), versione, chiave.pubblica(), processi);
    }
    std::filesystem::path firma() const {
        return cartella.percorso() / "velarco-2.0-linux-x86_64.tar.xz.minisig";
    }

    CartellaTemporanea cartella;
    ChiaveDiProva chiave;
    ProcessiLinux processi;
};

TEST_F(PreparazioneTest, UnaReleaseValidaDaLAlberoNuovo) {
    const Preparazione::Esito esito = prepara(archivioTar(alberoRilascio("2.0")));
    ASSERT_TRUE(esito.copia) << esito.errore;
    // The new tree is unpacked in "nuova" next to the archive, and the path returned is the
    // "velarco" folder inside it.
    EXPECT_EQ(*esito.copia, cartella.percorso() / "nuova" / "velarco");
    EXPECT_TRUE(std::filesystem::is_regular_file(*esito.copia / "bin/velarco"));
}

TEST_F(PreparazioneTest, OgniArchivioNonValidoERifiutatoPrimaDiEstrarre) {
    const auto con = [](VoceTar voce) {
        auto voci = alberoRilascio("2.0");
        voci.push_back(std::move(voce));
        return archivioTar(voci);
    };
    // The cut at 1100 bytes falls 76 bytes into the third header, since the two folder entries
    // before it take 512 bytes each. The 1.9 archive is signed as 2.0, and its program would also
    // say 1.9; the expected "dmg" shows it is refused for its contents, because a failed trial run
    // would give "firma".
    const struct Caso {
        const char* nome;
        std::string tar;
    } casi[] = {
        {"risale con ..", con({"velarco/../fuori", '0', "x"})},
        {"percorso assoluto", con({"/tmp/velarco-assoluto", '0', "x"})},
        {"fuori da velarco/", con({"altro/file", '0', "x"})},
        {"collegamento che esce", con({"velarco/esce", '2', "", "../../etc/passwd"})},
        {"collegamento assoluto", con({"velarco/assoluto", '2', "", "/etc/passwd"})},
        {"collegamento fisico", con({"velarco/fisico", '1', "", "velarco/rilascio.json"})},
        {"dispositivo", con({"velarco/dispositivo", '3', ""})},
        {"voce dichiarata di 2 GB", con({"velarco/enorme", '0', "", "", 2LL << 30})},
        {"archivio troncato", archivioTar(alberoRilascio("2.0")).substr(0, 1100)},
        {"non un archivio", std::string(4096, 'x')},
        {"altro identificativo", archivioTar(alberoRilascio("2.0", "org.example.Altro"))},
        {"altra versione", archivioTar(alberoRilascio("1.9"))},
    };
    for (const Caso& caso : casi) {
        const Preparazione::Esito esito = prepara(caso.tar);
        EXPECT_FALSE(esito.copia) << caso.nome;
        EXPECT_EQ(esito.errore, "dmg") << caso.nome;
        EXPECT_FALSE(std::filesystem::exists("/tmp/velarco-assoluto")) << caso.nome;
        EXPECT_FALSE(std::filesystem::exists(cartella.percorso() / "fuori")) << caso.nome;
        // Removes anything a case may have unpacked, so that the next one starts without a "nuova"
        // folder.
        std::filesystem::remove_all(cartella.percorso() / "nuova");
    }
}

TEST_F(PreparazioneTest, UnaFirmaNonValidaERifiutataPrimaDiLeggereLArchivio) {
    const std::string buono = archivioTar(alberoRilascio("2.0"));
    const auto archivio = cartella.percorso() / "velarco-2.0-linux-x86_64.tar.xz";
    // Each `guasta` runs inside the loop, after a good archive and a good signature have been
    // written again, so it only has to spoil one thing.
    const struct Caso {
        const char* nome;
        std::function<void()> guasta;
    } casi[] = {
        {"un byte cambiato",
         [&] {
             std::string guasto = buono;
             // Offset 600 is byte 88 of the second header, in the unused tail of its name field.
             guasto[600] ^= 1;
             scriviFile(archivio, guasto);
         }},
        {"un'altra chiave",
         [&] { scriviFile(firma(), ChiaveDiProva().firma(archivio, "velarco 2.0")); }},
        {"il commento di un'altra versione",
         [&] { scriviFile(firma(), chiave.firma(archivio, "velarco 1.0")); }},
        {"il commento cambiato dopo la firma",
         [&] {
             // The replacement has the same 11 characters in length and hits the trusted comment,
             // the first place where that text occurs. The signature of the archive stays valid;
             // the second signature, which covers the comment, no longer matches.
             std::string testo = chiave.firma(archivio, "velarco 2.0");
             testo.replace(testo.find("velarco 2.0"), 11, "velarco 2.1");
             scriviFile(firma(), testo);
         }},
        {"una firma vuota", [&] { scriviFile(firma(), ""); }},
        {"una firma mancante", [&] { std::filesystem::remove(firma()); }},
    };
    for (const Caso& caso : casi) {
        scriviFile(archivio, buono);
        scriviFile(firma(), chiave.firma(archivio, "velarco 2.0"));
        caso.guasta();
        const Preparazione::Esito esito =
            Preparazione::prepara(archivio, firma(), "2.0", chiave.pubblica(), processi);
        EXPECT_EQ(esito.errore, "firma") << caso.nome;
        // The folder must not even exist: a bad signature stops the work before anything is
        // unpacked.
        EXPECT_FALSE(std::filesystem::exists(cartella.percorso() / "nuova")) << caso.nome;
    }
}

TEST_F(PreparazioneTest, IlNuovoProgrammaDeveAvviarsiEDireLaSuaVersione) {
    // The ELF literal is split in two because "\x7fE" would be read as one longer hexadecimal
    // escape.
    const struct Caso {
        const char* nome;
        std::string programma;
    } casi[] = {
        {"dice un'altra versione", "#!/bin/sh\necho velarco 1.0\n"},
        {"esce con errore", "#!/bin/sh\necho velarco 2.0\nexit 3\n"},
        {"non e un programma",
         "\x7f"
         "ELF guasto"},
    };
    for (const Caso& caso : casi) {
        auto voci = alberoRilascio("2.0");
        // Index 2 is the program in alberoRilascio's list, so the order there matters. The
        // manifest still says 2.0, which leaves the trial run as the only thing that can fail.
        voci[2].contenuto = caso.programma;
        EXPECT_EQ(prepara(archivioTar(voci)).errore, "firma") << caso.nome;
        std::filesystem::remove_all(cartella.percorso() / "nuova");
    }
}

}  // namespace
}  // namespace velarco
