// libFuzzer target: the Get VCP reply check on arbitrary bytes (the first is the code asked).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "monitor/DDC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    if (n < 12) return 0;
    std::array<std::uint8_t, 11> risposta{};
    std::memcpy(risposta.data(), dati + 1, risposta.size());
    const auto letto = velarco::DDC::leggiRisposta(risposta, dati[0]);
    if (letto) {
        std::uint8_t somma = 0x50;
        for (std::uint8_t b : risposta) somma ^= b;
        if (somma != 0 || risposta[4] != dati[0] || risposta[3] != 0) std::abort();
        if (letto->cur != (risposta[8] << 8 | risposta[9])) std::abort();
    }
    return 0;
}
