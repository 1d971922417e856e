/*
 * Checks that simulated dialogs answer from a script and record what they were asked. Each test
 * first sets answers in the simulated computer's state, then calls the dialogs and reads that
 * state back. Alerts and application choosers have separate queues of answers, and differ in what
 * happens once the queue is empty.
 */
#include "platform/sim/DialoghiSimulati.h"

#include <gtest/gtest.h>

#include "ComputerDiProva.h"

namespace velarco {
namespace {

TEST(DialoghiSimulati, AlertsTakeTheScriptedAnswersThenTheDefault) {
    ComputerDiProva c;
    Dialoghi& dialoghi = *c.piattaforma->dialoghi;
    c.computer->modifica([](auto& s) {
        // Answers are used in order, one for each alert: button 0, a button that does not exist,
        // then a dismissal. From the fourth alert on, the default of 1 applies.
        s.risposteAvvisi = {0, 5, std::nullopt};
        s.rispostaAvvisoPredefinita = 1;
    });
    const Avviso ripristino{
        "Ripristinare?", "Non si può annullare.", {"Ripristina", "Annulla"}, StileAvviso::critico};
    EXPECT_EQ(dialoghi.avviso(ripristino), 0u);
    EXPECT_FALSE(dialoghi.avviso(ripristino));  // no button 5: dismissed
    EXPECT_FALSE(dialoghi.avviso(ripristino));
    EXPECT_EQ(dialoghi.avviso(ripristino), 1u);
    EXPECT_EQ(dialoghi.avviso({"Fatto", "", {}}), std::nullopt);  // only "OK": 1 is no button

    const auto mostrati = c.computer->leggi([](const auto& s) { return s.avvisi; });
    // Every alert shown is recorded, including those that were dismissed or got an answer matching
    // no button.
    ASSERT_EQ(mostrati.size(), 5u);
    EXPECT_EQ(mostrati[0].pulsanti, ripristino.pulsanti);
    EXPECT_EQ(mostrati[0].stile, StileAvviso::critico);
    // The system brings this application to the front for its alerts.
    EXPECT_EQ(c.piattaforma->areaDiLavoro->inPrimoPiano()->pid,
              c.piattaforma->areaDiLavoro->questaApp().pid);
}

TEST(DialoghiSimulati, ChoosingApplicationsIsCancelledUnlessScripted) {
    ComputerDiProva c;
    Dialoghi& dialoghi = *c.piattaforma->dialoghi;
    const SceltaApplicazioni scelta{"/Applications", "Aggiungi", "Scegli le app", true};
    EXPECT_FALSE(dialoghi.scegliApplicazioni(scelta));
    c.computer->modifica([](auto& s) {
        s.risposteScelte.push_back(std::vector<std::string>{"/Applications/Foo.app"});
    });
    EXPECT_EQ(dialoghi.scegliApplicazioni(scelta),
              (std::vector<std::string>{"/Applications/Foo.app"}));
    dialoghi.suonoAvviso();
    dialoghi.suonoAvviso();
    EXPECT_EQ(c.computer->leggi([](const auto& s) { return s.suoniAvviso; }), 2);
    // The cancelled request is recorded as well as the answered one.
    EXPECT_EQ(c.computer->leggi([](const auto& s) { return s.scelte.size(); }), 2u);
}

}  // namespace
}  // namespace velarco
