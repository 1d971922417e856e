/*
 * Checks how a raw monitor value becomes a ProArt mode and which controls that mode leaves
 * adjustable. da() takes the mode code from the second byte of the value and looks up its name and
 * control set; regolabile() then combines that set with the connection, the known value and the
 * controls that no mode locks. The two helpers build actual and expected sets so that whole modes
 * can be compared at once.
 */
#include "monitor/ModoProArt.h"

#include <gtest/gtest.h>

#include "../Stampe.h"

namespace velarco {
namespace {

// Asks regolabile() about each control with both flags true, so the mode alone decides what ends
// up in the set.
std::set<Ctrl> regolabiliIn(const std::optional<ModoProArt>& modo) {
    std::set<Ctrl> regolabili;
    for (Ctrl c : Ctrl::allCases) {
        if (ModoProArt::regolabile(c, true, true, modo)) regolabili.insert(c);
    }
    return regolabili;
}

// A mode's own set leaves out the controls in Ctrl::sempre, which stay adjustable in any mode, so
// expected sets need them added before they are compared with regolabiliIn().
std::set<Ctrl> conSempre(std::set<Ctrl> insieme) {
    insieme.insert(Ctrl::sempre.begin(), Ctrl::sempre.end());
    return insieme;
}

TEST(ModoProArt, ScelteInOrder) {
    std::vector<std::pair<int, std::string>> attesi{
        {1, "Native"}, {5, "sRGB"},     {8, "Adobe RGB"},    {9, "BT.2020"},     {10, "DCI-P3"},
        {11, "DICOM"}, {14, "Rec.709"}, {22, "User Mode 1"}, {23, "User Mode 2"}};
    ASSERT_EQ(ModoProArt::scelte().size(), attesi.size());
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        EXPECT_EQ(ModoProArt::scelte()[i].code, attesi[i].first);
        EXPECT_EQ(ModoProArt::scelte()[i].nome, attesi[i].second);
        EXPECT_FALSE(ModoProArt::scelte()[i].isHDR());
    }
    EXPECT_EQ(ModoProArt::completi().size(), 13u);
    // The value sent to the monitor has the code in the high byte and 0xFF in the low one: code 9
    // gives 9 * 256 + 255 = 0x09FF.
    EXPECT_EQ(ModoProArt::scelte()[3].valoreVCP(), 0x09FF);
}

TEST(ModoProArt, DaReadsTheHighByteOnly) {
    struct Caso {
        std::optional<int> valore;
        std::optional<std::string> nome;
        bool hdr;
    };
    // The low byte is ignored, so 0x01FF and 0x0100 are both code 1. Bits above the second byte
    // are ignored too: 0x10005FF still gives code 5. An unlisted code such as 2, or no value at
    // all, gives no mode.
    const std::vector<Caso> casi{
        {0x01FF, "Native", false},           {0x0100, "Native", false},
        {0x0FFF, "HDR PQ DCI", true},        {0x14FF, "HDR", true},
        {0x1EFF, "User Mode 3", false},      {0x1FFF, "Display P3", false},
        {0x20FF, "M Model P3", false},       {0x02FF, std::nullopt, false},
        {std::nullopt, std::nullopt, false}, {0x10005FF, "sRGB", false},
    };
    for (const Caso& caso : casi) {
        const auto modo = ModoProArt::da(caso.valore);
        // Must stop the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(modo.has_value(), caso.nome.has_value()) << caso.valore.value_or(-1);
        if (!modo) continue;
        EXPECT_EQ(modo->nome, *caso.nome);
        EXPECT_EQ(modo->isHDR(), caso.hdr) << modo->nome;
    }
}

TEST(ModoProArt, WhatEachModeLetsTheUserAdjust) {
    const auto srgb = ModoProArt::da(0x05FF);
    EXPECT_EQ(regolabiliIn(srgb), conSempre({Ctrl::contrasto, Ctrl::nitidezza}));

    std::set<Ctrl> dicom = ModoProArt::completi();
    dicom.erase(Ctrl::gamma);
    EXPECT_EQ(regolabiliIn(ModoProArt::da(0x0BFF)), conSempre(dicom));

    // The blue light control belongs to the Native mode alone among the offered choices.
    for (const ModoProArt& modo : ModoProArt::scelte()) {
        EXPECT_EQ(modo.ctrl.contains(Ctrl::lucBlu), modo.nome == "Native") << modo.nome;
    }
    for (const auto& [code, modo] : ModoProArt::hdr()) {
        EXPECT_FALSE(modo.ctrl.contains(Ctrl::lucBlu)) << modo.nome;
        EXPECT_TRUE(modo.ctrl.contains(Ctrl::gainG)) << modo.nome;
    }
    EXPECT_EQ(
        ModoProArt::hdr().at(17).ctrl,
        (std::set<Ctrl>{Ctrl::luminosita, Ctrl::nitidezza, Ctrl::gainR, Ctrl::gainG, Ctrl::gainB}));
}

// Every mode the monitor may report, with the controls the user may adjust in it.
TEST(ModoProArt, EveryModeWithItsAdjustableControls) {
    using C = Ctrl;
    const std::set<Ctrl> completi = ModoProArt::completi();
    const std::set<Ctrl> rgb{C::gainR, C::gainG, C::gainB};
    // Gives the full control set without the ones named, leaving completi itself untouched for the
    // other rows.
    const auto meno = [&](std::set<Ctrl> tolti) {
        std::set<Ctrl> resto;
        for (Ctrl c : completi) {
            if (!tolti.contains(c)) resto.insert(c);
        }
        return resto;
    };
    const auto conRgb = [&](std::set<Ctrl> insieme) {
        insieme.insert(rgb.begin(), rgb.end());
        return insieme;
    };
    // completi has no lucBlu, so Native is the full set plus one.
    std::set<Ctrl> nativo = completi;
    nativo.insert(C::lucBlu);
    struct Caso {
        int code;
        const char* nome;
        std::set<Ctrl> ctrl;
    };
    const std::vector<Caso> casi{
        {1, "Native", nativo},
        {5, "sRGB", {C::contrasto, C::nitidezza}},
        {8, "Adobe RGB", meno({C::temperatura})},
        {9, "BT.2020", completi},
        {10, "DCI-P3", completi},
        {11, "DICOM", meno({C::gamma})},
        {14, "Rec.709", completi},
        {22, "User Mode 1", meno({C::gamma, C::temperatura})},
        {23, "User Mode 2", meno({C::gamma, C::temperatura})},
        {15, "HDR PQ DCI", conRgb({C::nitidezza})},
        {16, "HDR PQ BT.2020", conRgb({C::nitidezza})},
        {17, "HDR HLG BT.2100", conRgb({C::luminosita, C::nitidezza})},
        {18, "HDR HLG DCI", conRgb({C::luminosita, C::nitidezza})},
        {19, "HDR Dolby Vision", conRgb({C::nitidezza})},
        {20, "HDR", conRgb({C::luminosita, C::nitidezza})},
        {30, "User Mode 3", meno({C::gamma, C::temperatura})},
        {31, "Display P3", completi},
        {32, "M Model P3", completi},
    };
    // Ties the table to the code: a mode added to scelte() or hdr() without a row here fails. With
    // nine choices, hdr() must hold nine entries, more than the six codes from 15 to 20 that count
    // as HDR.
    EXPECT_EQ(ModoProArt::scelte().size() + ModoProArt::hdr().size(), casi.size());
    for (const Caso& caso : casi) {
        // Rebuilds the value as the monitor reports it: code 5 becomes 0x05FF.
        const auto modo = ModoProArt::da(caso.code * 256 + 0xFF);
        ASSERT_TRUE(modo) << caso.nome;
        EXPECT_EQ(modo->code, caso.code) << caso.nome;
        EXPECT_EQ(modo->nome, caso.nome);
        EXPECT_EQ(modo->ctrl, caso.ctrl) << caso.nome;
        EXPECT_EQ(modo->isHDR(), caso.code >= 15 && caso.code <= 20) << caso.nome;
        EXPECT_EQ(regolabiliIn(modo), conSempre(caso.ctrl)) << caso.nome;
    }
}

TEST(ModoProArt, EnablementNeedsConnectionAndAKnownValue) {
    const auto srgb = ModoProArt::da(0x05FF);
    // Volume is adjustable whatever the mode, so these refusals can come only from the two flags.
    EXPECT_FALSE(ModoProArt::regolabile(Ctrl::volume, false, true, srgb));
    EXPECT_FALSE(ModoProArt::regolabile(Ctrl::volume, true, false, srgb));
    EXPECT_TRUE(ModoProArt::regolabile(Ctrl::volume, true, true, srgb));
    EXPECT_FALSE(ModoProArt::regolabile(Ctrl::luminosita, true, true, srgb));
    // With the mode unknown nothing is locked.
    EXPECT_EQ(regolabiliIn(std::nullopt).size(), Ctrl::allCases.size());
}

}  // namespace
}  // namespace velarco
