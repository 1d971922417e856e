// libFuzzer target: the colour profile description rewrite on arbitrary bytes, and on a real
// Display P3 profile with the bytes laid over it (XOR, the rest appended), which reaches far
// past the validation that raw bytes seldom get through. What it writes carries its own size,
// keeps every tag inside, and opens in LittleCMS whenever the source did.
#include <lcms2.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "colour/ProfiliColore.h"
#include "colour/ProfiliStandard.h"

namespace {

std::uint32_t leggi32(std::span<const std::uint8_t> b, std::size_t i) {
    return std::uint32_t{b[i]} << 24 | std::uint32_t{b[i + 1]} << 16 |
           std::uint32_t{b[i + 2]} << 8 | b[i + 3];
}

bool apre(std::span<const std::uint8_t> b) {
    cmsHPROFILE profilo = cmsOpenProfileFromMem(b.data(), static_cast<cmsUInt32Number>(b.size()));
    if (!profilo) return false;
    cmsCloseProfile(profilo);
    return true;
}

std::vector<std::uint8_t> displayP3;

void controlla(std::span<const std::uint8_t> sorgente) {
    const auto uscita =
        velarco::ProfiliColore::rinomina(sorgente, "PA27JCV \xE2\x80\x93 \xF0\x9F\x98\x80");
    if (!uscita) return;
    const std::span<const std::uint8_t> b(*uscita);
    if (b.size() <= 132 || leggi32(b, 0) != b.size()) std::abort();
    const std::uint32_t voci = leggi32(b, 128);
    if (voci != leggi32(sorgente, 128) || 132 + 12 * std::uint64_t{voci} > b.size()) std::abort();
    for (std::size_t i = 0; i < voci; ++i) {
        const std::uint64_t posizione = leggi32(b, 136 + 12 * i);
        if (posizione % 4 != 0 || posizione + leggi32(b, 140 + 12 * i) > b.size()) std::abort();
    }
    if (apre(sorgente) && !apre(b)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cmsSetLogErrorHandler([](cmsContext, cmsUInt32Number, const char*) {});
    using velarco::ProfiliStandard::crea, velarco::ProfiliStandard::perFile;
    displayP3 = *crea(*perFile("ASUS_Display_DisplayP3.icm"), "ASUS Display P3");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    controlla({dati, n});
    std::vector<std::uint8_t> sovrapposto = displayP3;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < sovrapposto.size()) {
            sovrapposto[i] ^= dati[i];
        } else {
            sovrapposto.push_back(dati[i]);
        }
    }
    controlla(sovrapposto);
    return 0;
}
