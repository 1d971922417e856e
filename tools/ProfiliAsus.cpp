/*
 * Builds ICC display profiles in memory with LittleCMS, one gamut per call. A fixed table holds
 * the primaries, white point and gamma; crea makes a tone curve and an RGB profile from an entry,
 * sets its version, class and two texts, then serialises it and overwrites the creation date. The
 * LittleCMS objects sit in unique_ptrs with deleters of their own, so an early return on failure
 * frees them too.
 */
#include "ProfiliAsus.h"

#include <lcms2.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace velarco::ProfiliAsus {

namespace {

constexpr Cromaticita d65{0.3127, 0.3290};

struct ChiudiProfilo {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct LiberaCurva {
    void operator()(cmsToneCurve* c) const { cmsFreeToneCurve(c); }
};
struct LiberaMlu {
    void operator()(cmsMLU* m) const { cmsMLUfree(m); }
};

// False if the allocation, the text or the tag fails. LittleCMS keeps its own copy in the profile,
// so mlu can be freed on return.
bool scriviTesto(cmsHPROFILE profilo, cmsTagSignature firma, const std::string& testo) {
    const std::unique_ptr<cmsMLU, LiberaMlu> mlu(cmsMLUalloc(nullptr, 1));
    return mlu && cmsMLUsetASCII(mlu.get(), "en", "US", testo.c_str()) &&
           cmsWriteTag(profilo, firma, mlu.get());
}

}  // namespace

const std::vector<Spazio>& spazi() {
    // Built on the first call and kept until exit, so references to its entries stay valid.
    static const std::vector<Spazio> tutti = {
        {"ASUS_Display_sRGB.icm", "ASUS Display sRGB", d65,
         {0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, 0},
        {"ASUS_Display_AdobeRGB.icm", "ASUS Display Adobe RGB", d65,
         {0.640, 0.330}, {0.210, 0.710}, {0.150, 0.060}, 563.0 / 256},
        {"ASUS_Display_Rec2020.icm", "ASUS Display BT.2020", d65,
         {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, 2.4},
        {"ASUS_Display_DCIP3.icm", "ASUS Display DCI-P3", {0.314, 0.351},
         {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, 2.6},
        {"ASUS_Display_Rec709.icm", "ASUS Display Rec.709", d65,
         {0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, 2.4},
        {"ASUS_Display_DisplayP3.icm", "ASUS Display P3", d65,
         {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, 0},
    };
    return tutti;
}

std::optional<std::vector<std::uint8_t>> crea(const Spazio& spazio, double versione) {
    const cmsCIExyY bianco{spazio.bianco.x, spazio.bianco.y, 1.0};
    const cmsCIExyYTRIPLE primari{{spazio.rosso.x, spazio.rosso.y, 1.0},
                                  {spazio.verde.x, spazio.verde.y, 1.0},
                                  {spazio.blu.x, spazio.blu.y, 1.0}};
    // The sRGB curve: IEC 61966-2-1 as LittleCMS's parametric type 4.
    const double srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    // A gamma of 0 picks the parametric curve: an input of 0.5 is above 0.04045 and gives ((0.5 +
    // 0.055) / 1.055)^2.4, about 0.214.
    const std::unique_ptr<cmsToneCurve, LiberaCurva> curva(
        spazio.gamma > 0 ? cmsBuildGamma(nullptr, spazio.gamma)
                         : cmsBuildParametricToneCurve(nullptr, 4, srgb));
    if (!curva) return std::nullopt;
    cmsToneCurve* const curve[3] = {curva.get(), curva.get(), curva.get()};
    const std::unique_ptr<void, ChiudiProfilo> profilo(
        cmsCreateRGBProfile(&bianco, &primari, curve));
    if (!profilo) return std::nullopt;
    // Set before the texts are written: cmsWriteTag picks the description's tag type from the
    // version the profile has at that moment.
    cmsSetProfileVersion(profilo.get(), versione);
    cmsSetDeviceClass(profilo.get(), cmsSigDisplayClass);
    if (!scriviTesto(profilo.get(), cmsSigProfileDescriptionTag, spazio.descrizione) ||
        !scriviTesto(profilo.get(), cmsSigCopyrightTag, "No copyright, generated for Velarco"))
        return std::nullopt;

    // With no buffer the call yields just the size, which the second call needs allocated.
    cmsUInt32Number dimensione = 0;
    if (!cmsSaveProfileToMem(profilo.get(), nullptr, &dimensione)) return std::nullopt;
    std::vector<std::uint8_t> byte(dimensione);
    if (!cmsSaveProfileToMem(profilo.get(), byte.data(), &dimensione)) return std::nullopt;
    byte.resize(dimensione);
    // A fixed creation date (2026-01-01 00:00:00) in place of the time of the build, so every
    // build makes the same bytes.
    constexpr std::uint8_t data[12] = {0x07, 0xEA, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    // Bytes 24 to 35 of the ICC header hold the date as six big-endian 16-bit numbers, year first:
    // 0x07EA is 2026.
    std::copy(std::begin(data), std::end(data), byte.begin() + 24);
    return byte;
}

}  // namespace velarco::ProfiliAsus
