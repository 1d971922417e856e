#include "monitor/Ctrl.h"

#include <gtest/gtest.h>

#include <set>

namespace velarco {
namespace {

TEST(Ctrl, AllCasesInPollingOrderWithTheirCodes) {
    const std::array<std::uint8_t, 20> codici{0xE3, 0x10, 0x12, 0x8A, 0x90, 0x87, 0x72,
                                              0x14, 0xE6, 0x62, 0x16, 0x18, 0x1A, 0x6C,
                                              0x6E, 0x70, 0x60, 0xE1, 0xCC, 0xC0};
    for (std::size_t i = 0; i < codici.size(); ++i) {
        EXPECT_EQ(Ctrl::allCases[i].rawValue(), codici[i]) << i;
        EXPECT_EQ(Ctrl::daRawValue(codici[i]), Ctrl::allCases[i]);
        EXPECT_EQ(Ctrl::daNome(Ctrl::allCases[i].nome()), Ctrl::allCases[i]);
    }
    EXPECT_EQ(Ctrl::allCases[1].nome(), "luminosita");
}

TEST(Ctrl, OtherCodesAndNamesAreNoControl) {
    EXPECT_EQ(Ctrl::daRawValue(0xAA), std::nullopt);  // the orientation sensor
    EXPECT_EQ(Ctrl::daRawValue(0x00), std::nullopt);
    EXPECT_EQ(Ctrl::daRawValue(0x04), std::nullopt);
    EXPECT_EQ(Ctrl::daNome("Luminosita"), std::nullopt);
    EXPECT_EQ(Ctrl::daNome(""), std::nullopt);
}

TEST(Ctrl, SempreAreTheFiveNeverLocked) {
    const std::set<Ctrl> sempre(Ctrl::sempre.begin(), Ctrl::sempre.end());
    EXPECT_EQ(sempre, (std::set<Ctrl>{Ctrl::volume, Ctrl::ingresso, Ctrl::risparmio, Ctrl::lingua,
                                      Ctrl::ore}));
    for (Ctrl c : Ctrl::allCases) EXPECT_EQ(c.inSempre(), sempre.contains(c)) << c.nome();
}

}  // namespace
}  // namespace velarco
