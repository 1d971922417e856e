/*
 * Drives the white-matching controls against a simulated computer and monitor, checking both the
 * elements the view describes and what pressing them does to the gains, the Studio Display's
 * brightness and the stored correction. A test first connects the displays it needs, then reaches
 * the view through the fixture, which builds it on first use. Elements are looked up by key in a
 * description asked for again at each lookup, and a press is followed by a run of the simulated
 * world, so the monitor can be read right after it. The view's two callbacks only write down what
 * they are told.
 */
#include "panel/AbbinaView.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "../Stampe.h"
#include "ProvaPannello.h"
#include "colour/Profili.h"
#include "descrizioni/Blocchi.h"
#include "panel/CursoriPannello.h"
#include "panel/RigaGuadagno.h"

namespace velarco {
namespace {

// The controls on the panel's world, with what they tell the windows around them written down.
class AbbinaViewTest : public ProvaPannello {
  protected:
    // Builds the view at the first call and keeps it for the rest of the test. A test that wants
    // the Studio Display's brightness shown from the start must connect that display before
    // anything calls this, directly or through elemento, haElemento or usa.
    AbbinaView& vista() {
        if (!vista_) {
            vista_.emplace(
                m(), [this](double livello) { livelli.push_back(livello); },
                [this] { ++chiusure; });
        }
        return *vista_;
    }
    // The element of that key, searched in rows too; fails the test when there is none.
    Blocco elemento(std::string_view chiave) {
        // The match is returned as a copy, so it outlives the description it came from but does
        // not follow later changes. After a press, ask for the element again.
        for (const Blocco& b : vista().descrivi()) {
            if (b.chiave == chiave) return b;
            // Rows are searched one level deep, which is enough for a button such as gainR.+10
            // inside the row gainR.
            for (const Blocco& figlio : b.figli) {
                if (figlio.chiave == chiave) return figlio;
            }
        }
        // This records the failure without leaving the function, because a value must still be
        // returned. The caller goes on with a default element, so further failures may follow this
        // one.
        ADD_FAILURE() << "no element " << chiave;
        return {};
    }
    // Unlike elemento, a missing key is an ordinary answer here, so a test can assert that
    // something is not shown.
    bool haElemento(std::string_view chiave) {
        for (const Blocco& b : vista().descrivi()) {
            for (const Blocco& figlio : b.figli) {
                if (figlio.chiave == chiave) return true;
            }
            if (b.chiave == chiave) return true;
        }
        return false;
    }
    // Presses the element of that key, a slider or a grid with `valore`, as the shell does.
    void usa(std::string_view chiave, std::optional<std::int64_t> valore = std::nullopt) {
        const Blocco b = elemento(chiave);
        // A failed ASSERT leaves only this helper, not the test that called it; the press is then
        // skipped and the test's later checks run on the unchanged state.
        ASSERT_TRUE(b.azione.has_value()) << chiave;
        ASSERT_TRUE(b.abilitato) << chiave;
        Azione azione = *b.azione;
        // The chosen value goes after the numbers the element already carries: the brightness
        // slider's action holds {0x10}, so a value of 75 would send {0x10, 75}.
        if (valore) azione.numeri.push_back(*valore);
        vista().esegui(azione);
        // Lets the work queued by the press run, so that callers can compare the simulated monitor
        // and displays straight away.
        mondo.pompa();
    }
    // A Studio Display beside the monitor, its backlight at `luminosita`.
    void collegaStudio(double luminosita = 0.5) {
        ComputerSimulato::DisplaySimulato studio = ComputerSimulato::studioDisplay();
        studio.luminosita = luminosita;
        mondo.computer->collegaDisplay(std::move(studio));
        mondo.pompa();
    }
    // Reads the brightness from the simulated computer, not from the view, to show what really
    // reached the display. Without a Studio Display it is empty, and callers turn that into -1,
    // which no expected fraction comes near.
    std::optional<double> luminositaStudio() const {
        return mondo.computer->leggi([](const ComputerSimulato::Stato& stato) {
            std::optional<double> trovata;
            for (const auto& d : stato.display) {
                if (d.nome == "Studio Display") trovata = d.luminosita;
            }
            return trovata;
        });
    }
    // A gain as the monitor model holds it: its maximum and its power-up value.
    static ModelloMonitor conGuadagno(std::uint8_t codice, std::uint16_t corrente,
                                      std::uint16_t massimo) {
        ModelloMonitor modello = ModelloMonitor::pa27jcv();
        // Only the given code is changed; the other controls keep the values of the PA27JCV model.
        modello.vcp[codice].massimo = massimo;
        modello.vcp[codice].corrente = corrente;
        return modello;
    }

