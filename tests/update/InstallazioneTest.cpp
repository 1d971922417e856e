/*
 * Checks how an executable's path is sorted into replaceable release, development build or
 * packaged program, using trees built on disk and the system's real package database.
 */
#include "update/Installazione.h"

#include <gtest/gtest.h>

#include "../base/CartellaTemporanea.h"
#include "RilascioDiProva.h"
#include "platform/linux/ProcessiLinux.h"

namespace velarco {
namespace {

TEST(Installazione, SoloUnAlberoDiRilascioSiSostituisce) {
    CartellaTemporanea cartella;
    ProcessiLinux processi;
    // Builds the tree and returns its executable. The manifest is the only difference between the
    // first two cases, so it alone decides between replaceable and development.
    const auto albero = [&](const std::string& nome, bool manifesto) {
        const auto radice = cartella / nome;
        std::filesystem::create_directories(radice / "bin");
        scriviFile(radice / "bin/velarco", "");
        if (manifesto) scriviFile(radice / Installazione::manifesto, "{}");
        return radice / "bin/velarco";
    };
    std::filesystem::create_directories(cartella / "build");
    scriviFile(cartella / "build/velarco", "");
    // The expected prefix is two levels above the executable, whatever the folder is called:
    // build/velarco gives the folder that holds build, and /usr/bin/dpkg gives /usr. The last case
    // needs a system managed by dpkg.
    const struct Caso {
        std::filesystem::path eseguibile;
        Installazione::Tipo tipo;
        std::filesystem::path prefisso;
    } casi[] = {
        {albero("rilascio", true), Installazione::Tipo::sostituibile, cartella / "rilascio"},
        {albero("a mano", false), Installazione::Tipo::sviluppo, cartella / "a mano"},
        {cartella / "build/velarco", Installazione::Tipo::sviluppo, cartella.percorso()},
        // A file dpkg owns.
        {"/usr/bin/dpkg", Installazione::Tipo::gestorePacchetti, "/usr"},
    };
    for (const Caso& caso : casi) {
        const Installazione installazione = Installazione::di(caso.eseguibile, processi);
        EXPECT_EQ(installazione.tipo, caso.tipo) << caso.eseguibile;
        EXPECT_EQ(installazione.prefisso, caso.prefisso) << caso.eseguibile;
    }
}

}  // namespace
}  // namespace velarco
