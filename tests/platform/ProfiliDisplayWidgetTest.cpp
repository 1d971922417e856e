// The simulated DisplayWidget Center's colour profiles: installed, each one a display profile
// LittleCMS opens, with the gamut and white its file name promises.
#include "platform/sim/ProfiliDisplayWidget.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <filesystem>
#include <map>

#include "ComputerDiProva.h"
#include "base/File.h"

namespace velarco {
namespace {

struct Cromaticita {
    double x, y;
};

// Red, green, blue and white of the display as chromaticities: the colorant tags and the
// white, which a profile holds adapted to D50, taken back through the adaptation matrix.
std::vector<Cromaticita> primari(cmsHPROFILE profilo) {
    const auto* chad =
        static_cast<const cmsCIEXYZ*>(cmsReadTag(profilo, cmsSigChromaticAdaptationTag));
    if (!chad) return {};
    const double m[3][3] = {{chad[0].X, chad[0].Y, chad[0].Z},
                            {chad[1].X, chad[1].Y, chad[1].Z},
                            {chad[2].X, chad[2].Y, chad[2].Z}};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    double inversa[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inversa[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    }
    std::vector<Cromaticita> uscita;
    for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag,
                                cmsSigMediaWhitePointTag}) {
        const auto* v = static_cast<const cmsCIEXYZ*>(cmsReadTag(profilo, tag));
        if (!v) return {};
        double xyz[3];
        for (int r = 0; r < 3; ++r)
            xyz[r] = inversa[r][0] * v->X + inversa[r][1] * v->Y + inversa[r][2] * v->Z;
        const double somma = xyz[0] + xyz[1] + xyz[2];
        uscita.push_back({xyz[0] / somma, xyz[1] / somma});
    }
    return uscita;
}

TEST(ProfiliDisplayWidget, EveryModeHasADisplayProfileOfItsGamut) {
    constexpr Cromaticita d65{0.3127, 0.3290};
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
        const std::vector<Cromaticita> letti = primari(profilo);
        cmsCloseProfile(profilo);
        ASSERT_EQ(letti.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(letti[i].x, attesi.at(nome)[i].x, 0.002) << "primary " << i;
            EXPECT_NEAR(letti[i].y, attesi.at(nome)[i].y, 0.002) << "primary " << i;
        }
    }
    EXPECT_EQ(trovati, attesi.size());
}

}  // namespace
}  // namespace velarco
