/*
 * Drives the shortcut editor without a window: each test calls the view's methods and then reads
 * the description it builds, looking blocks up by keys such as "casella.ruota0". A recording
 * starts with avviaRegistrazione and ends with the next key press, which is saved through the
 * shared registry, refused with a warning, or taken as cancel or clear. Assignments live in the
 * registry and the recording state and refusals in the view, so the tests check both sides,
 * together with the hot keys held by the simulated computer.
 */
#include "shortcuts/ScorciatoieView.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "../ServiziDesktopAssenti.h"
#include "../panel/MondoPannello.h"
#include "panel/PannelloView.h"
#include "shortcuts/Scorciatoie.h"

namespace velarco {
namespace {

using A = AzioneScorciatoia;
using C = Combinazione;
using Stato = ComputerSimulato::Stato;
using json = nlohmann::ordered_json;

// Flags of the stored form, combined with | into the modifiers of a press; the computer's own
// table uses the values from carbon() instead.
constexpr std::uint64_t S = C::shift, Ct = C::control, O = C::option, K = C::command;
// The letter A has key code 0, so zero is a real key and cannot stand for "no key". The two delete
// keys have different codes, and both must clear a shortcut.
constexpr std::uint32_t tastoA = 0, tastoQ = 12, tastoP = 35, tastoK = 40, tastoL = 37,
                        escape = 53, cancella = 51, cancellaAvanti = 117, spazio = 49, f5 = 96;

class ScorciatoieViewTest : public ::testing::Test {
  protected:
    static Scorciatoie& s() { return Scorciatoie::shared(); }

    // Each group's title and the ids of its rows, as listed.
    static std::vector<std::pair<std::string, std::vector<std::string>>> gruppi(
        const ScorciatoieView::Descrizione& v) {
        std::vector<std::pair<std::string, std::vector<std::string>>> trovati;
        for (const Sezione& g : v.gruppi) {
            std::vector<std::string> righe;
            for (const Blocco& b : g.contenuto) {
                // Drops the five characters of "riga.", so "riga.ruota0" gives "ruota0". Other
                // blocks, such as the group's label and the warnings, are skipped.
                if (b.tipo == Blocco::Tipo::riga) righe.push_back(b.chiave.substr(5));
            }
            trovati.emplace_back(g.titolo, righe);
        }
        return trovati;
    }
    // The element with that key anywhere in the editor; null when it is not there.
    static const Blocco* trova(const ScorciatoieView::Descrizione& v, const std::string& chiave) {
        // Looks at the blocks of each group and at their direct children, no deeper. The pointer
        // it returns points into v, so the caller must keep the description in a variable for as
        // long as the block is used.
        for (const Sezione& g : v.gruppi) {
            for (const Blocco& b : g.contenuto) {
                if (b.chiave == chiave) return &b;
                for (const Blocco& f : b.figli) {
                    if (f.chiave == chiave) return &f;
                }
            }
        }
        return nullptr;
    }
    // Returns a copy of the text because the description ends with this call. Style and icon are
    // checked here, so each test that reads a warning also checks how it looks; nullopt means that
    // the action has none.
    std::optional<std::string> avvisoSotto(A a) const {
        const ScorciatoieView::Descrizione v = vista.descrivi();
        const Blocco* b = trova(v, "avviso." + std::string(a.id()));
        if (b == nullptr) return std::nullopt;
        EXPECT_EQ(b->stile, Blocco::Stile::avviso);
        EXPECT_EQ(b->icona, "exclamationmark.triangle.fill");
        return b->testo;
    }
    std::string casella(A a) const {
        const ScorciatoieView::Descrizione v = vista.descrivi();
        const Blocco* b = trova(v, "casella." + std::string(a.id()));
        // A text that no box shows, so a missing row fails with a readable message instead of a
        // null pointer.
        return b != nullptr ? b->testo : "(not listed)";
    }
    // Records `a` and presses `c`.
    void registraEPremi(A a, C c) {
        // The action must not be recording already: a second start on the same one cancels, and
        // the press would then be turned down. Afterwards nothing is being recorded, whether the
        // combination was accepted, refused or a cancel.
        vista.avviaRegistrazione(a);
        EXPECT_TRUE(vista.tasto(c.tasto, c.modificatori));
        EXPECT_EQ(vista.registra(), std::nullopt);
    }
    // The hot keys the computer holds for this application: (id, key, modifiers).
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> registrati() const {
        return w.mondo.computer->leggi([](const Stato& st) {
            std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> r;
            for (const auto& [_, t] : st.tastiRegistrati)
                r.emplace_back(t.id, t.tasto, t.modificatori);
            return r;
        });
    }
    void installaScript() {
        const std::filesystem::path relativo = "bin/monitor-set-mode.sh";
        w.mondo.scriviInHome(relativo, "#!/bin/sh\n");
        // The script gets owner permissions, execution included, because the text written just
        // before says nothing about whether it may be run.
        std::filesystem::permissions(w.mondo.home() / relativo, std::filesystem::perms::owner_all);
    }