    // The patch levels reported by the view, in order, as fractions from 0 to 1.
    std::vector<double> livelli;
    int chiusure = 0;

  private:
    // Optional so that construction can wait until the test has set its displays up.
    std::optional<AbbinaView> vista_;
};

// Lists the top-level keys only; the children of rows are left out.
std::vector<std::string> chiavi(const std::vector<Blocco>& blocchi) {
    std::vector<std::string> elenco;
    for (const Blocco& b : blocchi) elenco.push_back(b.chiave);
    return elenco;
}
// A child without text still takes its place as an empty string, such as the coloured dot at the
// head of a gain row.
std::vector<std::string> testi(const Blocco& riga) {
    std::vector<std::string> elenco;
    for (const Blocco& b : riga.figli) elenco.push_back(b.testo);
    return elenco;
}

TEST_F(AbbinaViewTest, TheControlsInOrderWithWhiteChosenAndTheMonitorsName) {
    collega();
    collegaStudio();
    const std::vector<Blocco> blocchi = vista().descrivi();
    // The checks below pick elements by their position in this list, for example 3 for the
    // patches, 9 for the brightness and 13 for the bottom row. An element added here shifts all
    // those after it.
    EXPECT_EQ(chiavi(blocchi),
              (std::vector<std::string>{"titolo", "spiegazione", "etichetta.campiture",
                                        "campiture", "etichetta.guadagno", "gainR", "gainG",
                                        "gainB", "etichetta.luminosita", "luminosita", "studio",
                                        "pareggiaLuminosita", "divisore", "fondo"}));
    EXPECT_EQ(blocchi[0].testo, "Abbina il bianco");
    EXPECT_EQ(blocchi[0].stile, Blocco::Stile::titolo);
    EXPECT_EQ(blocchi[2].testo, "Campiture");
    const Blocco& campiture = blocchi[3];
    EXPECT_EQ(campiture.colonne, 4);
    ASSERT_EQ(campiture.opzioni.size(), 4u);
    EXPECT_EQ(campiture.opzioni[1], (Blocco::Opzione{"Grigio 75%", 75, false}));
    EXPECT_EQ(selezionate(campiture), std::vector<std::string>{"Bianco"});
    EXPECT_EQ(blocchi[4].testo, "Bianco del monitor · guadagno");
    EXPECT_EQ(blocchi[9].testo, "PA27JCV");
    // The slider's action holds just the control's code; the value is added when it is used.
    EXPECT_EQ(blocchi[9].azione, (Azione{Comando::imposta, {}, {0x10}}));
    EXPECT_EQ(blocchi[11].icona, "equal.circle");
    EXPECT_EQ(testi(blocchi[13]), (std::vector<std::string>{"Guadagni neutri (200)",
                                                            "Salva nel profilo", "Chiudi"}));
    EXPECT_EQ(blocchi[13].figli[1].colore, Tema::control);
    EXPECT_TRUE(blocchi[13].figli[1].spazio);
    // Saving is the window's main button; the others are not.
    std::vector<bool> principali;
    for (const Blocco& b : blocchi[13].figli) principali.push_back(b.principale);
    EXPECT_EQ(principali, (std::vector<bool>{false, true, false}));

    // The language changes while the view already exists, so the next description must follow it
    // without the view being built again.
    Lingua::impostaScelta(Lingua::english);
    const std::vector<Blocco> inglese = vista().descrivi();
    EXPECT_EQ(inglese[0].testo, "Match white");
    EXPECT_EQ(inglese[3].opzioni[1].testo, "Gray 75%");
    EXPECT_EQ(inglese[5].figli[1].testo, "Red");
}

TEST_F(AbbinaViewTest, APatchLevelIsChosenShownAndToldToThePatches) {
    collega();
    usa("campiture", 75);
    // The option's 75 is a percentage and the level a fraction: 75 / 100 = 0.75, the same number
    // the callback receives.
    EXPECT_DOUBLE_EQ(vista().livello(), 0.75);
    EXPECT_EQ(livelli, std::vector<double>{0.75});
    EXPECT_EQ(selezionate(elemento("campiture")), std::vector<std::string>{"Grigio 75%"});
    usa("campiture", 25);
    EXPECT_EQ(selezionate(elemento("campiture")), std::vector<std::string>{"Grigio 25%"});
    // No option sends more than a whole patch.
    vista().esegui(Azione{Comando::campitura, {}, {101}});
    // 101 is refused, not cut down to 100: the level stays at the 0.25 of the press before.
    EXPECT_DOUBLE_EQ(vista().livello(), 0.25);
}

TEST_F(AbbinaViewTest, AGainRowShowsItsValueAndItsSteps) {
    collega(conGuadagno(0x16, 195, 200));
    const Blocco rosso = elemento("gainR");
    EXPECT_EQ(rosso.tipo, Blocco::Tipo::riga);
    EXPECT_EQ(testi(rosso),
              (std::vector<std::string>{"", "Rosso", "195", "-10", "-2", "+2", "+10"}));
    EXPECT_EQ(rosso.figli[0].icona, "circle.fill");
    EXPECT_EQ(rosso.figli[0].colore, Tema::red);
    EXPECT_EQ(elemento("gainG").figli[0].colore, Tema::green);
    EXPECT_EQ(elemento("gainB").figli[0].colore, Tema::control);
    // Names, values and steps line up in columns across the three rows.
    EXPECT_EQ(rosso.figli[1].larghezzaFissa, 60);
    EXPECT_EQ(rosso.figli[2].larghezzaFissa, 36);
    EXPECT_TRUE(rosso.figli[2].cifre);
    EXPECT_EQ(rosso.figli[2].stile, Blocco::Stile::attenuato);
    for (std::size_t i = 3; i < rosso.figli.size(); ++i) {
        // From 195 a step of +10 would pass the maximum of 200, yet the button stays enabled,
        // because the value is cut when the step is pressed.
        EXPECT_TRUE(rosso.figli[i].abilitato);
        EXPECT_EQ(rosso.figli[i].larghezzaFissa, 44);
    }
}

// The steps stop at the control's maximum and at zero; each write reaches the monitor.
TEST_F(AbbinaViewTest, StepsAreKeptWithinZeroAndTheMaximum) {
    collega(conGuadagno(0x16, 100, 200));
    struct Caso {
        int corrente;
        const char* pulsante;
        int atteso;
    };
    // The sums are 195 + 10 = 205, cut to 200; 5 - 10 = -5, raised to 0; 100 + 2 = 102, left as it
    // is; 1 - 2 = -1, raised to 0; and 199 + 2 = 201, cut to 200.
    for (const Caso& caso : {Caso{195, "gainR.+10", 200}, Caso{5, "gainR.-10", 0},
                             Caso{100, "gainR.+2", 102}, Caso{1, "gainR.-2", 0},
                             Caso{199, "gainR.+2", 200}}) {
        SCOPED_TRACE(caso.pulsante + std::string(" on ") + std::to_string(caso.corrente));
        m().imposta(Ctrl::gainR, caso.corrente);
        // The starting value has to settle before the press, so that the step counts from it and
        // not from the previous case's result.
        mondo.pompa();
        usa(caso.pulsante);
        EXPECT_EQ(CursoriPannello::valore(m(), Ctrl::gainR), caso.atteso);
        EXPECT_EQ(mondo.monitor->valore(0x16), caso.atteso);
    }
}

TEST_F(AbbinaViewTest, StepsAreLockedWhileTheGainIsUnknownOrTheMonitorIsGone) {
    MondoPannello::collega(false);  // identified, nothing read yet
    aggiorna();
    const Blocco ignoto = elemento("gainG");
    // A dash stands where the number would be, so an unread gain is not mistaken for zero.
    EXPECT_EQ(ignoto.figli[2].testo, "\u2014");
    for (std::size_t i = 3; i < ignoto.figli.size(); ++i) EXPECT_FALSE(ignoto.figli[i].abilitato);

    Immagine::shared().aggiornaTutti();
    mondo.pompa();
    aggiorna();
    EXPECT_TRUE(elemento("gainG.+2").abilitato);
    // The gain has been read by now, so what locks the steps this time is the missing monitor
    // alone.
    mondo.computer->scollegaDisplay(mondo.display);
    mondo.pompa();
    aggiorna();
    EXPECT_FALSE(elemento("gainG.+2").abilitato);
}

TEST_F(AbbinaViewTest, NeutralGainsWriteTwoHundredToAllThree) {
    ModelloMonitor modello = ModelloMonitor::pa27jcv();
    // The maximum is raised above 200 so that the neutral value lies within the range of all three
    // gains and can be read back as written.
    for (const std::uint8_t codice : {0x16, 0x18, 0x1A}) modello.vcp[codice].massimo = 255;
    collega(std::move(modello));
    usa("guadagniNeutri");
    for (const std::uint8_t codice : {0x16, 0x18, 0x1A}) {
        EXPECT_EQ(mondo.monitor->valore(codice), 200) << int(codice);
    }
}

TEST_F(AbbinaViewTest, SavingStoresTheThreeGainsAndSaysSo) {
    collega();
    // Three different values, so that two channels swapped on saving would show.
    m().imposta(Ctrl::gainR, 90);
    m().imposta(Ctrl::gainG, 95);
    m().imposta(Ctrl::gainB, 100);
    EXPECT_FALSE(haElemento("salvato"));
    usa("salvaCorrezione");
    EXPECT_EQ(Profili::correzione(), (std::array<int, 3>{90, 95, 100}));
    EXPECT_TRUE(vista().salvato());
    const Blocco salvato = elemento("salvato");
    EXPECT_EQ(salvato.testo, "Salvato");
    EXPECT_EQ(salvato.colore, Tema::green);
    EXPECT_EQ(testi(elemento("fondo")),
              (std::vector<std::string>{"Guadagni neutri (200)", "Salvato", "Salva nel profilo",
                                        "Chiudi"}));
}

TEST_F(AbbinaViewTest, SavingWithAnUnknownGainStoresNothing) {
    MondoPannello::collega(false);
    m().imposta(Ctrl::gainR, 90);
    m().imposta(Ctrl::gainG, 95);  // blue never read
    aggiorna();
    // The test rests on blue being unknown, so it stops here if the world has already read it.
    ASSERT_FALSE(CursoriPannello::valore(m(), Ctrl::gainB));
    usa("salvaCorrezione");
    EXPECT_FALSE(Profili::correzione());
    // The setting itself is looked up too, since an empty correction alone would not prove that
    // nothing was written.
    EXPECT_FALSE(mondo.impostazioni().valore(Profili::chiaveGuadagni));
    EXPECT_FALSE(vista().salvato());
    EXPECT_FALSE(haElemento("salvato"));
}

TEST_F(AbbinaViewTest, TheStudioDisplaysBrightnessIsShownAndSet) {
    collega();
    collegaStudio(0.5);
    const Blocco studio = elemento("studio");
    EXPECT_EQ(studio.tipo, Blocco::Tipo::cursore);
    EXPECT_EQ(studio.testo, "Studio Display");
    // The nits follow from a full brightness of 600: half gives 300, and the 30% set below gives
    // 180.
    EXPECT_EQ(studio.valore, "50% · ~300 nit");
    EXPECT_EQ(studio.cur, 50);
    EXPECT_EQ(studio.max, 100);
    EXPECT_TRUE(studio.abilitato);
    usa("studio", 30);
    EXPECT_DOUBLE_EQ(vista().studio(), 0.3);
    EXPECT_NEAR(luminositaStudio().value_or(-1), 0.3, 1e-6);
    EXPECT_EQ(elemento("studio").valore, "30% · ~180 nit");
}

// The Studio Display is dimmed to the nits of the ASUS monitor: 75% gives a half, unknown
// counts as full brightness and gives 400 ÷ 600.
TEST_F(AbbinaViewTest, MatchingBrightnessGivesTheStudioDisplayTheMonitorsNits) {
    MondoPannello::collega(false);
    collegaStudio(1.0);
    aggiorna();
    ASSERT_FALSE(CursoriPannello::valore(m(), Ctrl::luminosita));
    usa("pareggiaLuminosita");
    // With no reading the monitor counts as giving its full 400 nits, and 400 / 600 is about
    // 0.667.
    EXPECT_NEAR(vista().studio(), 400.0 / 600.0, 1e-9);
    EXPECT_NEAR(luminositaStudio().value_or(-1), 0.667, 1e-3);

    m().imposta(Ctrl::luminosita, 75);
    usa("pareggiaLuminosita");
    // At 75% the monitor gives 400 × 0.75 = 300 nits, half of the Studio Display's 600.
    EXPECT_DOUBLE_EQ(vista().studio(), 0.5);
    EXPECT_NEAR(luminositaStudio().value_or(-1), 0.5, 1e-6);
}

TEST_F(AbbinaViewTest, WithoutAStudioDisplayItsControlsAreLockedAndTheGainsStillWork) {
    collega();
    // With no display to read, the view shows full brightness, although the slider is locked.
    EXPECT_DOUBLE_EQ(vista().studio(), 1.0);
    EXPECT_EQ(elemento("studio").valore, "100% · ~600 nit");
    EXPECT_FALSE(elemento("studio").abilitato);
    EXPECT_FALSE(elemento("pareggiaLuminosita").abilitato);
    EXPECT_TRUE(elemento("gainR.+2").abilitato);
    EXPECT_TRUE(elemento("salvaCorrezione").abilitato);
}

TEST_F(AbbinaViewTest, AppearingStartsTheModelAndReadsTheStudioDisplayAgain) {
    collega();
    collegaStudio(0.4);
    // Builds the view now, while the brightness is still 0.4. Left until after the change below,
    // the view could pick up 0.6 when built, and the test would say nothing about appearing.
    vista();
    mondo.computer->modifica([](ComputerSimulato::Stato& stato) {
        for (auto& d : stato.display) {
            if (d.nome == "Studio Display") d.luminosita = 0.6;
        }
    });
    m().imposta(Ctrl::gainR, 42);  // the model's own value until it refreshes
    vista().appare();
    mondo.pompa();
    EXPECT_DOUBLE_EQ(vista().studio(), 0.6);
    EXPECT_EQ(CursoriPannello::valore(m(), Ctrl::gainR), mondo.monitor->valore(0x16));

    // A brightness that cannot be read keeps the one shown.
    mondo.computer->scollegaDisplay(3);
    mondo.pompa();
    vista().appare();
    EXPECT_DOUBLE_EQ(vista().studio(), 0.6);
}

TEST_F(AbbinaViewTest, CloseTellsTheWindows) {
    collega();
    usa("chiudi");
    // A count, not a flag, so that one press told twice would fail.
    EXPECT_EQ(chiusure, 1);
}

}  // namespace
}  // namespace velarco
