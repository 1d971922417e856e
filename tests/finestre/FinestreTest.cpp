/*
 * Checks window placement end to end against a simulated computer. A test sets up displays,
 * windows and the application in front, passes a zone's rectangle to Finestre::sposta, then reads
 * the window's position and size back from the simulator. The fixture is built anew for each test,
 * starting with one editor window on the primary display. What sposta moves depends on state set
 * beforehand: the application in front, or the one recorded with impostaAppPrecedente when this
 * application (pid 100) is in front.
 */
#include "finestre/Finestre.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../MondoSimulato.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;

// Returns a reference into the catalogue itself, which stays valid because layouts() hands back
// the same object on each call. An unknown layout throws here and a bad index throws from at(), so
// a mistyped case fails the test instead of testing the wrong zone.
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
        // The simulator returns the pid, and the helpers below find the application by it; the 0
        // in the record is not used for lookups.
        editor = mondo.computer->avviaApp(
            {{0, "TextEdit", "com.apple.TextEdit", "/Applications/TextEdit.app"}, {}, true});
        // At 800 × 600 from (100, 200) the window's centre is (500, 500), well inside the primary
        // display.
        mondo.computer->aggiungiFinestra(editor, {0, "Nota", {100, 200}, {800, 600}});
        mondo.computer->attivaApp(editor);
    }

    // Returns a copy taken inside leggi, so it does not follow later moves: call again after each
    // one. The application must have a window, since front() on an empty list is undefined. An
    // unknown pid gives a default window.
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
    // Changes the position only. The window keeps the size its last move gave it, which also
    // decides where its centre falls.
    void spostaFinestra(Pid pid, Punto posizione) {
        mondo.computer->modifica([&](Stato& s) {
            for (auto& app : s.app) {
                if (app.info.pid == pid) app.finestre.front().posizione = posizione;
            }
        });
    }
    // The monitor to the right of the primary display, 2560 × 1440 with its own menu bar.
    void collegaSecondo() {
        // Its horizontal range is 1920 to 4480, so it touches the primary display's right edge
        // without overlapping it.
        auto asus = ComputerSimulato::asus("PA27JCV");
        asus.info.limiti = {1920, 0, 2560, 1440};
        mondo.computer->collegaDisplay(asus);
    }

    MondoSimulato mondo;
    Pid editor = 0;
};

TEST_F(FinestreTest, TheCatalogueHoldsEveryLayoutInOrderWithItsZones) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> attesi = {
        {"2c", {"Sinistra", "Destra"}},
        {"3c", {"Sinistra", "Centro", "Destra"}},
        {"13", {"Terzo sinistro", "Due terzi destri"}},
        {"23", {"Due terzi sinistri", "Terzo destro"}},
        {"4q", {"Alto sinistra", "Alto destra", "Basso sinistra", "Basso destra"}},
        {"2r", {"Sopra", "Sotto"}},
        {"1", {"Tutto lo schermo"}},
    };
    const std::vector<std::string> nomi = {"Due colonne",   "Tre colonne",       "⅓ + ⅔",
                                           "⅔ + ⅓",         "Quattro quadranti", "Due righe",
                                           "Schermo intero"};
    const auto& layouts = Finestre::layouts();
    // Stops the test on a size mismatch, because the loop below indexes layouts by the expected
    // count.
    ASSERT_EQ(layouts.size(), attesi.size());
    std::set<std::string> id;
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_EQ(layouts[i].id, attesi[i].first);
        EXPECT_EQ(layouts[i].nome, nomi[i]);
        std::vector<std::string> zone;
        for (const Finestre::Zona& z : layouts[i].zone) {
            zone.push_back(z.nome);
            id.insert(z.id);
        }
        EXPECT_EQ(zone, attesi[i].second) << attesi[i].first;
    }
    // The set drops duplicates, so an identifier shared by two zones would lower the count. The
    // layouts contribute 2 + 3 + 2 + 2 + 4 + 2 + 1 = 16 zones.
    EXPECT_EQ(id.size(), 16u) << "every zone has its own identifier";
    EXPECT_EQ(&Finestre::layouts(), &layouts) << "built once";
}

// Compares with a tolerance because thirds have no exact binary form, so 1920 × ⅓ may differ from
// 640 in the last digits. The caso text names the failing row.
void atteseVicine(const ComputerSimulato::FinestraSimulata& f, Punto posizione,
                  Dimensione dimensione, const std::string& caso) {
    EXPECT_NEAR(f.posizione.x, posizione.x, 1e-9) << caso;
    EXPECT_NEAR(f.posizione.y, posizione.y, 1e-9) << caso;
    EXPECT_NEAR(f.dimensione.larghezza, dimensione.larghezza, 1e-9) << caso;
    EXPECT_NEAR(f.dimensione.altezza, dimensione.altezza, 1e-9) << caso;
}