    // Members are built in the order of declaration: the simulated world has to exist before the
    // editor below asks for the shared registry.
    MondoPannello w;
    ScorciatoieView vista{Scorciatoie::shared()};
};

TEST_F(ScorciatoieViewTest, TheAvailableActionsByGroupInTheFixedOrder) {
    w.collega();
    installaScript();
    using Gruppi = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Eighteen of the 19 actions appear; the one left out is copiaStudio. The order is the
    // editor's own and not that of the identifiers: principaleSuccessivo has 18 and is still
    // second.
    EXPECT_EQ(gruppi(vista.descrivi()),
              (Gruppi{{"Generale", {"pannello", "principaleSuccessivo"}},
                      {"Mac e PC", {"tuttoMac", "tuttoPC", "diviso"}},
                      {"Immagine",
                       {"luminositaSu", "luminositaGiu", "modoNative", "modoSRGB", "modoAdobe",
                        "modoP3"}},
                      {"Rotazione", {"ruota0", "ruota90", "ruota270"}},
                      {"MultiFrame", {"zona1", "zona2", "zona3", "zona4"}}}));

    // Each group starts with its name as a label; the instructions and the note frame them.
    const ScorciatoieView::Descrizione v = vista.descrivi();
    EXPECT_EQ(v.gruppi[1].contenuto.front().tipo, Blocco::Tipo::etichetta);
    EXPECT_EQ(v.gruppi[1].contenuto.front().testo, "Mac e PC");
    EXPECT_TRUE(v.istruzioni.testo.starts_with("Clicca una casella e premi la combinazione."));
    EXPECT_EQ(v.istruzioni.stile, Blocco::Stile::attenuato);
    EXPECT_TRUE(v.nota.testo.starts_with("Le scorciatoie funzionano con qualsiasi app"));

    // The next description is already in the new language. Keys such as "titolo.modoAdobe" stay
    // the same, so blocks can be found whatever the language.
    Lingua::impostaScelta(Lingua::english);
    const ScorciatoieView::Descrizione en = vista.descrivi();
    EXPECT_EQ(gruppi(en)[2].first, "Picture");
    EXPECT_EQ(trova(en, "titolo.modoAdobe")->testo, "Adobe RGB mode");
    EXPECT_EQ(trova(en, "casella.modoAdobe")->testo, "None");
    EXPECT_TRUE(en.istruzioni.testo.starts_with("Click a box and press the combination."));
}

TEST_F(ScorciatoieViewTest, AMonitorWithoutProArtModesOrSplitScreenListsNeither) {
    w.collega(ModelloMonitor::vg27aq());
    installaScript();
    using Gruppi = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Five fewer than in the full list: diviso and the four modes are gone, which leaves 2 + 2 + 2
    // + 3 + 4 = 13. A group that loses some actions keeps its place and title.
    EXPECT_EQ(gruppi(vista.descrivi()),
              (Gruppi{{"Generale", {"pannello", "principaleSuccessivo"}},
                      {"Mac e PC", {"tuttoMac", "tuttoPC"}},
                      {"Immagine", {"luminositaSu", "luminositaGiu"}},
                      {"Rotazione", {"ruota0", "ruota90", "ruota270"}},
                      {"MultiFrame", {"zona1", "zona2", "zona3", "zona4"}}}));
}

TEST_F(ScorciatoieViewTest, AnAssignedActionNotAvailableIsNotListedButStaysRegistered) {
    w.collega();
    // No Studio Display on this desk.
    s().imposta(C{tastoL, Ct | O}, A::copiaStudio);
    const ScorciatoieView::Descrizione v = vista.descrivi();
    EXPECT_NE(trova(v, "riga.modoP3"), nullptr);
    EXPECT_EQ(trova(v, "riga.copiaStudio"), nullptr);
    // Listing affects only what is shown. The hot key stays with the computer under identifier 10,
    // so hiding a row must not be used as a way to remove its shortcut.
    EXPECT_EQ(registrati(), (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{
                                {10, tastoL, 0x1800}}));
}

TEST_F(ScorciatoieViewTest, ARowShowsTheTitleTheCombinationAndTheRemoveButton) {
    // Set straight in the registry: the editor reads the assignments when it describes itself and
    // needs no recording to show them.
    s().imposta(C{tastoK, Ct | S | K}, A::ruota90);
    const ScorciatoieView::Descrizione v = vista.descrivi();

    const Blocco* riga = trova(v, "riga.ruota90");
    ASSERT_NE(riga, nullptr);
    // The tests below use the children by position: title, box, then the remove button, which is
    // there only when a combination is assigned.
    ASSERT_EQ(riga->figli.size(), 3u);
    EXPECT_EQ(riga->figli[0].testo, "Verticale (90°)");
    EXPECT_EQ(riga->figli[0].stile, Blocco::Stile::normale);
    const Blocco& box = riga->figli[1];
    EXPECT_EQ(box.tipo, Blocco::Tipo::casellaTasti);
    // The symbols come in a fixed order, control, option, shift, command, and then the key,
    // however the flags were combined.
    EXPECT_EQ(box.testo, "⌃⇧⌘K");
    EXPECT_EQ(box.stile, Blocco::Stile::normale);
    // attivo marks a box that is recording, not one that can be clicked; it turns true further
    // down.
    EXPECT_FALSE(box.attivo);
    EXPECT_TRUE(box.spazio);
    EXPECT_EQ(box.azione, (Azione{Comando::registra, "ruota90"}));
    const Blocco& togli = riga->figli[2];
    EXPECT_EQ(togli.tipo, Blocco::Tipo::pulsante);
    EXPECT_EQ(togli.icona, "xmark.circle.fill");
    EXPECT_EQ(togli.suggerimento, "Togli la scorciatoia");
    EXPECT_EQ(togli.azione, (Azione{Comando::togli, "ruota90"}));

    // Without a combination: "None", muted, and nothing to remove.
    const Blocco* vuota = trova(v, "riga.ruota0");
    ASSERT_EQ(vuota->figli.size(), 2u);
    EXPECT_EQ(vuota->figli[1].testo, "Nessuna");
    EXPECT_EQ(vuota->figli[1].stile, Blocco::Stile::attenuato);

    // While recording: the prompt, marked as recording.
    vista.avviaRegistrazione(A::ruota90);
    // Described again because a description is a snapshot: v still shows the box as it was before
    // the recording began.
    const ScorciatoieView::Descrizione inAscolto = vista.descrivi();
    const Blocco* registra = trova(inAscolto, "casella.ruota90");
    EXPECT_EQ(registra->testo, "Premi i tasti…");
    EXPECT_TRUE(registra->attivo);
    // The old combination stays assigned while a new one is being recorded, so it can still be
    // removed.
    EXPECT_NE(trova(inAscolto, "togli.ruota90"), nullptr);
}

TEST_F(ScorciatoieViewTest, AnAcceptedCombinationIsSavedAndRegistered) {
    // The same ⌃⌥⌘P is refused in the next test, where the home folder holds bin/monitor-hotkeys;
    // here that file is not written.
    registraEPremi(A::pannello, C{tastoP, Ct | O | K});
    EXPECT_EQ(s().assegnate(), (Scorciatoie::Assegnate{{A::pannello, {tastoP, Ct | O | K}}}));
    EXPECT_EQ(registrati(), (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{
                                {0, tastoP, 0x1900}}));
    // The key is spelled out and not taken from the registry's constant, so renaming it, which
    // would orphan shortcuts already saved, fails here.
    EXPECT_TRUE(w.mondo.impostazioni().valore("scorciatoie").has_value());
    EXPECT_EQ(casella(A::pannello), "⌃⌥⌘P");
    EXPECT_EQ(avvisoSotto(A::pannello), std::nullopt);

    // Bits beyond the four modifiers (caps lock, the keypad) are not part of it; a function
    // key alone is accepted.
    registraEPremi(A::ruota0, C{tastoK, Ct | O | 0x10000});
    EXPECT_EQ(s().assegnate().at(A::ruota0), (C{tastoK, Ct | O}));
    registraEPremi(A::ruota90, C{f5, 0});
    EXPECT_EQ(s().assegnate().at(A::ruota90), (C{f5, 0}));
}

TEST_F(ScorciatoieViewTest, ARefusedCombinationIsNotSavedAndItsReasonShowsUnderTheAction) {
    // An empty file is enough: its presence in the home folder is what makes the editor refuse
    // ⌃⌥⌘P.
    w.mondo.scriviInHome("bin/monitor-hotkeys", "");
    // Occupies ⌃⌥K for another action, so that recording it for ruota0 meets a duplicate inside
    // the application.
    s().imposta(C{tastoK, Ct | O}, A::pannello);
    const C altrui{tastoL, Ct | O | S};
    // Taken before the press, so the refusal must come while recording: the combination is neither
    // saved nor left as a failed registration.
    w.mondo.computer->modifica(
        [&](Stato& st) { st.tastiAltrui.insert({altrui.tasto, altrui.carbon()}); });
    // One case for each reason: no modifier, command alone with a letter that apps use, a
    // duplicate, the Mac/PC shortcut program, a macOS shortcut, another application. Each warning
    // begins with the refused combination, since the box goes back to "Nessuna" and no longer
    // shows it.
    const struct {
        C combinazione;
        std::string avviso;
    } casi[] = {
        {{tastoA, 0}, "A: Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧)."},
        {{tastoQ, K}, "⌘Q: ⌘Q si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoK, Ct | O}, "⌃⌥K: Già usata in Velarco per «Apri pannello di controllo»."},
        {{tastoP, Ct | O | K},
         "⌃⌥⌘P: Già usata dal programma delle scorciatoie Mac/PC (⌃⌥⌘P schermo diviso, ⌃⌥⌘I "
         "cambia ingresso)."},
        {{spazio, Ct | K}, "⌃⌘Spazio: Già usata da macOS: Emoji e simboli."},
        {altrui, "⌃⌥⇧L: Già usata da un'altra app."},
    };
    for (const auto& caso : casi) {
        registraEPremi(A::ruota0, caso.combinazione);
        EXPECT_EQ(avvisoSotto(A::ruota0), caso.avviso);
        EXPECT_FALSE(s().assegnate().contains(A::ruota0)) << caso.avviso;
        EXPECT_EQ(casella(A::ruota0), "Nessuna");
    }
    Lingua::impostaScelta(Lingua::english);
    // Pressed again after the change of language, so the new refusal is worded in English.
    registraEPremi(A::ruota0, C{tastoQ, K});
    EXPECT_EQ(avvisoSotto(A::ruota0),
              "⌘Q: ⌘Q is used in apps (Copy, Paste, Save…): add ⌃ or ⌥.");
}

TEST_F(ScorciatoieViewTest, ARefusalStaysUntilTheActionIsRecordedAgainClearedOrSaved) {
    registraEPremi(A::ruota0, C{tastoA, 0});
    // Another action recorded meanwhile leaves it.
    registraEPremi(A::ruota90, C{tastoK, Ct | O});
    EXPECT_TRUE(avvisoSotto(A::ruota0).has_value());
    // Recording the action again takes it away at once.
    vista.avviaRegistrazione(A::ruota0);
    EXPECT_EQ(avvisoSotto(A::ruota0), std::nullopt);
    // Ends the recording begun above with another refusal. If it were left open, the next
    // registraEPremi would start the same action a second time and so cancel it.
    EXPECT_TRUE(vista.tasto(tastoA, 0));
    // A saved combination clears it.
    registraEPremi(A::ruota0, C{tastoL, Ct | O});
    EXPECT_EQ(avvisoSotto(A::ruota0), std::nullopt);
    // So does the remove button.
    registraEPremi(A::ruota0, C{tastoA, 0});
    // Nothing is assigned at this point except the refusal's text, because the press of A replaced
    // nothing; removing must still clear the warning.
    vista.togli(A::ruota0);
    EXPECT_EQ(avvisoSotto(A::ruota0), std::nullopt);
    EXPECT_FALSE(s().assegnate().contains(A::ruota0));
    // It is never stored.
    EXPECT_EQ(ScorciatoieView(s()).avviso(), (std::map<AzioneScorciatoia, std::string>{}));
}

TEST_F(ScorciatoieViewTest, EscapeCancelsDeleteClearsAndAnotherKeyIsNotOursWhenNotRecording) {
    const C c{tastoK, Ct | O};
    s().imposta(c, A::ruota0);

    registraEPremi(A::ruota0, C{escape, 0});
    // Escape is consumed by the recording, not recorded as a key without modifiers, and leaves the
    // earlier combination in place.
    EXPECT_EQ(s().assegnate().at(A::ruota0), c);

    for (const std::uint32_t tasto : {cancella, cancellaAvanti}) {
        // Assigned again in each round because the round before has cleared it; otherwise the
        // second delete key would have nothing to remove.
        s().imposta(c, A::ruota0);
        registraEPremi(A::ruota0, C{tasto, 0});
        EXPECT_FALSE(s().assegnate().contains(A::ruota0));
        EXPECT_TRUE(registrati().empty());
        EXPECT_EQ(casella(A::ruota0), "Nessuna");
    }

    // Nothing being recorded, a press is passed on and changes nothing.
    EXPECT_FALSE(vista.tasto(tastoL, Ct | O));
    // False tells the caller that the key was not used here. Escape follows the same rule, since
    // it has a meaning only during a recording.
    EXPECT_FALSE(vista.tasto(escape, 0));
    EXPECT_TRUE(s().assegnate().empty());
}

TEST_F(ScorciatoieViewTest, ASecondClickCancelsAndAClickOnAnotherBoxRecordsThatOne) {
    vista.avviaRegistrazione(A::ruota0);
    EXPECT_EQ(vista.registra(), A::ruota0);
    // Starting the action that is already recording works as a switch and turns it off.
    vista.avviaRegistrazione(A::ruota0);
    EXPECT_EQ(vista.registra(), std::nullopt);

    vista.avviaRegistrazione(A::ruota0);
    // Only one action records at a time: starting another moves the recording there, and ruota0
    // goes back to showing its own state with no cancel in between.
    vista.avviaRegistrazione(A::ruota90);
    EXPECT_EQ(vista.registra(), A::ruota90);
    EXPECT_EQ(casella(A::ruota0), "Nessuna");
    EXPECT_EQ(casella(A::ruota90), "Premi i tasti…");
    EXPECT_TRUE(vista.tasto(tastoK, Ct | O));
    EXPECT_EQ(s().assegnate(), (Scorciatoie::Assegnate{{A::ruota90, {tastoK, Ct | O}}}));

    vista.avviaRegistrazione(A::ruota0);
    // Stopping from outside has the effect of a cancel: the next press is not consumed and nothing
    // is saved.
    vista.fermaRegistrazione();
    EXPECT_FALSE(vista.tasto(tastoL, Ct | O));
    EXPECT_FALSE(s().assegnate().contains(A::ruota0));
}

TEST_F(ScorciatoieViewTest, TheElementsActionsRecordAndRemove) {
    s().imposta(C{tastoK, Ct | O}, A::pannello);
    const ScorciatoieView::Descrizione v = vista.descrivi();
    // Runs the action carried by the block itself, so the link from the box to its command and
    // parameter is tested, and not only the method behind it.
    EXPECT_TRUE(vista.esegui(*trova(v, "casella.ruota0")->azione));
    EXPECT_EQ(vista.registra(), A::ruota0);
    EXPECT_TRUE(vista.esegui(*trova(v, "togli.pannello")->azione));
    EXPECT_TRUE(s().assegnate().empty());
    // An unknown name, an empty one, and a valid name with a command that is not the editor's:
    // each is turned down with false.
    for (const Azione& altra : {Azione{Comando::registra, "sconosciuta"},
                                Azione{Comando::togli, ""}, Azione{Comando::imposta, "ruota0"}}) {
        EXPECT_FALSE(vista.esegui(altra)) << altra.comando.nome() << " " << altra.parametro;
    }
    // Neither the refused actions nor the removal of pannello touched the recording that was open
    // on ruota0.
    EXPECT_EQ(vista.registra(), A::ruota0);
}

TEST_F(ScorciatoieViewTest, ARegistrationTheSystemRefusedShowsItsWarning) {
    const C c{tastoK, Ct | O | K};
    s().imposta(c, A::zona1);
    s().imposta(C{tastoL, Ct | O}, A::zona2);
    // The other application takes the combination after zona1 was assigned, so the refusal arises
    // in the registration pass below and not in the editor's own check.
    w.mondo.computer->modifica([&](Stato& st) { st.tastiAltrui.insert({c.tasto, c.carbon()}); });
    s().registraTutte();
    EXPECT_EQ(avvisoSotto(A::zona1),
              "macOS non l'ha accettata: probabilmente un'altra app la usa già.");
    EXPECT_EQ(avvisoSotto(A::zona2), std::nullopt);
    // A system refusal does not undo the assignment, so the box goes on showing the combination.
    EXPECT_EQ(casella(A::zona1), "⌃⌥⌘K");

    // The editor's own refusal is the one shown while it lasts.
    registraEPremi(A::zona1, C{tastoA, 0});
    // Two warnings now apply to zona1 and only the editor's is shown. Recording again removes it,
    // and the system's one comes back.
    EXPECT_EQ(avvisoSotto(A::zona1), "A: Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧).");
    Lingua::impostaScelta(Lingua::english);
    vista.avviaRegistrazione(A::zona1);
    // No new refusal happened since the change of language: this warning is worded when the editor
    // is described, from the registry's list of failed registrations.
    EXPECT_EQ(avvisoSotto(A::zona1), "macOS didn't accept it: another app probably uses it already.");
}

// A session without global hot keys says so once, above everything, and no row blames the
// system for a shortcut it could never have taken; the editor's own refusals still show.
TEST_F(ScorciatoieViewTest, WithoutHotKeysInTheSessionOneLineSaysWhyInsteadOfEveryRow) {
    const C presa{tastoK, Ct | O | K};
    s().imposta(presa, A::zona1);
    w.mondo.computer->modifica([&](Stato& st) {
        st.tastiAltrui.insert({presa.tasto, presa.carbon()});
    });
    s().registraTutte();
    // First the normal session, where the row carries the system's warning and there is no general
    // line; the same state is then read without hot keys.
    EXPECT_FALSE(vista.descrivi().assenza);
    ASSERT_TRUE(avvisoSotto(A::zona1));

    // Installed after the refusal has been recorded, so the warning on zona1 must disappear by the
    // editor's choice and not because the registry was empty.
    ServiziDesktopAssenti::installa(w.mondo.mondo().piattaforma(),
                                    MotivoDesktopAssente::sessioneWayland);
    registraEPremi(A::ruota0, C{tastoA, 0});
    const ScorciatoieView::Descrizione v = vista.descrivi();
    ASSERT_TRUE(v.assenza);
    EXPECT_EQ(v.assenza->chiave, "scorciatoieAssenti");
    EXPECT_EQ(v.assenza->testo, "Scorciatoie globali non disponibili in questa sessione (Wayland)");
    EXPECT_EQ(v.assenza->stile, Blocco::Stile::avviso);
    EXPECT_EQ(avvisoSotto(A::zona1), std::nullopt);
    EXPECT_EQ(casella(A::zona1), "⌃⌥⌘K");
    EXPECT_EQ(avvisoSotto(A::ruota0), "A: Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧).");
    const std::string testo = descrizioneTestuale(v);
    // rfind with position 0 matches only at the beginning, so the line on the missing hot keys has
    // to be the first of the dump.
    EXPECT_EQ(testo.rfind("testo scorciatoieAssenti \"Scorciatoie globali", 0), 0u) << testo;
}

TEST_F(ScorciatoieViewTest, TheTextDumpListsGroupsRowsAndWarnings) {
    s().imposta(C{tastoK, Ct | O}, A::pannello);
    registraEPremi(A::ruota0, C{tastoA, 0});
    // Started last, because a recording has to be open when the view is described; beginning it
    // before the press on ruota0 would have moved it away.
    vista.avviaRegistrazione(A::ruota90);
    const std::string testo = descrizioneTestuale(vista.descrivi());
    // The dump is searched for fragments, so new fields or lines elsewhere do not break the test.
    // The three rows cover an assigned, a recording and a refused action.
    EXPECT_NE(testo.find("§ gruppo.pannello \"Generale\""), std::string::npos) << testo;
    EXPECT_NE(testo.find("casellaTasti casella.pannello \"⌃⌥K\" on spazio -> registra \"pannello\""),
              std::string::npos)
        << testo;
    EXPECT_NE(testo.find("casellaTasti casella.ruota90 \"Premi i tasti…\" on in ascolto"),
              std::string::npos)
        << testo;
    EXPECT_NE(testo.find("testo avviso.ruota0 \"A: Usa almeno"), std::string::npos) << testo;
}

}  // namespace
}  // namespace velarco
