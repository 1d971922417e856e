// libFuzzer target: the capability-string parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "monitor/MonitorASUS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    const auto mappa = velarco::MonitorASUS::analizza(testo);
    // A map must come back exactly when the text contains "vcp(", however broken the rest is;
    // abort makes libFuzzer report the input.
    if (mappa.has_value() != (testo.find("vcp(") != std::string_view::npos)) std::abort();
    if (mappa) {
        for (const auto& [code, valori] : *mappa) {
            for (int valore : valori) {
                // Each listed value has to fit in 16 bits.
                if (valore < 0 || valore > 0xFFFF) std::abort();
            }
        }
    }
    return 0;
}
