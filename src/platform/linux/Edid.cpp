/*
 * Takes a display's identity, name and serial text out of the first 128 bytes of its EDID. The
 * length and header tests come first, and the fixed offsets used after them, up to the last
 * descriptor's end at 108 + 18 = 126, rely on the length test. Both texts come from the same scan,
 * which differs only in the tag it looks for.
 */
#include "platform/linux/Edid.h"

#include <algorithm>
#include <array>

namespace velarco {

namespace {

constexpr std::array<std::uint8_t, 8> intestazione{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// The four 18-byte descriptors of the base block.
constexpr std::array<std::size_t, 4> descrittori{54, 72, 90, 108};
constexpr std::uint8_t etichettaNome = 0xFC;
constexpr std::uint8_t etichettaSeriale = 0xFF;
constexpr std::size_t testoDescrittore = 13;

// The first descriptor with the tag decides: if its text is blank the answer is none, and later
// ones are not tried.
std::optional<std::string> testoDa(std::span<const std::uint8_t> byte, std::uint8_t etichetta) {
    for (const std::size_t inizio : descrittori) {
        const auto d = byte.subspan(inizio, 18);
        // A display descriptor, not a detailed timing: pixel clock 0, reserved 0, then the tag.
        if (d[0] != 0 || d[1] != 0 || d[2] != 0 || d[3] != etichetta) continue;
        std::string testo;
        for (const std::uint8_t c : d.subspan(5, testoDescrittore)) {
            if (c == 0x0A) break;  // the text ends with a line feed, then space padding
            // Other bytes are dropped without ending the text: 41 01 42 reads as "AB".
            if (c >= 0x20 && c < 0x7F) testo += static_cast<char>(c);
        }
        const std::size_t primo = testo.find_first_not_of(' ');
        if (primo == std::string::npos) return std::nullopt;
        return testo.substr(primo, testo.find_last_not_of(' ') - primo + 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Edid> Edid::analizza(std::span<const std::uint8_t> byte) {
    if (byte.size() < lunghezzaBlocco) return std::nullopt;
    if (!std::equal(intestazione.begin(), intestazione.end(), byte.begin())) return std::nullopt;
    Edid edid;
    edid.identita.produttore = static_cast<std::uint32_t>(byte[8]) << 8 | byte[9];
    // The two halves are stored low byte first, unlike the manufacturer: 34 12 gives 0x1234.
    edid.identita.prodotto = static_cast<std::uint32_t>(byte[11]) << 8 | byte[10];
    edid.identita.seriale = static_cast<std::uint32_t>(byte[15]) << 24 |
                            static_cast<std::uint32_t>(byte[14]) << 16 |
                            static_cast<std::uint32_t>(byte[13]) << 8 | byte[12];
    edid.nome = testoDa(byte.first(lunghezzaBlocco), etichettaNome);
    edid.serialeTesto = testoDa(byte.first(lunghezzaBlocco), etichettaSeriale);
    return edid;
}

}  // namespace velarco
