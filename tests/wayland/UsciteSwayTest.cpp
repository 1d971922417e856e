/*
 * Checks, without a running sway, how a JSON list of outputs is parsed and then joined to DRM
 * connectors. UscitaSway::analizza() turns the reply into outputs, connettore() looks for the
 * connector whose port and EDID agree with one of them, and infosSway() combines both into the
 * display records the rest of the program uses. The connectors are built here from test EDIDs, so
 * each disagreement can be tried on its own.
 */
#include "platform/wayland/UsciteSway.h"

#include <gtest/gtest.h>

#include "EdidDiProva.h"
#include "platform/linux/DisplayDrm.h"

namespace velarco {
namespace {

// Builds a connected connector with the kernel's style of name: "DP" and 1 give "card0-DP-1",
// while sway says just "DP-1". The parsed data is made from the bytes once, so a test that edits
// the bytes must parse them again.
ConnettoreDrm connettore(const std::string& tipo, int numero, const EdidDiProva& edid) {
    ConnettoreDrm c;
    c.nome = "card0-" + tipo + "-" + std::to_string(numero);
    c.tipo = tipo;
    c.numero = numero;
    c.collegato = true;
    c.edid = edid.byte();
    c.datiEdid = Edid::analizza(c.edid);
    return c;
}

// Two outputs as sway 1.7 lists them on a machine with an ASUS and a Dell monitor (fields
// sway adds around these are left out; they are ignored).
constexpr const char* duePorte = R"([
  {"id": 3, "type": "output", "name": "DP-1", "make": "ASUSTek COMPUTER INC",
   "model": "ASUS PA27JCV", "serial": "M1LMQS000123", "active": true, "dpms": true,
   "primary": false, "transform": "normal",
   "rect": {"x": 0, "y": 0, "width": 2560, "height": 1440}},
  {"id": 4, "type": "output", "name": "HDMI-A-1", "make": "DEL", "model": "0x4123",
   "serial": "0x0000BEEF", "active": true, "dpms": false, "transform": "flipped-270",
   "rect": {"x": 2560, "y": 0, "width": 1080, "height": 1920}},
  {"id": 5, "type": "output", "name": "DP-2", "make": "Unknown", "model": "Unknown",
   "serial": "", "active": false, "dpms": false, "transform": "normal",
   "rect": {"x": 0, "y": 0, "width": 0, "height": 0}}
])";

TEST(UsciteSway, ReadsNamesStatesAndTransformsOfARecordedReply) {
    const auto uscite = UscitaSway::analizza(duePorte);
    ASSERT_TRUE(uscite);
    ASSERT_EQ(uscite->size(), 3u);
    EXPECT_EQ((*uscite)[0].nome, "DP-1");
    EXPECT_EQ((*uscite)[0].modello, "ASUS PA27JCV");
    EXPECT_EQ((*uscite)[1].rotazione, 270);  // the flip is no rotation
    // Sleep comes from "dpms": false, apart from "active", which is still true for this output.
    EXPECT_TRUE((*uscite)[1].dorme);
    EXPECT_EQ((*uscite)[1].rettangolo.larghezza, 1080);
    EXPECT_FALSE((*uscite)[2].attiva);
}

TEST(UsciteSway, RepliesThatAreNoListOfOutputsGiveNoneOrSkipTheBadEntries) {
    for (const char* cattiva : {"", "{", R"({"name": "DP-1"})", "null", "42"})
        EXPECT_FALSE(UscitaSway::analizza(cattiva)) << cattiva;
    // The first four entries have no text as a name and are dropped. The fifth has one and stays,
    // with its wrongly typed fields read as if absent: "yes" is not true, and the number 90 is not
    // a transform.
    const auto strane = UscitaSway::analizza(
        R"([1, "x", {}, {"name": 7}, {"name": "DP-3", "rect": [1], "active": "yes",
             "transform": 90, "make": null}])");
    ASSERT_TRUE(strane);
    ASSERT_EQ(strane->size(), 1u);
    EXPECT_EQ((*strane)[0].nome, "DP-3");
    EXPECT_FALSE((*strane)[0].attiva);
    EXPECT_EQ((*strane)[0].rotazione, 0);
}

