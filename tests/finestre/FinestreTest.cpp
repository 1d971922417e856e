#include "finestre/Finestre.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../MondoSimulato.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

const Finestre::Zona& zona(const std::string& layout, std::size_t indice) {
    for (const Finestre::Layout& l : Finestre::layouts()) {
        if (l.id == layout) return l.zone.at(indice);
    }
    throw std::out_of_range(layout);
}

// A 1920 × 1080 primary display whose menu bar takes 25 points: its visible frame is
// 1920 × 1055 at the origin of screen space. An editor is in front with one window.
class FinestreTest : public ::testing::Test {
  protected:
    FinestreTest() {
        mondo.computer->modifica([](Stato& s) {
            s.display.front().info.limiti = {0, 0, 1920, 1080};
            s.display.front().barraMenu = 25;
        });
        editor = mondo.computer->avviaApp(
            {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"}, {}, true});
        mondo.computer->aggiungiFinestra(editor, {0, "Nota", {100, 200}, {800, 600}});
        mondo.computer->attivaApp(editor);
    }

    ComputerSimulato::FinestraSimulata finestra(Pid pid) const {
        return mondo.computer->leggi([pid](const Stato& s) {
            for (const auto& app : s.app) {
                if (app.info.pid == pid) return app.finestre.front();
            }
            return ComputerSimulato::FinestraSimulata{};
        });
    }
    AppInEsecuzione app(Pid pid) const {
        return mondo.computer->leggi([pid](const Stato& s) {
            for (const auto& a : s.app) {
                if (a.info.pid == pid) return a.info;
            }
            return AppInEsecuzione{};
        });
    }
    Pid davanti() const {
        return mondo.computer->leggi([](const Stato& s) { return s.pila.front(); });
    }
    void spostaFinestra(Pid pid, Punto posizione) {
        mondo.computer->modifica([&](Stato& s) {
            for (auto& app : s.app) {
                if (app.info.pid == pid) app.finestre.front().posizione = posizione;
            }
        });
    }
    // The monitor to the right of the primary display, 2560 × 1440 with its own menu bar.
    void collegaSecondo() {
        auto asus = ComputerSimulato::asus("PA27JCV");
        asus.info.limiti = {1920, 0, 2560, 1440};
        mondo.computer->collegaDisplay(asus);
    }

    MondoSimulato mondo;
    Pid editor = 0;
};

TEST_F(FinestreTest, TheCatalogueHoldsEveryLayoutInOrderWithItsFractions) {
    struct Atteso {
        std::string id, nome;
        std::vector<std::pair<std::string, Rettangolo>> zone;
    };
    const double t = 1.0 / 3.0, dt = 2.0 / 3.0;
    const std::vector<Atteso> attesi = {
        {"2c", "Due colonne", {{"Sinistra", {0, 0, 0.5, 1}}, {"Destra", {0.5, 0, 0.5, 1}}}},
        {"3c",
         "Tre colonne",
         {{"Sinistra", {0, 0, t, 1}}, {"Centro", {t, 0, t, 1}}, {"Destra", {dt, 0, t, 1}}}},
        {"13", "⅓ + ⅔", {{"Terzo sinistro", {0, 0, t, 1}}, {"Due terzi destri", {t, 0, dt, 1}}}},
        {"23", "⅔ + ⅓", {{"Due terzi sinistri", {0, 0, dt, 1}}, {"Terzo destro", {dt, 0, t, 1}}}},
        {"4q",
         "Quattro quadranti",
         {{"Alto sinistra", {0, 0, 0.5, 0.5}},
          {"Alto destra", {0.5, 0, 0.5, 0.5}},
          {"Basso sinistra", {0, 0.5, 0.5, 0.5}},
          {"Basso destra", {0.5, 0.5, 0.5, 0.5}}}},
        {"2r", "Due righe", {{"Sopra", {0, 0, 1, 0.5}}, {"Sotto", {0, 0.5, 1, 0.5}}}},
        {"1", "Schermo intero", {{"Tutto lo schermo", {0, 0, 1, 1}}}},
    };
    const auto& layouts = Finestre::layouts();
    ASSERT_EQ(layouts.size(), attesi.size());
    std::set<std::string> id;
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_EQ(layouts[i].id, attesi[i].id);
        EXPECT_EQ(layouts[i].nome, attesi[i].nome);
        ASSERT_EQ(layouts[i].zone.size(), attesi[i].zone.size()) << attesi[i].id;
        for (std::size_t k = 0; k < attesi[i].zone.size(); ++k) {
            EXPECT_EQ(layouts[i].zone[k].nome, attesi[i].zone[k].first);
            EXPECT_EQ(layouts[i].zone[k].r, attesi[i].zone[k].second) << layouts[i].zone[k].nome;
            id.insert(layouts[i].zone[k].id);
        }
    }
    EXPECT_EQ(id.size(), 16u) << "every zone has its own identifier";
    EXPECT_EQ(&Finestre::layouts(), &layouts) << "built once";
}

TEST_F(FinestreTest, RightColumnOnThePrimaryScreenStartsBelowTheMenuBar) {
    EXPECT_TRUE(Finestre::sposta(zona("2c", 1).r));
    const auto f = finestra(editor);
    EXPECT_EQ(f.posizione, (Punto{960, 25}));
    EXPECT_EQ(f.dimensione, (Dimensione{960, 1055}));
}

TEST_F(FinestreTest, BottomRowStartsHalfwayDownTheVisibleFrame) {
    EXPECT_TRUE(Finestre::sposta(zona("2r", 1).r));
    const auto f = finestra(editor);
    EXPECT_EQ(f.posizione, (Punto{0, 25 + 1055 / 2.0}));
    EXPECT_EQ(f.dimensione, (Dimensione{1920, 1055 / 2.0}));
}

TEST_F(FinestreTest, AWindowOnTheSecondDisplayIsLaidOutInThatDisplay) {
    collegaSecondo();
    spostaFinestra(editor, {2500, 300});
    EXPECT_TRUE(Finestre::sposta(zona("4q", 3).r));  // bottom right
    const auto f = finestra(editor);
    EXPECT_EQ(f.posizione, (Punto{1920 + 1280, 25 + 1415 / 2.0}));
    EXPECT_EQ(f.dimensione, (Dimensione{1280, 1415 / 2.0}));
}

TEST_F(FinestreTest, FromThisApplicationItMovesTheApplicationUsedBefore) {
    Finestre::impostaAppPrecedente(app(editor));
    mondo.computer->attivaApp(100);  // the panel of this application is in front
    EXPECT_TRUE(Finestre::sposta(zona("1", 0).r));
    EXPECT_EQ(finestra(editor).posizione, (Punto{0, 25}));
    EXPECT_EQ(finestra(editor).dimensione, (Dimensione{1920, 1055}));
    EXPECT_EQ(davanti(), editor) << "the moved application comes to the front";
}

TEST_F(FinestreTest, OutsideEveryScreenTheMainScreenIsUsed) {
    collegaSecondo();
    // This application in front with a window on the monitor: that is the main screen.
    mondo.computer->aggiungiFinestra(100, {0, "Pannello", {2000, 100}, {700, 760}});
    mondo.computer->attivaApp(100);
    spostaFinestra(editor, {-5000, -5000});
    Finestre::impostaAppPrecedente(app(editor));
    EXPECT_TRUE(Finestre::sposta(zona("2c", 0).r));
    EXPECT_EQ(finestra(editor).posizione, (Punto{1920, 25}));
}

TEST_F(FinestreTest, NothingMovesWithoutPermissionTargetOrWindow) {
    const auto prima = finestra(editor);

    mondo.computer->modifica([](Stato& s) { s.accessibilitaConcessa = false; });
    EXPECT_FALSE(Finestre::autorizzato(false));
    EXPECT_FALSE(Finestre::sposta(zona("2c", 1).r));
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.richiestePermesso; }), 1)
        << "the system asks the user";
    mondo.computer->modifica([](Stato& s) { s.accessibilitaConcessa = true; });
    EXPECT_TRUE(Finestre::autorizzato(false));

    mondo.computer->attivaApp(100);  // this application in front, none used before
    EXPECT_EQ(Finestre::appPrecedente(), std::nullopt);
    EXPECT_FALSE(Finestre::sposta(zona("2c", 1).r));

    const Pid vuota = mondo.computer->avviaApp({{0, "Vuota", "org.vuota", std::nullopt}, {}, true});
    mondo.computer->attivaApp(vuota);  // in front, no window
    EXPECT_FALSE(Finestre::sposta(zona("2c", 1).r));

    EXPECT_EQ(finestra(editor).posizione, prima.posizione);
    EXPECT_EQ(finestra(editor).dimensione, prima.dimensione);
}

}  // namespace
}  // namespace velarco
