/*
 * Checks the manual version of the program's set of queues: one main, one background and serial
 * ones made by name on first use. Work posted to them stays until pompaTutto takes it round by
 * round, until in-line mode runs it at once, or until eseguiFino moves an OrologioVirtuale forward
 * and runs what falls due. The tests record names and virtual times, so the order across queues is
 * fixed exactly.
 */
#include "base/CodeManuali.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/OrologioVirtuale.h"

namespace velarco {
namespace {

TEST(CodeManuali, PumpsEveryQueueRoundRobinUntilAllAreEmpty) {
    OrologioVirtuale orologio;
    CodeManuali code(orologio);
    std::vector<std::string> ordine;
    // `nome` is copied into the returned work because the parameter is gone by the time the queue
    // runs it.
    auto annota = [&](std::string nome) { return [&, nome] { ordine.push_back(nome); }; };
    code.principale().esegui(annota("p1"));
    code.principale().esegui(annota("p2"));
    code.seriale("s").esegui([&] {
        ordine.push_back("s1");
        // A queue made while pumping is pumped in the same call.
        code.seriale("nuova").esegui(annota("n1"));
    });
    code.sfondo().esegui(annota("f1"));
    EXPECT_EQ(code.inAttesa(), 4u);

    // Each round takes one item from each queue: p1, s1, f1 in the first, then p2 and n1 in the
    // second. n1 belongs to a queue that did not exist when the call began.
    EXPECT_EQ(code.pompaTutto(), 5u);

    EXPECT_EQ(ordine, (std::vector<std::string>{"p1", "s1", "f1", "p2", "n1"}));
    EXPECT_EQ(code.inAttesa(), 0u);
    // Asking twice for a name must give the same queue, or work posted under one name could lose
    // its order.
    EXPECT_EQ(&code.seriale("s"), &code.seriale("s"));
}

TEST(CodeManuali, InLineRunsEveryQueueAtOnceIncludingLaterOnes) {
    OrologioVirtuale orologio;
    CodeManuali code(orologio);
    int eseguiti = 0;
    code.seriale("prima").esegui([&] { ++eseguiti; });
    code.impostaInLinea(true);
    EXPECT_EQ(eseguiti, 1);
    code.principale().esegui([&] { ++eseguiti; });
    code.sfondo().esegui([&] { ++eseguiti; });
    // This queue is made after the switch and must take over the in-line mode.
    code.seriale("dopo").esegui([&] { ++eseguiti; });
    EXPECT_EQ(eseguiti, 4);
    EXPECT_EQ(code.inAttesa(), 0u);
}

TEST(CodeManuali, RunsTheWorldInVirtualTimeUpToTheTarget) {
    OrologioVirtuale orologio;
    CodeManuali code(orologio);
    std::vector<std::pair<std::string, Durata>> visti;
    // Notes the virtual time at which the work ran, not the time at which it was posted.
    auto annota = [&](std::string nome) { visti.emplace_back(std::move(nome), orologio.adesso()); };

    // A chain across queues and delays: each step posts the next.
    code.principale().esegui([&] {
        annota("avvio");
        code.seriale("s").dopo(1s, [&] {
            annota("seriale");
            code.sfondo().esegui([&] {
                annota("sfondo");
                code.principale().dopo(0s, [&] { annota("ritorno"); });
            });
        });
        // Due past the first target of 5 s, so it must stay pending through the first eseguiFino.
        code.principale().dopo(10s, [&] { annota("troppo tardi"); });
    });

    // The clock stops at due times on the way: "seriale" runs at 1 s, and the background work and
    // the zero delay it leads to still run at 1 s, within the same call.
    code.eseguiFino(orologio, 5s);

    EXPECT_EQ(visti, (std::vector<std::pair<std::string, Durata>>{
                         {"avvio", 0s}, {"seriale", 1s}, {"sfondo", 1s}, {"ritorno", 1s}}));
    // The clock ends on the target although the last work ran at 1 s. prossimo gives the due time
    // itself, 10 s, not the 5 s still to wait.
    EXPECT_EQ(orologio.adesso(), 5s);
    EXPECT_EQ(orologio.prossimo(), 10s);

    // Work due exactly at the target is included.
    code.eseguiFino(orologio, 10s);
    EXPECT_EQ(visti.back(), (std::pair<std::string, Durata>{"troppo tardi", 10s}));
}

}  // namespace
}  // namespace velarco
