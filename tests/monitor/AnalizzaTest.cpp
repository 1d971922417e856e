#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "monitor/MonitorASUS.h"

namespace velarco {
namespace {

TEST(Analizza, ReadsCodesAndTheirValueLists) {
    const auto mappa = MonitorASUS::analizza(
        "(prot(monitor)type(LCD)model(PA27JCV)cmds(01 02 03 07 0C E3 F3)"
        "vcp(02 04 10 12 14(05 06 08) 60(0F 11 1A) E3(01 05 08 0E) E6(0100) F4(0A0B0C) "
        "AA(01 02 03 04))mccs_ver(2.2))");
    ASSERT_TRUE(mappa);
    const MappaVCP attesa{
        {0x02, {}},
        {0x04, {}},
        {0x10, {}},
        {0x12, {}},
        {0x14, {5, 6, 8}},
        {0x60, {0x0F, 0x11, 0x1A}},
        {0xE3, {1, 5, 8, 14}},
        {0xE6, {0x0100}},            // a four-digit run is one value
        {0xF4, {0x0A, 0x0B, 0x0C}},  // a six-digit run is three
        {0xAA, {1, 2, 3, 4}},
    };
    EXPECT_EQ(*mappa, attesa);
}

TEST(Analizza, FollowsTheParsingRulesOnOddText) {
    struct Caso {
        const char* testo;
        std::optional<MappaVCP> attesa;
    };
    const std::vector<Caso> casi{
        {"", std::nullopt},
        {"prot(monitor) VCP(10 12)", std::nullopt},  // the marker is case-sensitive
        {"vcp(", MappaVCP{}},
        {"vcp()", MappaVCP{}},
        {"vcp(10 12", MappaVCP{{0x10, {}}, {0x12, {}}}},  // truncated
        {"vcp(14(05 06", MappaVCP{{0x14, {5, 6}}}},       // truncated list
        {"vcp(10)vcp(12)", MappaVCP{{0x10, {}}}},         // first group only
        {"vcp(a b)", MappaVCP{{0x0A, {}}, {0x0B, {}}}},   // one-digit codes
        {"vcp(14(5 123 12345 0102))", MappaVCP{{0x14, {0x12, 0x12, 0x34, 0x0102}}}},
        {"vcp(14(05,06;x08))", MappaVCP{{0x14, {5, 6, 8}}}},  // stray characters
        {"vcp(10 10(01))", MappaVCP{{0x10, {1}}}},            // a repeat replaces
        {"vcp(  10   (01 )  )", MappaVCP{{0x10, {1}}}},
        {"vcp(10,12)", MappaVCP{{0x10, {}}, {0x12, {}}}},
        // Three digits are no code: the run is skipped, and the ")" after it ends the group.
        {"vcp(123 45)", MappaVCP{{0x45, {}}}},
        {"vcp(123)4)", MappaVCP{}},
        {"vcp(14(05 (06) 08)", MappaVCP{{0x14, {5, 8}}}},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(MonitorASUS::analizza(caso.testo), caso.attesa) << caso.testo;
    }
}

// What real firmwares write: codes packed without spaces, lists nested inside a code's values.
TEST(Analizza, ReadsStringsAsMonitorsReallyWriteThem) {
    std::string quaranta;
    MappaVCP venti;
    for (int code = 0x20; code < 0x34; ++code) {
        char cifre[3];
        std::snprintf(cifre, sizeof cifre, "%02X", code);
        quaranta += cifre;
        venti[static_cast<std::uint8_t>(code)] = {};
    }
    venti[0x33] = {1};
    struct Caso {
        std::string testo;
        MappaVCP attesa;
    };
    const std::vector<Caso> casi{
        {"vcp(02030405 10 12 14(05 08)1618)",
         {{0x02, {}}, {0x03, {}}, {0x04, {}}, {0x05, {}}, {0x10, {}}, {0x12, {}},
          {0x14, {5, 8}}, {0x16, {}}, {0x18, {}}}},
        {"vcp(10 9EB0 DF)", {{0x10, {}}, {0x9E, {}}, {0xB0, {}}, {0xDF, {}}}},
        {"vcp(8AAA(01 02))", {{0x8A, {}}, {0xAA, {1, 2}}}},      // fused, the second with values
        {"vcp(8AAA (01 02))", {{0x8A, {}}, {0xAA, {1, 2}}}},     // a space before "("
        {"vcp(101214(05))", {{0x10, {}}, {0x12, {}}, {0x14, {5}}}},  // six digits
        {"vcp(" + quaranta + "(01))", venti},                         // forty digits
        {"vcp(DC (00 (00 10 13) 01 02 03) E0(02 (00 01)))", {{0xDC, {0, 1, 2, 3}}, {0xE0, {2}}}},
        {"vcp(DC(00 (01 (02 03) 04) 05) 10)", {{0xDC, {0, 5}}, {0x10, {}}}},  // two deep
        {"vcp(12345(01 02) 10)", {{0x10, {}}}},  // an odd run takes its list with it
        {"vcp((01 02) 10)", {{0x10, {}}}},       // a list without a code
        {"vcp(10(01 02", {{0x10, {1, 2}}}},      // unbalanced: the text ends the list
        {"vcp(14(05 (06 07)", {{0x14, {5}}}},
        {"vcp(10)) 12)", {{0x10, {}}}},
        {"vcp()", {}},
        {"vcp( )", {}},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(MonitorASUS::analizza(caso.testo), caso.attesa) << caso.testo;
    }
}

// A TUF gaming monitor's string as its firmware sends it: 46 codes, mostly packed.
TEST(Analizza, ATufStringGivesEveryOneOfItsCodes) {
    const auto mappa = MonitorASUS::analizza(
        "(prot(monitor)type(LCD)model(VG27AQ)cmds(01 02 03 07 0C E3 F3)"
        "vcp(020405080B0C10121416(01 05 06 08 0B)18 1A 52 60(11 12 0F) 62 6C6E70 86(02 05)"
        "87 8A8D(01 02) 9EB0 C0C6C8C9CA(01 02) CC(01 02 03 04 05 06 07 08 09 0A 0C 0D 11 12 14 "
        "1A 1E 1F 23 24) D6(01 04 05) DC(00 (00 10 13) 01 02 03) DF E0(02 (00 01)) E1 E2 E4 E5 "
        "E7 E8 E9(00 02 03) EA EB EC F0 F1)mswhql(1)asset_eep(40)mccs_ver(2.2))");
    ASSERT_TRUE(mappa);
    EXPECT_EQ(mappa->size(), 46u);
    EXPECT_EQ(mappa->at(0x16), (std::vector<int>{1, 5, 6, 8, 0x0B}));
    EXPECT_EQ(mappa->at(0x8D), (std::vector<int>{1, 2}));
    EXPECT_EQ(mappa->at(0xCA), (std::vector<int>{1, 2}));
    EXPECT_EQ(mappa->at(0xDC), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mappa->at(0xE0), (std::vector<int>{2}));
    EXPECT_TRUE(mappa->contains(0xF1));
}

TEST(Analizza, LargeOrBinaryTextNeverBreaksIt) {
    std::string enorme = "vcp(";
    for (int i = 0; i < 200'000; ++i) enorme += "10(0102 03) ";
    enorme += ")";
    const auto mappa = MonitorASUS::analizza(enorme);
    ASSERT_TRUE(mappa);
    EXPECT_EQ(*mappa, (MappaVCP{{0x10, {0x0102, 0x03}}}));

    std::string lunga = "vcp(14(" + std::string(100'001, 'F') + "))";
    const auto valori = MonitorASUS::analizza(lunga);
    ASSERT_TRUE(valori);
    EXPECT_EQ(valori->at(0x14).size(), 50'000u);

    std::string binario = "vcp(";
    for (int i = 0; i < 256; ++i) binario += static_cast<char>(i);
    EXPECT_TRUE(MonitorASUS::analizza(binario));
}

// Whether `numero` is written in `testo` (uppercase) as the parser reads numbers: two hex
// digits, four for a value above a byte, or a single digit on its own.
bool scritto(const std::string& testo, int numero) {
    char cifre[5];
    std::snprintf(cifre, sizeof cifre, numero > 0xFF ? "%04X" : "%02X", numero);
    if (testo.find(cifre) != std::string::npos) return true;
    std::snprintf(cifre, sizeof cifre, "%X", numero);
    return numero < 0x10 && testo.find(cifre) != std::string::npos;
}

// Random capability-like text: a million inputs, each checked for what must hold whatever the
// input: every code and value read is one written after the marker, in the digits it was
// read from, and no crash or overread under the sanitizers.
TEST(Analizza, MillionRandomInputs) {
    std::mt19937 generatore(20260101);
    const std::string alfabeto = "vcp( )0123456789abcdefABCDEFxyz,\t\n\xff";
    std::uniform_int_distribution<std::size_t> lunghezza(0, 40);
    std::uniform_int_distribution<std::size_t> lettera(0, alfabeto.size() - 1);
    std::uniform_int_distribution<int> qualsiasi(0, 255);
    std::string testo;
    std::size_t riconosciuti = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        testo.assign(i % 3 == 0 ? "vcp(" : "");
        const std::size_t n = lunghezza(generatore);
        for (std::size_t k = 0; k < n; ++k) {
            testo += i % 7 == 0 ? static_cast<char>(qualsiasi(generatore))
                                : alfabeto[lettera(generatore)];
        }
        const auto mappa = MonitorASUS::analizza(testo);
        ASSERT_EQ(mappa.has_value(), testo.find("vcp(") != std::string::npos) << testo;
        if (!mappa) continue;
        ++riconosciuti;
        std::string maiuscolo = testo.substr(testo.find("vcp(") + 4);
        for (char& c : maiuscolo)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const auto& [code, valori] : *mappa) {
            ASSERT_TRUE(scritto(maiuscolo, code)) << testo << " -> " << int{code};
            for (int valore : valori)
                ASSERT_TRUE(scritto(maiuscolo, valore)) << testo << " -> " << valore;
        }
    }
    EXPECT_GT(riconosciuti, 300'000u);
}

}  // namespace
}  // namespace velarco
