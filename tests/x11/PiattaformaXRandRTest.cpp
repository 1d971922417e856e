/*
 * Fits the XRandR display and screen sources onto an empty platform and checks that they replace
 * its own while the rest of the workspace stays. Two fakes stand for two connections: one answers
 * queries, the other announces changes. An announcement travels from the second fake through the
 * platform held by Mondo to a subscriber, which fulfils a promise the test waits on.
 */
#include "platform/x11/PiattaformaXRandR.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "XRandRFinto.h"
#include "base/CodeManuali.h"
#include "base/ImpostazioniMemoria.h"
#include "base/OrologioVirtuale.h"
#include "mondo/Mondo.h"
#include "platform/nulla/PiattaformaNulla.h"
#include "platform/x11/DisplayXRandR.h"
#include "platform/x11/SchermiXRandR.h"

namespace velarco {
namespace {

TEST(PiattaformaXRandR, TheServersDisplaysScreensAndChangesReplaceTheEmptyOnes) {
    auto chiamate = std::make_unique<XRandRFinto>();
    // The monitor names output 61 as its member, so the same number must appear in both lines;
    // online() then gives 61 and elenco() one screen.
    chiamate->aggiungi(61, "DP-1", 0, 0, 2560, 1440);
    chiamate->monitors = {{"DP-1", true, 0, 0, 2560, 1440, {61}}};
    auto eventi = std::make_unique<XRandRFinto>();
    eventi->conEventi();
    // Kept because the unique_ptr is moved away below; the move leaves the object at the same
    // address, so the test can still make it announce.
    XRandRFinto& annunci = *eventi;

    // This reason is looked for again at the end, to show that usaXRandR left it alone.
    auto piattaforma = creaPiattaformaNulla(MotivoDesktopAssente::senzaWindowManager);
    usaXRandR(*piattaforma, std::move(chiamate), std::move(eventi));
    EXPECT_TRUE(dynamic_cast<DisplayXRandR*>(piattaforma->display.get()));
    EXPECT_TRUE(dynamic_cast<SchermiXRandR*>(piattaforma->schermi.get()));
    EXPECT_EQ(piattaforma->display->online(), (std::vector<IdDisplay>{61}));
    EXPECT_EQ(piattaforma->schermi->elenco().size(), 1u);

    auto orologio = std::make_unique<OrologioVirtuale>();
    // Built while orologio still holds the clock: after the move into Mondo, dereferencing it
    // would be a null dereference. The clock itself does not move.
    auto code = std::make_unique<CodeManuali>(*orologio);
    // Posted work runs at once, on the reading thread, so the test can wait for it.
    code->impostaInLinea(true);
    Mondo mondo(std::move(piattaforma), std::move(orologio), std::move(code),
                std::make_unique<ImpostazioniMemoria>());
    Mondo::installa(&mondo);
    {
        // Declared before the subscription, so it is destroyed after it; the callback holds it by
        // reference.
        std::promise<void> arrivato;
        Iscrizione iscrizione = mondo.piattaforma().areaDiLavoro->suSchermiCambiati(
            [&, chiamato = false]() mutable {
                // A second set_value on the same promise would throw, so only the first
                // notification passes. The lambda is mutable because it changes its own flag.
                if (!std::exchange(chiamato, true)) arrivato.set_value();
            });
        annunci.annuncia();
        // Thirty seconds is a ceiling, not a delay: the wait ends as soon as the callback has run.
        EXPECT_EQ(arrivato.get_future().wait_for(std::chrono::seconds(30)),
                  std::future_status::ready);
    }
    // The rest of the workspace is the platform's own.
    EXPECT_TRUE(mondo.piattaforma().areaDiLavoro->inEsecuzione().empty());
    EXPECT_EQ(mondo.piattaforma().areaDiLavoro->motivoPrimoPiano(),
              MotivoDesktopAssente::senzaWindowManager);
    // Withdrawn before the local mondo is destroyed, so no pointer to it remains installed.
    Mondo::installa(nullptr);
}

}  // namespace
}  // namespace velarco
