/*
 * Plays the user of the shortcut editor: clicks on a box start recording, synthetic key presses
 * are sent to the view, and the results are read back from the shared shortcut store, the
 * simulated computer and the drawn texts. The fixture builds the simulated world first and the
 * view on top of it. Elements are found by keys such as "casella.", "avviso." or "togli." followed
 * by the action's id, so a renamed key shows up here as a missing element.
 */
#include "ui/WidgetScorciatoie.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "../MondoSimulato.h"
#include "../ServiziDesktopAssenti.h"
#include "base/Lingua.h"
#include "monitor/MonitorASUS.h"
#include "shortcuts/Scorciatoie.h"
#include "ui/Elemento.h"

namespace velarco {
namespace {

using A = AzioneScorciatoia;
using C = Combinazione;

class WidgetScorciatoieTest : public ::testing::Test {
  protected:
    // The monitor is connected, refreshed and the queued work pumped before the view is built, so
    // the view starts from a settled world. The language is fixed because the tests compare
    // literal Italian texts.
    WidgetScorciatoieTest() {
        mondo.collegaMonitor();
        MonitorASUS::shared().aggiorna();
        mondo.pompa();
        Lingua::impostaScelta(Lingua::italiano);
        vista = std::make_unique<WidgetScorciatoie>();
        vista->show();
    }

    static Scorciatoie& s() { return Scorciatoie::shared(); }

    // The box of `azione` as drawn: its button.
    QAbstractButton* casella(A azione) const {
        Elemento* elemento = vista->trova("casella." + std::string(azione.id()));
        return elemento != nullptr ? elemento->findChild<QAbstractButton*>() : nullptr;
    }
    QString testoCasella(A azione) const {
        QAbstractButton* b = casella(azione);
        // A missing box gives a text that matches no expectation, so the test fails on the
        // comparison instead of dereferencing null.
        return b != nullptr ? b->text() : "(none)";
    }
    // The text under the action's row; empty when there is none.
    QString avviso(A azione) const {
        Elemento* elemento = vista->trova("avviso." + std::string(azione.id()));
        if (elemento == nullptr) return {};
        QString testo;
        for (const QLabel* l : elemento->findChildren<QLabel*>()) testo += l->text();
        return testo;
    }
    // A key press as the application gets it, sent to whatever widget has the focus.
    bool premi(int tasto, Qt::KeyboardModifiers modificatori = {}) {
        QKeyEvent evento(QEvent::KeyPress, tasto, modificatori);
        // The event goes straight to the view, so the result does not depend on which window the
        // desktop has made active.
        QWidget* bersaglio = vista.get();
        QApplication::sendEvent(bersaglio, &evento);
        return evento.isAccepted();
    }