TEST(UsciteSway, AnOutputIsTheConnectorOfItsPortOnlyWhenTheEdidAgrees) {
    const EdidDiProva asus{};  // AUS 0x27A1, "ASUS PA27JCV", serial text "M1LMQS000123"
    // This EDID carries no model name, so the product code in hexadecimal, "0x4123", is what the
    // output's model must equal. Its serial text is still the default one, which the HDMI cases
    // rely on.
    const EdidDiProva senzaNome{"DEL", 0x4123, 0xBEEF, std::nullopt};
    struct Caso {
        const char* descrizione;
        UscitaSway uscita;
        bool abbinata;
    };
    // Each output lists name, make, model and serial in that order. The refused cases change one
    // field of a matching output, so each shows that this field alone is enough to prevent the
    // match.
    const Caso casi[] = {
        {"name, model and serial texts",
         {"DP-1", "ASUSTek COMPUTER INC", "ASUS PA27JCV", "M1LMQS000123"},
         true},
        {"the vendor's three letters", {"DP-1", "AUS", "ASUS PA27JCV", "M1LMQS000123"}, true},
        {"another vendor's letters", {"DP-1", "ACI", "ASUS PA27JCV", "M1LMQS000123"}, false},
        {"another unit of the model", {"DP-1", "AUS", "ASUS PA27JCV", "M1LMQS000999"}, false},
        {"another model", {"DP-1", "AUS", "ASUS VG27A", "M1LMQS000123"}, false},
        {"another port", {"DP-2", "AUS", "ASUS PA27JCV", "M1LMQS000123"}, false},
        {"the port's name with its card",
         {"card0-DP-1", "AUS", "ASUS PA27JCV", "M1LMQS000123"},
         false},
        {"codes where the EDID names nothing", {"HDMI-A-1", "DEL", "0x4123", "M1LMQS000123"}, true},
        {"the serial in another case", {"HDMI-A-1", "DEL", "0x4123", "m1lmqs000123"}, false},
    };
    const std::vector<ConnettoreDrm> connettori{connettore("DP", 1, asus),
                                                connettore("HDMI-A", 1, senzaNome)};
    for (const Caso& caso : casi) {
        EXPECT_EQ(caso.uscita.connettore(connettori) != nullptr, caso.abbinata) << caso.descrizione;
    }
    // Without a serial text the EDID's number is what sway shows.
    std::vector<ConnettoreDrm> numerati{connettore("HDMI-A", 1, senzaNome)};
    // The 18-byte descriptors of an EDID start at byte 54, so 90 is the third one (54 + 2 × 18),
    // and its byte 3 holds the tag that tells its kind.
    numerati[0].edid[90 + 3] = 0x10;  // the serial descriptor becomes a dummy one
    numerati[0].datiEdid = Edid::analizza(numerati[0].edid);
    // The number 0xBEEF must appear as eight padded hexadecimal digits. The old serial text, which
    // matched before the edit, must now fail.
    EXPECT_EQ(UscitaSway({"HDMI-A-1", "DEL", "0x4123", "0x0000BEEF"}).connettore(numerati),
              &numerati[0]);
    EXPECT_EQ(UscitaSway({"HDMI-A-1", "DEL", "0x4123", "M1LMQS000123"}).connettore(numerati),
              nullptr);
}

TEST(UsciteSway, MatchedOutputsCarryTheirConnectorsIdentityAndUnmatchedOnesNone) {
    const auto uscite = UscitaSway::analizza(duePorte);
    ASSERT_TRUE(uscite);
    const std::vector<ConnettoreDrm> connettori{connettore("DP", 1, EdidDiProva{})};
    const std::vector<InfoDisplay> infos = infosSway(*uscite, connettori);
    ASSERT_EQ(infos.size(), 3u);
    // The identity is built from the connector's full name, card included, and not from sway's
    // shorter one, so it is the same one DisplayDrm gives for that port.
    EXPECT_EQ(infos[0].id, DisplayDrm::idDi("card0-DP-1"));
    EXPECT_EQ(infos[0].uuid, DisplayDrm::uuidDi("card0-DP-1", connettori[0].edid));
    // The EDID packs the vendor's letters in five bits each, with A as 1: AUS is 1 × 1024 + 21 ×
    // 32 + 19 = 1715.
    EXPECT_EQ(infos[0].produttore, 1715u);
    EXPECT_TRUE(infos[0].principale);
    EXPECT_TRUE(infos[0].attivo);
    EXPECT_EQ(infos[1].produttore, 0u);  // no connector: no ASUS identity
    EXPECT_EQ(infos[1].connettore, "HDMI-A-1");
    EXPECT_EQ(infos[1].rotazione, 270);
    EXPECT_FALSE(infos[1].attivo);  // asleep
    EXPECT_FALSE(infos[2].attivo);
    // Outputs without a connector still need ids of their own, or the two could not be told apart.
    EXPECT_NE(infos[1].id, infos[2].id);
}

TEST(UsciteSway, BoundsStartAtTheTopLeftOutputEvenWhenTheLayoutDoesNot) {
    const auto uscite = UscitaSway::analizza(R"([
      {"name": "HEADLESS-1", "active": true, "rect": {"x": -1280, "y": 200, "width": 1280, "height": 720}},
      {"name": "HEADLESS-2", "active": true, "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}
    ])");
    ASSERT_TRUE(uscite);
    const std::vector<InfoDisplay> infos = infosSway(*uscite, {});
    ASSERT_EQ(infos.size(), 2u);
    // HEADLESS-2 sits at 0,0 and so is the main display, although it comes second in the list.
    // With the origin taken, nothing is shifted and the other output keeps its negative x.
    EXPECT_TRUE(infos[1].principale);
    EXPECT_EQ(infos[0].limiti.x, -1280);
    EXPECT_EQ(infos[0].limiti.y, 200);
    const auto senzaOrigine = UscitaSway::analizza(R"([
      {"name": "A", "active": false},
      {"name": "B", "active": true, "rect": {"x": 100, "y": 50, "width": 800, "height": 600}}
    ])");
    const std::vector<InfoDisplay> spostate = infosSway(*senzaOrigine, {});
    // B is the only active output, so it becomes the main one and its corner the origin: 100,50 is
    // taken off its position, leaving 0,0.
    EXPECT_TRUE(spostate[1].principale);
    EXPECT_EQ(spostate[1].limiti.x, 0);
    EXPECT_EQ(spostate[1].limiti.y, 0);
}

}  // namespace
}  // namespace velarco
