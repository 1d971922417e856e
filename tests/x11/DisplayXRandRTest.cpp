#include "platform/x11/DisplayXRandR.h"

#include <gtest/gtest.h>

#include "../Stampe.h"
#include "EdidDiProva.h"
#include "XRandRFinto.h"
#include "platform/linux/DisplayDrm.h"

namespace velarco {
namespace {

// A laptop's panel (61, eDP-1, primary) with an ASUS monitor on its right (62, DP-1).
struct DisplayXRandRTest : testing::Test {
    // Output 61 gets CRTC 41 and mode 51, output 62 gets CRTC 42 and mode 52; the expected
    // requests below spell these numbers out.
    DisplayXRandRTest() {
        finto->aggiungi(61, "eDP-1", 0, 0, 1920, 1080);
        finto->aggiungi(62, "DP-1", 1920, 0, 2560, 1440);
        finto->primariaX = 61;
        finto->edids[62] = asus.byte();
        // The connection takes ownership of the fake here; the raw pointer stays only as a way to
        // edit it, valid as long as the connection holds it.
        connessione->chiamate.reset(finto);
    }
    // Completes a transaction and gives the requests it made.
    std::vector<std::string> completa(ConfigurazioneDisplay& c, bool riesce = true) {
        // Dropping the earlier requests makes the returned list belong to this transaction alone.
        finto->richieste.clear();
        EXPECT_EQ(c.completa(DurataConfigurazione::sessione), riesce);
        return finto->richieste;
    }

