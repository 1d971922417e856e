/*
 * Drives ruota against a fake XRandR that records each request as text, so the tests can check
 * both the result code and the exact order of requests. A request names a display by the UUID
 * derived from its connector and EDID, plus an angle in degrees. The first test follows a turn,
 * the way back and a repeat; the second goes through the ways it can fail, changing the same fake
 * step by step.
 */
#include "platform/x11/RotazioneXRandR.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "EdidDiProva.h"
#include "XRandRFinto.h"
#include "platform/linux/DisplayDrm.h"

namespace velarco {
namespace {

// Two displays side by side, 1920 + 2560 = 4480 wide and 1440 high. GoogleTest builds a new
// fixture for each test, so changes to the fake do not carry over.
struct RotazioneXRandRTest : testing::Test {
    RotazioneXRandRTest() {
        finto.aggiungi(61, "eDP-1", 0, 0, 1920, 1080);
        finto.aggiungi(62, "DP-1", 1920, 0, 2560, 1440);
        finto.primariaX = 61;
        finto.edids[62] = EdidDiProva{}.byte();
    }
    std::string argomento(int gradi) const {
        // The UUID is computed from the same connector name and EDID that the fake reports, so it
        // matches output 62.
        return "id:" + DisplayDrm::uuidDi("DP-1", finto.edids.at(62)) +
               " degree:" + std::to_string(gradi);
    }
    XRandRFinto finto;
};

TEST_F(RotazioneXRandRTest, AQuarterTurnClockwiseSwapsTheSizeAndGrowsTheScreen) {
    // The turned display is 1440x2560, so the screen becomes 1920 + 1440 = 3360 by 2560. Its CRTC
    // is switched off before the resize, as neither the old nor the new picture fits both screen
    // sizes, and the grab keeps other clients out meanwhile. RandR counts angles
    // counter-clockwise, so 90 degrees clockwise is its 270, bit 8.
    EXPECT_EQ(ruota(finto, argomento(90)), EsitoRotazione::fatto);
    EXPECT_EQ(finto.richieste, (std::vector<std::string>{
                                   "grab",
                                   "crtc 42 0,0 modo 0 rot 1 []",
                                   "schermo 3360x2560 840x640",
                                   "crtc 42 1920,0 modo 52 rot 8 [62]",
                                   "ungrab",
                               }));
    // Back upright, with the UUID in lower case: the screen shrinks again.
    finto.richieste.clear();
    // The keywords are lower case already, so only the UUID changes. The lambda takes unsigned
    // char because tolower is undefined for negative values.
    std::string minuscolo = argomento(0);
    std::transform(minuscolo.begin(), minuscolo.end(), minuscolo.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(ruota(finto, minuscolo), EsitoRotazione::fatto);
    EXPECT_EQ(finto.richieste, (std::vector<std::string>{
                                   "grab",
                                   "crtc 42 0,0 modo 0 rot 1 []",
                                   "schermo 4480x1440 1120x360",
                                   "crtc 42 1920,0 modo 52 rot 1 [62]",
                                   "ungrab",
                               }));
    // Already so: nothing is asked.
    finto.richieste.clear();
    // The current rotation is compared before anything is sent, so not even a grab is recorded.
    EXPECT_EQ(ruota(finto, argomento(0)), EsitoRotazione::fatto);
    EXPECT_TRUE(finto.richieste.empty());
}

TEST_F(RotazioneXRandRTest, WhatCannotBeDoneEndsWithItsOwnCode) {
    const std::string sconosciuto = "id:00000000-0000-8000-8000-000000000000 degree:90";
    const struct {
        std::string argomento;
        EsitoRotazione esito;
    } casi[] = {
        {"", EsitoRotazione::argomentoErrato},
        {"id: degree:90", EsitoRotazione::argomentoErrato},
        {argomento(45), EsitoRotazione::argomentoErrato},
        {argomento(360), EsitoRotazione::argomentoErrato},
        {argomento(90) + " ", EsitoRotazione::argomentoErrato},
        {sconosciuto, EsitoRotazione::displaySconosciuto},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(ruota(finto, caso.argomento), caso.esito) << caso.argomento;
    }
    // None of these got as far as the server.
    EXPECT_TRUE(finto.richieste.empty());

    finto.crtcs[42].rotazioniPossibili = rotazione0;  // a CRTC that cannot turn (Xvfb's)
    EXPECT_EQ(ruota(finto, argomento(270)), EsitoRotazione::nonSupportata);
    // 270 clockwise is RandR's 90, so this bit lets the request past the support check and on to
    // the CRTC's refusal.
    finto.crtcs[42].rotazioniPossibili = rotazione0 | rotazione90;
    finto.rifiuti[42] = 1;
    EXPECT_EQ(ruota(finto, argomento(270)), EsitoRotazione::rifiutata);
    EXPECT_EQ(finto.crtcs[42].rotazione, rotazione0);  // put back
    // Turned, the display needs a height of 2560, more than the 2000 now allowed.
    finto.schermo.massimaAltezza = 2000;
    EXPECT_EQ(ruota(finto, argomento(270)), EsitoRotazione::rifiutata);

    // The display gone, or undriven.
    finto.crtcs.erase(42);
    EXPECT_EQ(ruota(finto, argomento(270)), EsitoRotazione::displaySconosciuto);
    // The CRTC is still missing here, yet the code differs from the line above: failing to get the
    // resources is reported before any search for the display.
    finto.senzaRisorse = true;
    EXPECT_EQ(ruota(finto, argomento(270)), EsitoRotazione::rifiutata);
}

}  // namespace
}  // namespace velarco
