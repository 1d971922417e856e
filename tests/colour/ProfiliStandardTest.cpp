// The profiles of the ASUS modes' standards as LittleCMS reads them back: gamut, white, tone
// curve, description, the same bytes for the same inputs.
#include "colour/ProfiliStandard.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../CromaticitaIcc.h"

namespace velarco::ProfiliStandard {
namespace {

using Byte = std::vector<std::uint8_t>;

// unique_ptr runs this deleter for a non-null pointer only, so a profile that failed to open is
// not handed to cmsCloseProfile.
struct ChiudiProfilo {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
using Profilo = std::unique_ptr<void, ChiudiProfilo>;

// Comes back empty when LittleCMS refuses the bytes. LittleCMS opens its own copy of the block, so
// a caller may pass a temporary, as apri(*crea(...)) does below.
Profilo apri(const Byte& b) {
    return Profilo(cmsOpenProfileFromMem(b.data(), static_cast<cmsUInt32Number>(b.size())));
}

// ICC numbers are big-endian: 00 00 01 2C reads as 300. The caller must leave four bytes from `i`
// on. The braces widen each byte before the shift, so a first byte of 0x80 or more does not land
// in the sign bit of an int.
std::uint32_t leggi32(const Byte& b, std::size_t i) {
    return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 |
           std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

// The description as the file holds it: the UTF-16 units of the "desc" tag's first record.
std::u16string descrizioneScritta(const Byte& b) {
    // The tag count sits right after the 128-byte header. The table follows at 132 with 12 bytes
    // per tag: signature, offset, size. The third entry, i = 2, therefore starts at 156.
    for (std::uint32_t i = 0; i < leggi32(b, 128); ++i) {
        const std::size_t voce = 132 + 12 * i;
        if (leggi32(b, voce) != 0x64657363) continue;  // "desc"
        const std::size_t dati = leggi32(b, voce + 4);
        EXPECT_EQ(leggi32(b, dati), 0x6D6C7563u);  // "mluc"
        // The first "mluc" record starts 16 bytes into the tag with language and country, then the
        // length at 20 and the offset at 24. The length is in bytes, the offset counts from the
        // start of the tag and not of the file.
        const std::size_t lunghezza = leggi32(b, dati + 20), inizio = dati + leggi32(b, dati + 24);
        std::u16string testo;
        // Two bytes make one unit, so a length of 8 gives 4 units. A NUL is kept like any other
        // unit, which lets a description cut short show up as a difference.
        for (std::size_t k = 0; k < lunghezza; k += 2)
            testo.push_back(static_cast<char16_t>(b[inizio + k] << 8 | b[inizio + k + 1]));
        return testo;
    }
    return {};
}

// The sRGB decoding curve, straight near black and a power above it. For 0.5 it gives (0.555 /
// 1.055)^2.4, about 0.214.
double srgb(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

TEST(ProfiliStandard, EachStandardsGamutWhiteAndToneCurve) {
    constexpr CromaticitaIcc d65{0.3127, 0.3290};
    constexpr CromaticitaIcc dci{0.314, 0.351};
    struct Caso {
        const char* file;
        std::vector<CromaticitaIcc> primari;  // red, green, blue, white
        double aMeta;                         // the tone curve at 0.5
    };
    const std::vector<Caso> casi = {
        {"ASUS_Display_sRGB.icm", {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, d65}, srgb(0.5)},
        {"ASUS_Display_AdobeRGB.icm",
         {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, d65},
         std::pow(0.5, 2.19921875)},
        {"ASUS_Display_Rec2020.icm",
         {{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, d65},
         std::pow(0.5, 2.4)},
        {"ASUS_Display_DCIP3.icm",
         {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, dci},
         std::pow(0.5, 2.6)},
        {"ASUS_Display_Rec709.icm",
         {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, d65},
         std::pow(0.5, 2.4)},
        {"ASUS_Display_DisplayP3.icm",
         {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, d65},
         srgb(0.5)},
    };
    // Ties the table above to the code's own list: a standard added to tutti() without a row here
    // stops the test.
    ASSERT_EQ(tutti().size(), casi.size());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        const Standard* standard = perFile(caso.file);
        ASSERT_TRUE(standard);
        const std::optional<Byte> byte = crea(*standard, descrizione("PA27JCV", *standard));
        ASSERT_TRUE(byte);
        const Profilo profilo = apri(*byte);
        ASSERT_TRUE(profilo);
        EXPECT_EQ(cmsGetDeviceClass(profilo.get()), cmsSigDisplayClass);
        EXPECT_EQ(cmsGetColorSpace(profilo.get()), cmsSigRgbData);
        EXPECT_EQ(cmsGetPCS(profilo.get()), cmsSigXYZData);
        // The white expected is the standard's own, D65 or DCI, not the D50 of the ICC connection
        // space, so the adaptation must be undone before the comparison.
        const std::vector<CromaticitaIcc> letti = primariIcc(profilo.get());
        // The loop below indexes four entries, hence an ASSERT that stops here.
        ASSERT_EQ(letti.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // The tolerance still tells the whites apart: their y values, 0.329 and 0.351, lie
            // 0.022 from each other.
            EXPECT_NEAR(letti[i].x, caso.primari[i].x, 0.002) << "primary " << i;
            EXPECT_NEAR(letti[i].y, caso.primari[i].y, 0.002) << "primary " << i;
        }
        for (cmsTagSignature trc : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
            // The curve belongs to the profile: it is not freed here and is valid only while
            // `profilo` is open.
            const auto* curva = static_cast<const cmsToneCurve*>(cmsReadTag(profilo.get(), trc));
            ASSERT_TRUE(curva);
            // A relative margin of 0.5%. Around sRGB's 0.214 it is about 0.001, narrow enough to
            // reject a plain 2.2 gamma, which gives 0.218.
            EXPECT_NEAR(cmsEvalToneCurveFloat(curva, 0.5f), caso.aMeta, 0.005 * caso.aMeta);
        }
        EXPECT_TRUE(eDelloStandard(*byte, *standard));
    }
    EXPECT_FALSE(perFile("ASUS_Display_Native.icm"));
}

TEST(ProfiliStandard, DescriptionNamesTheModelAndTheSpace) {
    const struct {
        const char* file;
        std::u16string descrizione;
    } casi[] = {
        {"ASUS_Display_sRGB.icm", u"PA27JCV \u2013 sRGB (Velarco)"},
        {"ASUS_Display_AdobeRGB.icm", u"PA27JCV \u2013 Adobe RGB (Velarco)"},
        {"ASUS_Display_Rec2020.icm", u"PA27JCV \u2013 BT.2020 (Velarco)"},
        {"ASUS_Display_DCIP3.icm", u"PA27JCV \u2013 DCI-P3 (Velarco)"},
        {"ASUS_Display_Rec709.icm", u"PA27JCV \u2013 Rec.709 (Velarco)"},
        {"ASUS_Display_DisplayP3.icm", u"PA27JCV \u2013 Display P3 (Velarco)"},
    };
    for (const auto& caso : casi) {
        const Standard& standard = *perFile(caso.file);
        // Reads the raw tag instead of asking LittleCMS, so the comparison covers exactly the
        // units stored in the file.
        EXPECT_EQ(descrizioneScritta(*crea(standard, descrizione("PA27JCV", standard))),
                  caso.descrizione)
            << caso.file;
    }
}

// Whatever a monitor calls itself, the description is one line of well-formed text and the
// profile opens.
TEST(ProfiliStandard, AnOddModelNameIsWrittenAsWellFormedText) {
    // UTF-8 goes in, UTF-16 is expected. Each malformed byte turns into one U+FFFD, and so do NUL
    // and newline. The row with the NUL passes its length, 6, because a plain literal would end at
    // the NUL, and it is split so that \0 and 27 do not merge into one octal escape.
    const struct {
        std::string descrizione;
        std::u16string scritta;
    } casi[] = {
        {"ProArt \"PA27\" d\u2019\u00E9cran", u"ProArt \"PA27\" d\u2019\u00E9cran"},
        {"../../etc/PA27", u"../../etc/PA27"},
        {"PA\U0001F5A5", u"PA\U0001F5A5"},  // beyond the BMP: a surrogate pair
        {"PA\xFF\xC3", u"PA\uFFFD\uFFFD"},  // malformed UTF-8
        {std::string("PA\0"
                     "27\n",
                     6),
         u"PA\uFFFD27\uFFFD"},  // a NUL would cut it short
    };
    const Standard& srgb = *perFile("ASUS_Display_sRGB.icm");
    for (const auto& caso : casi) {
        const std::optional<Byte> byte = crea(srgb, caso.descrizione);
        ASSERT_TRUE(byte);
        EXPECT_TRUE(apri(*byte));
        EXPECT_EQ(descrizioneScritta(*byte), caso.scritta);
    }
}

TEST(ProfiliStandard, TheSameInputsGiveTheSameBytes) {
    const Standard& dci = *perFile("ASUS_Display_DCIP3.icm");
    const Byte primo = *crea(dci, "PA27JCV");
    // Two builds within one second would agree even with a date taken from the clock, so the
    // header's date is compared as well: six 16-bit numbers from byte 24, the year first, 0x07EA
    // being 2026.
    EXPECT_EQ(*crea(dci, "PA27JCV"), primo);
    // The creation date is fixed: 2026-01-01 00:00:00.
    EXPECT_EQ(Byte(primo.begin() + 24, primo.begin() + 36),
              (Byte{0x07, 0xEA, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_NE(*crea(dci, "PA32UCXR"), primo);
    EXPECT_NE(*crea(dci, "PA27JCV", 2.2), primo);
    // 2.6 is the DCI-P3 gamma, so giving it explicitly must change nothing.
    EXPECT_EQ(*crea(dci, "PA27JCV", 2.6), primo);
}

// The monitor's gamma in place of the standard's: the curve follows it, the gamut stays.
TEST(ProfiliStandard, AGammaGivenReplacesTheStandards) {
    const Standard& dci = *perFile("ASUS_Display_DCIP3.icm");
    // None of these is the standard's 2.6, so a gamma that was ignored fails on every round:
    // 0.5^2.6 is 0.165, while 0.5^2.4 is already 0.189.
    for (double gamma : {1.8, 2.2, 2.4}) {
        const Profilo profilo = apri(*crea(dci, "PA27JCV", gamma));
        const auto* curva =
            static_cast<const cmsToneCurve*>(cmsReadTag(profilo.get(), cmsSigGreenTRCTag));
        ASSERT_TRUE(curva);
        EXPECT_NEAR(cmsEvalToneCurveFloat(curva, 0.5f), std::pow(0.5, gamma),
                    0.005 * std::pow(0.5, gamma))
            << gamma;
        // Entry 3 is the white. D65 would give 0.329 here.
        EXPECT_NEAR(primariIcc(profilo.get()).at(3).y, 0.351, 0.002);
    }
}

// Our sRGB profile against LittleCMS's own: a 10×10×10 grid of colours through the transform
// from ours to LittleCMS's lands on average below half a CIEDE2000 unit from where it started.
TEST(ProfiliStandard, SRGBAgreesWithLittleCMSsOwn) {
    const Profilo nostro = apri(*crea(*perFile("ASUS_Display_sRGB.icm"), "PA27JCV"));
    const Profilo suo(cmsCreate_sRGBProfile());
    const Profilo lab(cmsCreateLab4Profile(nullptr));
    const cmsHTRANSFORM verso = cmsCreateTransform(nostro.get(), TYPE_RGB_DBL, suo.get(),
                                                   TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    // Both sets of colours reach Lab through the same LittleCMS profile, so the difference
    // measured comes from our profile and the first transform.
    const cmsHTRANSFORM inLab = cmsCreateTransform(suo.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL,
                                                   INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(verso && inLab);
    std::vector<double> griglia;
    // Dividing by 9 makes the ten steps run from 0 to 1 inclusive, so black, white and the pure
    // primaries are among the 1000 colours.
    for (int r = 0; r < 10; ++r)
        for (int g = 0; g < 10; ++g)
            for (int b = 0; b < 10; ++b) griglia.insert(griglia.end(), {r / 9.0, g / 9.0, b / 9.0});
    // cmsDoTransform counts pixels, not numbers: 3000 doubles are 1000 colours.
    const cmsUInt32Number n = static_cast<cmsUInt32Number>(griglia.size() / 3);
    std::vector<double> mappati(griglia.size());
    cmsDoTransform(verso, griglia.data(), mappati.data(), n);
    std::vector<cmsCIELab> prima(n), dopo(n);
    cmsDoTransform(inLab, griglia.data(), prima.data(), n);
    cmsDoTransform(inLab, mappati.data(), dopo.data(), n);
    cmsDeleteTransform(verso);
    cmsDeleteTransform(inLab);
    double somma = 0;
    for (cmsUInt32Number i = 0; i < n; ++i) somma += cmsCIE2000DeltaE(&prima[i], &dopo[i], 1, 1, 1);
    EXPECT_LT(somma / n, 0.5);
}

// Recognising a standard's profile goes by its colours, never by its name.
TEST(ProfiliStandard, AProfileIsOfTheStandardWhoseColoursItHolds) {
    for (const Standard& profilo : tutti()) {
        const Byte byte = *crea(profilo, "qualunque nome");
        for (const Standard& standard : tutti()) {
            // Rec.709 and sRGB differ in the curve only, DCI-P3 and Display P3 in white and curve.
            EXPECT_EQ(eDelloStandard(byte, standard), profilo.file == standard.file)
                << profilo.file << " as " << standard.file;
        }
    }
    const Standard& p3 = *perFile("ASUS_Display_DisplayP3.icm");
    const Byte p3Byte = *crea(p3, "Display P3");
    // 200 bytes hold the header and five whole table entries, up to byte 192, so the cut falls
    // before any tag data.
    EXPECT_FALSE(eDelloStandard(Byte(p3Byte.begin(), p3Byte.begin() + 200), p3));
    EXPECT_FALSE(eDelloStandard(Byte{}, p3));
    // The gamut and white are right and the curve is close, 0.218 against 0.214 at 0.5, yet it
    // must not pass as Display P3.
    EXPECT_FALSE(eDelloStandard(*crea(p3, "Display P3", 2.2), p3));
}

}  // namespace
}  // namespace velarco::ProfiliStandard