// The primary display's visible frame is 1920 × 1055 from y = 25: each zone's pixels.
TEST_F(FinestreTest, EveryZoneTakesItsShareOfTheVisibleFrameBelowTheMenuBar) {
    struct Caso {
        std::string layout;
        std::size_t zona;
        Punto posizione;
        Dimensione dimensione;
    };
    // Heights split the 1055 visible points, not the full 1080. For "4q" zone 3, half of 1055 is
    // 527.5, and its top is 25 + 527.5 = 552.5.
    const Caso casi[] = {
        {"2c", 0, {0, 25}, {960, 1055}},       {"2c", 1, {960, 25}, {960, 1055}},
        {"3c", 0, {0, 25}, {640, 1055}},       {"3c", 1, {640, 25}, {640, 1055}},
        {"3c", 2, {1280, 25}, {640, 1055}},    {"13", 0, {0, 25}, {640, 1055}},
        {"13", 1, {640, 25}, {1280, 1055}},    {"23", 0, {0, 25}, {1280, 1055}},
        {"23", 1, {1280, 25}, {640, 1055}},    {"4q", 0, {0, 25}, {960, 527.5}},
        {"4q", 1, {960, 25}, {960, 527.5}},    {"4q", 2, {0, 552.5}, {960, 527.5}},
        {"4q", 3, {960, 552.5}, {960, 527.5}}, {"2r", 0, {0, 25}, {1920, 527.5}},
        {"2r", 1, {0, 552.5}, {1920, 527.5}},  {"1", 0, {0, 25}, {1920, 1055}},
    };
    for (const Caso& c : casi) {
        const std::string nome = c.layout + " " + std::to_string(c.zona);
        EXPECT_TRUE(Finestre::sposta(zona(c.layout, c.zona).r)) << nome;
        atteseVicine(finestra(editor), c.posizione, c.dimensione, nome);
    }
}

// The monitor (2560 × 1440, its own 25-point menu bar) above or below the primary display:
// the window is laid out on the screen its centre is on, whichever way up screens count.
// This application's panel, in front, makes the other screen the main one.
TEST_F(FinestreTest, OnScreensStackedVerticallyTheWindowsOwnScreenIsUsed) {
    struct Caso {
        const char* cosa;
        double yMonitor;
        Punto finestra, pannello;
        Punto posizione;
        Dimensione dimensione;
    };
    const Caso casi[] = {
        {"on the monitor above", -1440, {100, -1000}, {100, 100}, {1280, -1415}, {1280, 1415}},
        {"on the primary below", -1440, {100, 200}, {100, -1000}, {960, 25}, {960, 1055}},
        {"on the monitor below", 1080, {100, 1500}, {100, 100}, {1280, 1105}, {1280, 1415}},
        {"on the primary above", 1080, {100, 200}, {100, 1500}, {960, 25}, {960, 1055}},
    };
    mondo.computer->collegaDisplay(ComputerSimulato::asus("PA27JCV"));
    // Pid 100 stands for this application; its panel's position decides which screen is the main
    // one.
    mondo.computer->aggiungiFinestra(100, {0, "Pannello", {0, 0}, {700, 760}});
    Finestre::impostaAppPrecedente(app(editor));
    for (const Caso& c : casi) {
        mondo.computer->modifica([&](Stato& s) {
            // The monitor was connected last, so it is the back of the list. Only its y changes
            // between cases.
            s.display.back().info.limiti = {0, c.yMonitor, 2560, 1440};
        });
        // The size left by the previous case still applies. In the second case the window is 1280
        // × 1415, so from (100, 200) its centre is (740, 907.5), still on the primary display,
        // which ends at 1080.
        spostaFinestra(editor, c.finestra);
        spostaFinestra(100, c.pannello);
        // Needed in each round, because a successful move brings the editor to the front and the
        // next case would then start without the panel there.
        mondo.computer->attivaApp(100);
        // In the first case the monitor's visible frame starts at -1440 + 25 = -1415 and is 1415
        // high; the right half starts at 2560 / 2 = 1280.
        EXPECT_TRUE(Finestre::sposta(zona("2c", 1).r)) << c.cosa;
        atteseVicine(finestra(editor), c.posizione, c.dimensione, c.cosa);
    }
}

TEST_F(FinestreTest, AWindowOnTheSecondDisplayIsLaidOutInThatDisplay) {
    collegaSecondo();
    // The centre becomes (2900, 600), inside the second display.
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
    // The centre lands at (-4600, -4700), on neither display. The expected x of 1920 is the
    // monitor's left edge; falling back to the primary display would give 0.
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
    // The count covers both calls above: together they produce exactly one request.
    EXPECT_EQ(mondo.computer->leggi([](const Stato& s) { return s.richiestePermesso; }), 1)
        << "the system asks the user";
    // Permission is restored so that the refusals below can only come from the missing target or
    // window.
    mondo.computer->modifica([](Stato& s) { s.accessibilitaConcessa = true; });
    EXPECT_TRUE(Finestre::autorizzato(false));

    mondo.computer->attivaApp(100);  // this application in front, none used before
    // Activating an application in the simulator does not record the editor as the previous one;
    // this test never calls impostaAppPrecedente.
    EXPECT_EQ(Finestre::appPrecedente(), std::nullopt);
    EXPECT_FALSE(Finestre::sposta(zona("2c", 1).r));

    const Pid vuota = mondo.computer->avviaApp({{0, "Vuota", "org.vuota", std::nullopt}, {}, true});
    mondo.computer->attivaApp(vuota);  // in front, no window
    EXPECT_FALSE(Finestre::sposta(zona("2c", 1).r));

    // Checked once at the end, so it covers the three refused moves together.
    EXPECT_EQ(finestra(editor).posizione, prima.posizione);
    EXPECT_EQ(finestra(editor).dimensione, prima.dimensione);
}

}  // namespace
}  // namespace velarco
