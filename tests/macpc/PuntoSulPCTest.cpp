#include "macpc/PuntoSulPC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velarco {
namespace {

struct CasoAdattamento {
    Rettangolo proiettore;
    Dimensione pc;
    Punto clic;
    Rettangolo immagine;
    Punto frazioni;
};

TEST(PuntoSulPCTest, ilClicCadeNelPuntoDellImmagineAdattataAlProiettore) {
    const CasoAdattamento casi[] = {
        // Letterbox: a wide picture in a taller window has bars above and below.
        {{0, 0, 1280, 800}, {1920, 1080}, {640, 400}, {0, 40, 1280, 720}, {0.5, 0.5}},
        // Pillarbox, away from the origin.
        {{100, 50, 1000, 400}, {1600, 1200}, {233.5, 250}, {333.3333, 50, 533.3333, 400}, {0, 0.5}},
        // On the bars: the nearest edge.
        {{0, 0, 1280, 800}, {1920, 1080}, {1300, 10}, {0, 40, 1280, 720}, {1, 0}},
        // A picture of a size no capture card makes still fits.
        {{0, 0, 1280, 800}, {99999, 99999}, {640, 400}, {240, 0, 800, 800}, {0.5, 0.5}},
    };
    for (const CasoAdattamento& c : casi) {
        const Rettangolo immagine = PuntoSulPC::immagineIn(c.proiettore, c.pc);
        EXPECT_NEAR(immagine.x, c.immagine.x, 1e-3);
        EXPECT_NEAR(immagine.y, c.immagine.y, 1e-3);
        EXPECT_NEAR(immagine.larghezza, c.immagine.larghezza, 1e-3);
        EXPECT_NEAR(immagine.altezza, c.immagine.altezza, 1e-3);
        const Punto f = PuntoSulPC::frazioni(c.clic, immagine);
        EXPECT_NEAR(f.x, c.frazioni.x, 1e-9) << c.clic.x;
        EXPECT_NEAR(f.y, c.frazioni.y, 1e-9) << c.clic.y;
    }
}

TEST(PuntoSulPCTest, loSpazioDelPCSegueLeProporzioniDellImmagine) {
    const Dimensione spazio = PuntoSulPC::spazio({1920, 1080}, 1080);
    EXPECT_EQ(spazio, (Dimensione{1920, 1080}));
    // The click of the letterbox case, mapped: (0.5 × 1919, 0.5 × 1079).
    EXPECT_EQ(PuntoSulPC::spazio({2560, 1440}, 1080), (Dimensione{1920, 1080}));
    // Widths beyond any pointer space are kept within it.
    EXPECT_EQ(PuntoSulPC::spazio({99999, 100}, 65535).larghezza, 65535);
}

struct CasoPassi {
    Punto spostamento;
    std::int64_t numero;
};

TEST(PuntoSulPCTest, unoSpostamentoLontanoVaInPassiUgualiDiAlPiu120) {
    const CasoPassi casi[] = {
        {{0, 0}, 1},         {{120, -120}, 1}, {{-119.5, 0.5}, 1}, {{121, 0}, 2},
        {{959.5, 539.5}, 8}, {{-1000, 30}, 9}, {{3, -7000.4}, 59}, {{1e12, 0}, 1093},
    };
    for (const CasoPassi& c : casi) {
        const PuntoSulPC::Passi p = PuntoSulPC::passi(c.spostamento);
        EXPECT_EQ(p.numero, c.numero) << c.spostamento.x << ", " << c.spostamento.y;
        EXPECT_LE(std::abs(p.dx), 120);
        EXPECT_LE(std::abs(p.dy), 120);
        // Each step is rounded, so the whole move is off by at most half a unit a step.
        const double x = std::min(c.spostamento.x, 131070.0);
        EXPECT_LE(std::abs(static_cast<double>(p.numero * p.dx) - x), p.numero / 2.0);
        EXPECT_LE(std::abs(static_cast<double>(p.numero * p.dy) - c.spostamento.y), p.numero / 2.0);
    }
    // Halves go away from zero.
    EXPECT_EQ(PuntoSulPC::passi({-0.5, 0.5}).dx, -1);
    EXPECT_EQ(PuntoSulPC::passi({-0.5, 0.5}).dy, 1);
}

}  // namespace
}  // namespace velarco