    // Declared before the view: members are destroyed in reverse order, so the view goes while the
    // simulated world still exists.
    MondoSimulato mondo;
    std::unique_ptr<WidgetScorciatoie> vista;
};

TEST_F(WidgetScorciatoieTest, ListsTheGroupsAndTheirBoxes) {
    EXPECT_EQ(vista->size(), QSize(520, 520));
    ASSERT_NE(casella(A::pannello), nullptr);
    EXPECT_EQ(testoCasella(A::pannello), "Nessuna");
    EXPECT_NE(vista->trova("riga.modoAdobe"), nullptr);
    EXPECT_EQ(vista->trova("riga.copiaStudio"), nullptr) << "no Studio Display here";
    EXPECT_NE(vista->trova("istruzioni"), nullptr);
    EXPECT_NE(vista->trova("nota"), nullptr);
}

TEST_F(WidgetScorciatoieTest, WithoutHotKeysInTheSessionTheReasonIsDrawnAboveTheInstructions) {
    EXPECT_EQ(vista->trova("scorciatoieAssenti"), nullptr);
    // The services are replaced after the view was built, so it takes the aggiorna() below for the
    // reason to be drawn.
    ServiziDesktopAssenti::installa(mondo.mondo().piattaforma(),
                                    MotivoDesktopAssente::sessioneWayland);
    vista->aggiorna();
    vista->preparaIstantanea();
    const Elemento* motivo = vista->trova("scorciatoieAssenti");
    const Elemento* istruzioni = vista->trova("istruzioni");
    ASSERT_NE(motivo, nullptr);
    ASSERT_NE(istruzioni, nullptr);
    QString testo;
    for (const QLabel* l : motivo->findChildren<QLabel*>()) testo += l->text();
    EXPECT_EQ(testo, "Scorciatoie globali non disponibili in questa sessione (Wayland)");
    // Both origins are mapped into the view's coordinates, where a smaller y is higher up.
    EXPECT_LT(motivo->mapTo(vista.get(), QPoint()).y(),
              istruzioni->mapTo(vista.get(), QPoint()).y());
}

TEST_F(WidgetScorciatoieTest, AClickRecordsAndTheNextPressIsSavedAndRegistered) {
    casella(A::ruota0)->click();
    EXPECT_EQ(vista->editor().registra(), A::ruota0);
    EXPECT_EQ(testoCasella(A::ruota0), "Premi i tasti…");

    // The modifiers pressed first are no combination yet.
    premi(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(vista->editor().registra(), A::ruota0);

    premi(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    EXPECT_EQ(vista->editor().registra(), std::nullopt);
    // K pressed with Ctrl, Alt and Meta is stored as key 40 with the joined mask 0x1C0000, and the
    // box draws the same combination as ⌃⌥⌘K.
    EXPECT_EQ(s().assegnate(), (Scorciatoie::Assegnate{{A::ruota0, C{40, 0x1C0000}}}));
    // Saving is not enough: the combination must also have been registered with the system,
    // exactly once.
    EXPECT_EQ(mondo.computer->leggi([](const auto& st) { return st.tastiRegistrati.size(); }), 1u);
    EXPECT_EQ(testoCasella(A::ruota0), "⌃⌥⌘K");
    EXPECT_NE(vista->trova("togli.ruota0"), nullptr);

    // Not recording, keys go on to the widgets as usual and change nothing.
    premi(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(s().assegnate().size(), 1u);
}

TEST_F(WidgetScorciatoieTest, ARefusedPressShowsItsReasonAndSavesNothing) {
    casella(A::ruota0)->click();
    premi(Qt::Key_A);
    // A refusal ends the recording as well, which is why the box has to be clicked again before
    // the next attempt.
    EXPECT_EQ(vista->editor().registra(), std::nullopt);
    EXPECT_TRUE(s().assegnate().empty());
    EXPECT_EQ(avviso(A::ruota0), "A: Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧).");

    casella(A::ruota0)->click();
    EXPECT_EQ(avviso(A::ruota0), "") << "recording again takes the reason away";
    // Meta counts as ⌘ here. A modifier is present this time, so the refusal comes from the rule
    // that keeps combinations used inside applications, and the message carries that other reason.
    premi(Qt::Key_Q, Qt::MetaModifier);
    EXPECT_EQ(avviso(A::ruota0), "⌘Q: ⌘Q si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥.");
}

TEST_F(WidgetScorciatoieTest, EscapeCancelsBackspaceClearsAndTheRemoveButtonToo) {
    // Set directly in the store, without recording, so that Escape and Backspace have an existing
    // assignment to keep or to clear.
    s().imposta(C{40, C::control | C::option}, A::ruota0);
    vista->aggiorna();

    casella(A::ruota0)->click();
    premi(Qt::Key_Escape);
    EXPECT_EQ(vista->editor().registra(), std::nullopt);
    EXPECT_EQ(testoCasella(A::ruota0), "⌃⌥K");

    casella(A::ruota0)->click();
    premi(Qt::Key_Backspace);
    EXPECT_TRUE(s().assegnate().empty());
    EXPECT_EQ(testoCasella(A::ruota0), "Nessuna");

    s().imposta(C{40, C::control | C::option}, A::ruota0);
    // No aggiorna() comes between the assignment and this lookup: the remove button must appear
    // from the change in the store alone.
    Elemento* togli = vista->trova("togli.ruota0");
    ASSERT_NE(togli, nullptr);
    EXPECT_EQ(togli->toolTip(), "Togli la scorciatoia");
    togli->findChild<QAbstractButton*>()->click();
    EXPECT_TRUE(s().assegnate().empty());
    EXPECT_EQ(vista->trova("togli.ruota0"), nullptr);
}

TEST_F(WidgetScorciatoieTest, BoxesLineUpWithOrWithoutARemoveButton) {
    // ruota0 assigned, pannello not; each row seen at rest and while recording.
    s().imposta(C{40, C::control | C::option}, A::ruota0);
    vista->aggiorna();
    // Gives the left and right edges of a box in the view's coordinates, so that boxes in
    // different rows can be compared. The view is prepared anew each time because a click or an
    // assignment may have changed its layout.
    const auto bordi = [&](A azione) {
        vista->preparaIstantanea();
        QAbstractButton* b = casella(azione);
        const QRect r(b->mapTo(vista.get(), QPoint(0, 0)), b->size());
        return std::pair{r.left(), r.right()};
    };
    const auto [sinistra, destra] = bordi(A::ruota0);
    const auto [sinistraVuota, destraVuota] = bordi(A::pannello);
    EXPECT_EQ(sinistraVuota, sinistra) << "\"Nessuna\" sits beside an assigned box";
    EXPECT_EQ(destraVuota, destra);
    for (const A azione : {A::ruota0, A::pannello}) {
        casella(azione)->click();
        // Only the right edge is compared while recording; the left one is checked at rest.
        EXPECT_EQ(bordi(azione).second, destra) << azione.id() << " while recording";
        // The second click cancels the recording, so the next action starts with no box active.
        casella(azione)->click();
    }
}

TEST_F(WidgetScorciatoieTest, WhileRecordingNoShortcutOfTheApplicationTakesTheKeys) {
    casella(A::pannello)->click();
    QKeyEvent prima(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier);
    // A new key event counts as accepted, so it is ignored first; accepted afterwards then means
    // that the view took it. Qt sends ShortcutOverride before it looks for a matching shortcut,
    // and accepting it turns the key into an ordinary press.
    prima.ignore();
    QApplication::sendEvent(vista.get(), &prima);
    EXPECT_TRUE(prima.isAccepted());

    casella(A::pannello)->click();  // a second click cancels
    EXPECT_EQ(vista->editor().registra(), std::nullopt);
    // A fresh event is needed, since the first one still carries its accepted flag.
    QKeyEvent dopo(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier);
    dopo.ignore();
    QApplication::sendEvent(vista.get(), &dopo);
    EXPECT_FALSE(dopo.isAccepted());
}

TEST_F(WidgetScorciatoieTest, HidingTheEditorStopsRecording) {
    casella(A::pannello)->click();
    vista->hide();
    EXPECT_EQ(vista->editor().registra(), std::nullopt);
    vista->show();
    // Showing the view again must not resume the recording that hiding ended, so this press
    // assigns nothing.
    premi(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(s().assegnate().empty());
}

TEST_F(WidgetScorciatoieTest, ARegistrationTheSystemRefusedShowsItsWarningAsItHappens) {
    const C c{40, C::control | C::option | C::command};
    s().imposta(c, A::zona1);
    // The same combination is marked as taken by someone else only after it was assigned, so the
    // refusal comes with the new registration below.
    mondo.computer->modifica(
        [&](ComputerSimulato::Stato& st) { st.tastiAltrui.insert({c.tasto, c.carbon()}); });
    s().registraTutte();
    // The view is not refreshed by hand here; the warning has to arrive from the registration
    // itself.
    EXPECT_EQ(avviso(A::zona1), "macOS non l'ha accettata: probabilmente un'altra app la usa già.");
}

}  // namespace
}  // namespace velarco
