// The simulated DisplayWidget Center's colour profiles: installed, each one a display profile
// LittleCMS opens, with the gamut and white its file name promises.
#include "platform/sim/ProfiliDisplayWidget.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <filesystem>
#include <map>

#include "../CromaticitaIcc.h"
#include "ComputerDiProva.h"
#include "base/File.h"

namespace velarco {
namespace {

using Cromaticita = CromaticitaIcc;

// Installs the profiles, walks the folder and compares the primaries and white of each file with
// the table, looked up by file name.
TEST(ProfiliDisplayWidget, EveryModeHasADisplayProfileOfItsGamut) {
    constexpr Cromaticita d65{0.3127, 0.3290};
    // Chromaticities in the order red, green, blue, white, the order in which they are compared
    // below. The DCIP3 and DisplayP3 files share their primaries and differ in the white alone.
    const std::map<std::string, std::vector<Cromaticita>> attesi = {
        {"ASUS_Display_sRGB.icm", {{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, d65}},
        {"ASUS_Display_AdobeRGB.icm", {{0.640, 0.330}, {0.210, 0.710}, {0.150, 0.060}, d65}},
        {"ASUS_Display_Rec2020.icm", {{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, d65}},
        {"ASUS_Display_DCIP3.icm",
         {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, {0.314, 0.351}}},
        {"ASUS_Display_Rec709.icm", {{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, d65}},
        {"ASUS_Display_DisplayP3.icm", {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, d65}},
    };

    ComputerDiProva c;
    const std::filesystem::path risorse =
        c.computer->sistema(ComputerSimulato::risorseDisplayWidget);
    EXPECT_FALSE(std::filesystem::exists(risorse));  // not installed on a new computer
    ASSERT_TRUE(c.computer->installaDisplayWidgetCenter());

    std::size_t trovati = 0;
    for (const auto& entry : std::filesystem::directory_iterator(risorse)) {
        const std::string nome = entry.path().filename().string();
        SCOPED_TRACE(nome);
        // An unexpected file stops the test here, which also keeps attesi.at(nome) below from
        // throwing.
        ASSERT_TRUE(attesi.contains(nome));
        ++trovati;
        const std::optional<std::string> byte = leggiFile(entry.path());
        ASSERT_TRUE(byte);
        cmsHPROFILE profilo =
            cmsOpenProfileFromMem(byte->data(), static_cast<cmsUInt32Number>(byte->size()));
        ASSERT_TRUE(profilo);
        EXPECT_EQ(cmsGetDeviceClass(profilo), cmsSigDisplayClass);
        EXPECT_EQ(cmsGetColorSpace(profilo), cmsSigRgbData);
        EXPECT_TRUE(cmsIsTag(profilo, cmsSigProfileDescriptionTag));
        const std::vector<Cromaticita> letti = primariIcc(profilo);
        // Closed before the assertion that follows, because a failing ASSERT returns at once and
        // would leave the profile open.
        cmsCloseProfile(profilo);
        ASSERT_EQ(letti.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // The tolerance absorbs the rounding of the stored values yet still separates the two
            // whites, whose y differ by 0.022 (0.351 against 0.329).
            EXPECT_NEAR(letti[i].x, attesi.at(nome)[i].x, 0.002) << "primary " << i;
            EXPECT_NEAR(letti[i].y, attesi.at(nome)[i].y, 0.002) << "primary " << i;
        }
    }
    // File names in a folder are unique and each was found in the table, so equal counts mean that
    // none is absent.
    EXPECT_EQ(trovati, attesi.size());
}

}  // namespace
}  // namespace velarco
