/*
 * Turns a small constant table of colour standards into ICC profile bytes, and tells whether
 * existing profile bytes match one of its rows. A caller gets a row from the table by file name
 * and passes it to the builder, which creates the profile in LittleCMS, sets its version and
 * texts, and saves it to memory. The check builds the same row again with its own curve and
 * compares the two profiles as LittleCMS reads them back, so both sides go through the same white
 * adaptation and rounding. The table is the only state shared between calls, and it is constant.
 */
#include "colour/ProfiliStandard.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>

#include "base/Utf8.h"

namespace velarco::ProfiliStandard {

namespace {

constexpr Cromaticita d65{0.3127, 0.3290};
constexpr wchar_t sostitutivo = 0xFFFD;

struct ChiudiProfilo {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct LiberaCurva {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
struct LiberaMlu {
    void operator()(cmsMLU* m) const { cmsMLUfree(m); }
};

// `testo`'s UTF-16 code units, one per wchar_t as LittleCMS writes them into the profile: a
// malformed UTF-8 sequence and a control character each become U+FFFD, so that no model name
// can cut the text short or make it unreadable.
std::wstring unitaUtf16(std::string_view testo) {
    std::wstring unita;
    for (std::size_t i = 0; i < testo.size();) {
        std::optional<std::u16string> carattere;
        std::size_t lunghezza = 1;
        // Tries prefixes of 1 to 4 bytes and takes the first that decodes: "é" (C3 A9) fails at
        // one byte and is taken at two.
        for (; lunghezza <= 4 && i + lunghezza <= testo.size(); ++lunghezza) {
            carattere = Utf8::utf16(testo.substr(i, lunghezza));
            if (carattere) break;
        }
        // Only one byte is given up, so a good character right after a bad byte survives: C3 41
        // becomes U+FFFD and then "A".
        if (!carattere) {
            unita.push_back(sostitutivo);
            ++i;
            continue;
        }
        // A character beyond U+FFFF arrives as two surrogates and takes two elements. A NUL has to
        // be replaced here because the text is later passed as a C string, which would end at it.
        for (char16_t u : *carattere) unita.push_back(u < 0x20 || u == 0x7F ? sostitutivo : u);
        i += lunghezza;
    }
    return unita;
}

bool scriviTesto(cmsHPROFILE profilo, cmsTagSignature firma, std::string_view testo) {
    const std::unique_ptr<cmsMLU, LiberaMlu> mlu(cmsMLUalloc(nullptr, 1));
    const std::wstring unita = unitaUtf16(testo);
    // cmsWriteTag stores its own duplicate of the text, so `mlu` can be freed on return.
    return mlu && cmsMLUsetWide(mlu.get(), "en", "US", unita.c_str()) &&
           cmsWriteTag(profilo, firma, mlu.get());
}

using Profilo = std::unique_ptr<void, ChiudiProfilo>;

Profilo apri(std::span<const std::uint8_t> byte) {
    return Profilo(cmsOpenProfileFromMem(byte.data(), static_cast<cmsUInt32Number>(byte.size())));
}

constexpr std::array<cmsTagSignature, 3> coloranti = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                                      cmsSigBlueColorantTag};
constexpr std::array<cmsTagSignature, 3> curveTono = {cmsSigRedTRCTag, cmsSigGreenTRCTag,
                                                      cmsSigBlueTRCTag};

}  // namespace

std::span<const Standard> tutti() {
    // Static storage keeps the returned span, and the pointers perFile() takes from it, valid for
    // the whole run. DCI-P3 and Display P3 have the same primaries and differ in white and curve.
    static constexpr Standard elenco[] = {
        {"ASUS_Display_sRGB.icm", "sRGB", d65, {0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, 0},
        {"ASUS_Display_AdobeRGB.icm",
         "Adobe RGB",
         d65,
         {0.640, 0.330},
         {0.210, 0.710},
         {0.150, 0.060},
         563.0 / 256},
        {"ASUS_Display_Rec2020.icm",
         "BT.2020",
         d65,
         {0.708, 0.292},
         {0.170, 0.797},
         {0.131, 0.046},
         2.4},
        {"ASUS_Display_DCIP3.icm",
         "DCI-P3",
         {0.314, 0.351},
         {0.680, 0.320},
         {0.265, 0.690},
         {0.150, 0.060},
         2.6,
         true},
        {"ASUS_Display_Rec709.icm",
         "Rec.709",
         d65,
         {0.640, 0.330},
         {0.300, 0.600},
         {0.150, 0.060},
         2.4},
        {"ASUS_Display_DisplayP3.icm",
         "Display P3",
         d65,
         {0.680, 0.320},
         {0.265, 0.690},
         {0.150, 0.060},
         0},
    };
    return elenco;
}

const Standard* perFile(std::string_view file) {
    const std::span<const Standard> elenco = tutti();
    const auto trovato = std::find_if(elenco.begin(), elenco.end(),
                                      [&](const Standard& s) { return s.file == file; });
    return trovato == elenco.end() ? nullptr : &*trovato;
}

std::string descrizione(std::string_view modello, const Standard& standard) {
    return std::string(modello) + " \u2013 " + std::string(standard.spazio) + " (Velarco)";
}

std::optional<std::vector<std::uint8_t>> crea(const Standard& standard,
                                              std::string_view descrizione,
                                              std::optional<double> gamma, double versione) {
    const cmsCIExyY bianco{standard.bianco.x, standard.bianco.y, 1.0};
    const cmsCIExyYTRIPLE primari{{standard.rosso.x, standard.rosso.y, 1.0},
                                  {standard.verde.x, standard.verde.y, 1.0},
                                  {standard.blu.x, standard.blu.y, 1.0}};
    // A given gamma wins over the standard's, even for a row that uses the sRGB curve; a result of
    // 0 selects that curve below.
    const double potenza = gamma.value_or(standard.gamma);
    // The sRGB curve: IEC 61966-2-1 as LittleCMS's parametric type 4.
    const double srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    const std::unique_ptr<cmsToneCurve, LiberaCurva> curva(
        potenza > 0 ? cmsBuildGamma(nullptr, potenza)
                    : cmsBuildParametricToneCurve(nullptr, 4, srgb));
    if (!curva) return std::nullopt;
    cmsToneCurve* const curve[3] = {curva.get(), curva.get(), curva.get()};
    const std::unique_ptr<void, ChiudiProfilo> profilo(
        cmsCreateRGBProfile(&bianco, &primari, curve));
    if (!profilo) return std::nullopt;
    // Set before the texts are written, because LittleCMS picks the description's tag type from
    // the version at that moment.
    cmsSetProfileVersion(profilo.get(), versione);
    cmsSetDeviceClass(profilo.get(), cmsSigDisplayClass);
    if (!scriviTesto(profilo.get(), cmsSigProfileDescriptionTag, descrizione) ||
        !scriviTesto(profilo.get(), cmsSigCopyrightTag, "No copyright, generated for Velarco"))
        return std::nullopt;

    cmsUInt32Number dimensione = 0;
    // The first call, without a buffer, only measures; the second fills the buffer.
    if (!cmsSaveProfileToMem(profilo.get(), nullptr, &dimensione)) return std::nullopt;
    std::vector<std::uint8_t> byte(dimensione);
    if (!cmsSaveProfileToMem(profilo.get(), byte.data(), &dimensione)) return std::nullopt;
    byte.resize(dimensione);
    // A fixed creation date (2026-01-01 00:00:00) in place of the time it was made, so the
    // same inputs make the same bytes.
    constexpr std::uint8_t data[12] = {0x07, 0xEA, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    // The header's date is six big-endian 16-bit numbers from byte 24, year first: 0x07EA is 2026.
    std::copy(std::begin(data), std::end(data), byte.begin() + 24);
    return byte;
}

bool eDelloStandard(std::span<const std::uint8_t> profilo, const Standard& standard) {
    // No gamma is passed, so DCI-P3 is compared at 2.6 whatever the monitor is set to.
    const std::optional<std::vector<std::uint8_t>> proprio = crea(standard, standard.spazio);
    if (!proprio) return false;
    const Profilo atteso = apri(*proprio);
    const Profilo letto = apri(profilo);
    if (!atteso || !letto || cmsGetColorSpace(letto.get()) != cmsSigRgbData) return false;
    for (cmsTagSignature firma : coloranti) {
        // The tags read here belong to their profiles and must not be freed; they last as long as
        // `atteso` and `letto`.
        const auto* a = static_cast<const cmsCIEXYZ*>(cmsReadTag(atteso.get(), firma));
        const auto* l = static_cast<const cmsCIEXYZ*>(cmsReadTag(letto.get(), firma));
        if (!a || !l) return false;
        if (std::abs(a->X - l->X) > 0.002 || std::abs(a->Y - l->Y) > 0.002 ||
            std::abs(a->Z - l->Z) > 0.002)
            return false;
    }
    for (cmsTagSignature firma : curveTono) {
        const auto* a = static_cast<const cmsToneCurve*>(cmsReadTag(atteso.get(), firma));
        const auto* l = static_cast<const cmsToneCurve*>(cmsReadTag(letto.get(), firma));
        if (!a || !l) return false;
        const float meta = cmsEvalToneCurveFloat(a, 0.5f);
        // The tolerance is relative to the expected value: the sRGB curve gives about 0.2140 at
        // 0.5, so the margin is about 0.0011, and a pure 2.2 power, at about 0.2176, is refused.
        if (std::abs(cmsEvalToneCurveFloat(l, 0.5f) - meta) > 0.005f * meta) return false;
    }
    return true;
}

}  // namespace velarco::ProfiliStandard