    EdidDiProva asus;
    XRandRFinto* finto = new XRandRFinto;
    std::shared_ptr<ConnessioneXRandR> connessione = std::make_shared<ConnessioneXRandR>();
    // Declared after the connection because it is built from it. The calls are still empty at that
    // moment and are filled in by the constructor's body, which the display sees through the
    // shared pointer.
    DisplayXRandR display{connessione};
};

TEST_F(DisplayXRandRTest, ListsTheConnectedOutputsWithTheirEdidCrtcAndPrimary) {
    finto->uscite[63] = UscitaX{"HDMI-1", false, 0, {}, {}, 0, 0};  // nothing plugged in
    finto->ordineUscite.push_back(63);
    finto->uscite[64] = UscitaX{"DP-2", true, 0, {}, {}, 0, 0};  // plugged in, not driven
    finto->ordineUscite.push_back(64);

    // Online needs only a plugged-in output, active also a CRTC driving it: 64 is in the first
    // list only, 63 in neither.
    EXPECT_EQ(display.online(), (std::vector<IdDisplay>{61, 62, 64}));
    EXPECT_EQ(display.attivi(), (std::vector<IdDisplay>{61, 62}));
    EXPECT_EQ(display.principale(), 61u);

    const InfoDisplay pannello = display.info(61).value();
    EXPECT_TRUE(pannello.integrato);
    EXPECT_TRUE(pannello.principale);
    EXPECT_EQ(pannello.produttore, 0u);  // no EDID property
    EXPECT_EQ(pannello.limiti, (Rettangolo{0, 0, 1920, 1080}));

    const InfoDisplay asusInfo = display.info(62).value();
    EXPECT_FALSE(asusInfo.integrato);
    EXPECT_FALSE(asusInfo.principale);
    // The EDID packs three letters in five bits each, with A as 1: 1 * 1024 + 21 * 32 + 19 = 1715.
    EXPECT_EQ(asusInfo.produttore, 1715u);  // "AUS"
    EXPECT_EQ(asusInfo.modello, 0x27A1u);
    EXPECT_EQ(asusInfo.seriale, 0x00010203u);
    EXPECT_EQ(asusInfo.limiti, (Rettangolo{1920, 0, 2560, 1440}));
    // The identifier must match the one the DRM backend derives from the same connector and EDID.
    EXPECT_EQ(asusInfo.uuid, DisplayDrm::uuidDi("DP-1", asus.byte()));
    EXPECT_EQ(asusInfo.connettore, "DP-1");
    EXPECT_FALSE(asusInfo.duplica);
    EXPECT_FALSE(asusInfo.dorme);

    EXPECT_FALSE(display.info(63));
    EXPECT_FALSE(display.info(64)->attivo);
}

TEST_F(DisplayXRandRTest, RotationBoundsFromTheMainDisplayMirroringAndSleep) {
    // The primary on the right: display space starts at its corner.
    finto->primariaX = 62;
    // RandR turns counter-clockwise: its 270 is a quarter turn clockwise.
    finto->crtcs[41].rotazione = rotazione270;
    // Output 61 sits at 0 on the server and the primary at 1920, hence -1920. Width and height are
    // not swapped for the quarter turn.
    EXPECT_EQ(display.info(61)->limiti, (Rettangolo{-1920, 0, 1920, 1080}));
    EXPECT_EQ(display.info(61)->rotazione, 90);
    EXPECT_EQ(display.principale(), 62u);

    // Without a primary, the output at the server's corner.
    finto->primariaX = 0;
    EXPECT_EQ(display.principale(), 61u);

    // Same position and size as an earlier output, or the same CRTC: a mirror.
    finto->crtcs[42] = finto->crtcs[41];
    // The copied CRTC still names output 61, so its list must be put right for the case of equal
    // geometry on separate CRTCs.
    finto->crtcs[42].uscite = {62};
    EXPECT_EQ(display.info(62)->duplica, 61u);
    finto->uscite[62].crtc = 41;
    EXPECT_EQ(display.info(62)->duplica, 61u);
    EXPECT_FALSE(display.info(61)->duplica);

    for (StatoDpms stato : {StatoDpms::attesa, StatoDpms::sospeso, StatoDpms::spento}) {
        finto->statoDpms = stato;
        EXPECT_TRUE(display.info(61)->dorme);
        EXPECT_TRUE(display.attivi().empty());
    }
    finto->statoDpms = StatoDpms::sconosciuto;
    EXPECT_FALSE(display.info(61)->dorme);
}

TEST_F(DisplayXRandRTest, OriginsAreSetUnderAGrabShiftedIntoTheScreen) {
    auto c = display.configura();
    ASSERT_TRUE(c->origine(62, -2560, 0));
    // The leftmost origin is -2560, so everything shifts right by 2560: 62 lands at 0 and 61 at
    // 2560. The total stays 4480x1440, so no screen resize is requested.
    EXPECT_EQ(completa(*c), (std::vector<std::string>{
                                "grab",
                                "crtc 41 0,0 modo 0 rot 1 []",
                                "crtc 42 0,0 modo 0 rot 1 []",
                                "crtc 41 2560,0 modo 51 rot 1 [61]",
                                "crtc 42 0,0 modo 52 rot 1 [62]",
                                "ungrab",
                            }));
    EXPECT_EQ(display.info(62)->limiti, (Rettangolo{-2560, 0, 2560, 1440}));
    EXPECT_EQ(display.principale(), 61u);

    // Below, a taller screen: the screen grows first, keeping its density.
    c = display.configura();
    ASSERT_TRUE(c->origine(62, 0, 1080));
    // The extent is 2560 by 1080 + 1440 = 2520, and at four pixels per millimetre that is 640x630.
    // The resize comes while both CRTCs are off, since the server refuses a screen that does not
    // contain an active one.
    EXPECT_EQ(completa(*c), (std::vector<std::string>{
                                "grab",
                                "crtc 41 0,0 modo 0 rot 1 []",
                                "crtc 42 0,0 modo 0 rot 1 []",
                                "schermo 2560x2520 640x630",
                                "crtc 41 0,0 modo 51 rot 1 [61]",
                                "crtc 42 0,1080 modo 52 rot 1 [62]",
                                "ungrab",
                            }));
}

TEST_F(DisplayXRandRTest, TheDisplayMovedToTheOriginBecomesThePrimary) {
    auto c = display.configura();
    ASSERT_TRUE(c->origine(62, 0, 0));
    ASSERT_TRUE(c->origine(61, -1920, 0));
    const std::vector<std::string> richieste = completa(*c);
    ASSERT_FALSE(richieste.empty());
    // Shifted by 1920, both outputs land where they already stood, so it is the change of primary,
    // last before the release, that moves the origin.
    EXPECT_EQ(richieste[richieste.size() - 2], "primaria 62");
    EXPECT_EQ(display.principale(), 62u);
    EXPECT_EQ(display.info(61)->limiti, (Rettangolo{-1920, 0, 1920, 1080}));
    // Permanently is the same requests.
    c = display.configura();
    ASSERT_TRUE(c->origine(61, 2560, 0));
    finto->richieste.clear();
    EXPECT_TRUE(c->completa(DurataConfigurazione::permanente));
    EXPECT_EQ(finto->richieste.back(), "ungrab");
    EXPECT_EQ(display.info(61)->limiti, (Rettangolo{2560, 0, 1920, 1080}));
}

TEST_F(DisplayXRandRTest, MirroringTakesTheSourcesPlaceInAModeOfItsSizeAndEndingItRestores) {
    finto->modi.push_back({53, 1920, 1080});
    finto->uscite[62].modi.push_back(53);
    auto c = display.configura();
    ASSERT_TRUE(c->duplica(62, 61));
    // CRTC 41 already shows the source properly and is left alone; only 42 is switched off and on
    // again.
    EXPECT_EQ(completa(*c), (std::vector<std::string>{
                                "grab",
                                "crtc 42 0,0 modo 0 rot 1 []",
                                "schermo 1920x1080 480x270",
                                "crtc 42 0,0 modo 53 rot 1 [62]",
                                "ungrab",
                            }));
    EXPECT_EQ(display.info(62)->duplica, 61u);

    c = display.configura();
    ASSERT_TRUE(c->duplica(62, std::nullopt));
    // This is a new transaction, so the place and mode held before mirroring must outlive the one
    // that began it. The screen returns to 1920 + 2560 = 4480 wide.
    EXPECT_EQ(completa(*c), (std::vector<std::string>{
                                "grab",
                                "crtc 42 0,0 modo 0 rot 1 []",
                                "schermo 4480x1440 1120x360",
                                "crtc 42 1920,0 modo 52 rot 1 [62]",
                                "ungrab",
                            }));
    EXPECT_FALSE(display.info(62)->duplica);
    EXPECT_EQ(display.info(62)->limiti, (Rettangolo{1920, 0, 2560, 1440}));

    // No mode of the source's size: refused, nothing set.
    c = display.configura();
    ASSERT_TRUE(c->duplica(61, 62));
    // Staging the mirror succeeds; the missing mode is found only on completion, before even the
    // grab.
    EXPECT_TRUE(completa(*c, false).empty());
}

TEST_F(DisplayXRandRTest, CancellingOrDroppingChangesNothing) {
    {
        auto c = display.configura();
        ASSERT_TRUE(c->origine(62, 0, 1080));
    }
    EXPECT_TRUE(finto->richieste.empty());
    auto c = display.configura();
    ASSERT_TRUE(c->origine(62, 0, 1080));
    c->annulla();
    // Completing after a cancel still succeeds, but must not touch a CRTC.
    for (const std::string& r : completa(*c)) EXPECT_EQ(r.find("crtc"), std::string::npos) << r;
    EXPECT_EQ(display.info(62)->limiti, (Rettangolo{1920, 0, 2560, 1440}));
}

TEST_F(DisplayXRandRTest, ARefusedChangePutsTheOldConfigurationBackAndStaysOpen) {
    // Makes the fake refuse CRTC 42 once, so the second completion below can go through.
    finto->rifiuti[42] = 1;
    auto c = display.configura();
    ASSERT_TRUE(c->origine(62, 0, 1080));
    const std::vector<std::string> richieste = completa(*c, false);
    EXPECT_EQ(richieste.back(), "ungrab");
    EXPECT_EQ(finto->crtcs[41].x, 0);
    EXPECT_EQ(finto->crtcs[41].modo, 51u);
    EXPECT_EQ(finto->schermo.larghezza, 4480);
    EXPECT_EQ(finto->schermo.altezza, 1440);
    EXPECT_EQ(finto->crtcs[42].x, 1920);
    finto->richieste.clear();
    // The origin is not staged again: the failed transaction keeps its pending change for a retry.
    EXPECT_TRUE(c->completa(DurataConfigurazione::sessione));
    EXPECT_EQ(display.info(62)->limiti, (Rettangolo{0, 1080, 2560, 1440}));
}

TEST_F(DisplayXRandRTest, BadAnswersAndRequestsNeverCrash) {
    EXPECT_FALSE(display.configura()->origine(99, 0, 0));
    EXPECT_FALSE(display.configura()->duplica(62, 99));

    // An output that goes between the calls.
    auto c = display.configura();
    ASSERT_TRUE(c->origine(62, 0, 1080));
    finto->uscite.erase(62);
    // Unlike the unknown ids above, 62 was valid when staged, so the failure surfaces at
    // completion, with no request sent.
    EXPECT_TRUE(completa(*c, false).empty());
    EXPECT_EQ(display.online(), (std::vector<IdDisplay>{61}));

    // A CRTC that goes: its output is online, not drawn.
    finto->aggiungi(63, "DP-3", 0, 0, 800, 600);
    finto->crtcs.erase(43);
    EXPECT_FALSE(display.info(63)->attivo);

    // Short or garbled EDIDs are no identity.
    for (std::vector<std::uint8_t> edid : {std::vector<std::uint8_t>{0x00, 0xFF, 0xFF},
                                           std::vector<std::uint8_t>(128, 0xFF),
                                           std::vector<std::uint8_t>{}}) {
        finto->edids[61] = edid;
        EXPECT_EQ(display.info(61)->produttore, 0u);
    }

    // Absurd geometry: a far-off origin or a screen beyond the server's range is refused.
    c = display.configura();
    ASSERT_TRUE(c->origine(61, 2'000'000'000, -2'000'000'000));
    EXPECT_TRUE(completa(*c, false).empty());
    finto->schermo.massimaLarghezza = 2000;
    c = display.configura();
    // The right edge would be 1000 + 1920 = 2920, past the maximum of 2000 just set.
    ASSERT_TRUE(c->origine(61, 1000, 0));
    EXPECT_TRUE(completa(*c, false).empty());
    finto->crtcs[41].larghezza = 0;
    finto->crtcs[41].x = -5;
    EXPECT_TRUE(display.info(61));

    // No resources at all: nothing is there.
    finto->senzaRisorse = true;
    EXPECT_TRUE(display.online().empty());
    EXPECT_FALSE(display.principale());
    // A transaction object is still handed out without resources; it is the staging call that
    // refuses.
    c = display.configura();
    EXPECT_FALSE(c->origine(61, 0, 0));
}

}  // namespace
}  // namespace velarco
