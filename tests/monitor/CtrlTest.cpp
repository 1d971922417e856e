/*
 * Pins the table of controls to a literal list: position, code and name, plus the lookups from
 * code or name back to the control. Unknown keys must give nullopt, and the subset kept in sempre
 * must agree with inSempre.
 */
#include "monitor/Ctrl.h"

#include <gtest/gtest.h>

#include <set>

#include "../Stampe.h"

namespace velarco {
namespace {

TEST(Ctrl, AllCasesInPollingOrderWithTheirCodesAndNames) {
    const std::array<std::pair<std::uint8_t, std::string_view>, 20> attesi{{
        {0xE3, "modo"},     {0x10, "luminosita"}, {0x12, "contrasto"}, {0x8A, "saturazione"},
        {0x90, "tinta"},    {0x87, "nitidezza"},  {0x72, "gamma"},     {0x14, "temperatura"},
        {0xE6, "lucBlu"},   {0x62, "volume"},     {0x16, "gainR"},     {0x18, "gainG"},
        {0x1A, "gainB"},    {0x6C, "offR"},       {0x6E, "offG"},      {0x70, "offB"},
        {0x60, "ingresso"}, {0xE1, "risparmio"},  {0xCC, "lingua"},    {0xC0, "ore"},
    }};
    // The index is part of the check: two swapped entries fail even if both lookups still work.
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        const auto& [codice, nome] = attesi[i];
        EXPECT_EQ(Ctrl::allCases[i].rawValue(), codice) << i;
        EXPECT_EQ(Ctrl::allCases[i].nome(), nome) << i;
        EXPECT_EQ(Ctrl::daRawValue(codice), Ctrl::allCases[i]) << nome;
        EXPECT_EQ(Ctrl::daNome(nome), Ctrl::allCases[i]) << nome;
    }
}

TEST(Ctrl, OtherCodesAndNamesAreNoControl) {
    EXPECT_EQ(Ctrl::daRawValue(0xAA), std::nullopt);  // the orientation sensor
    EXPECT_EQ(Ctrl::daRawValue(0x00), std::nullopt);
    EXPECT_EQ(Ctrl::daRawValue(0x04), std::nullopt);
    // Lookup is case-sensitive: only the lowercase spelling matches.
    EXPECT_EQ(Ctrl::daNome("Luminosita"), std::nullopt);
    EXPECT_EQ(Ctrl::daNome(""), std::nullopt);
}

TEST(Ctrl, SempreAreTheFiveNeverLocked) {
    const std::set<Ctrl> attesi{Ctrl::volume, Ctrl::ingresso, Ctrl::risparmio, Ctrl::lingua,
                                Ctrl::ore};
    // Compared as sets, so the order inside sempre is free.
    EXPECT_EQ(std::set<Ctrl>(Ctrl::sempre.begin(), Ctrl::sempre.end()), attesi);
    // Also checks that the controls outside the five answer false.
    for (Ctrl c : Ctrl::allCases) EXPECT_EQ(c.inSempre(), attesi.contains(c)) << c.nome();
}

}  // namespace
}  // namespace velarco
