#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velarco {

// An EDID base block made in the test, laid out as monitors send it: header, manufacturer,
// product, serial, a detailed timing, then the name, serial-text and range descriptors, and
// a correct checksum.
struct EdidDiProva {
    std::string produttore = "AUS";  // three letters A-Z
    std::uint16_t prodotto = 0x27A1;
    std::uint32_t seriale = 0x00010203;
    std::optional<std::string> nome = "ASUS PA27JCV";  // at most 13 characters

    std::vector<std::uint8_t> byte() const {
        std::vector<std::uint8_t> b(128, 0);
        const std::uint8_t intestazione[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
        std::copy(std::begin(intestazione), std::end(intestazione), b.begin());
        std::uint16_t codice = 0;
        for (char c : produttore) codice = static_cast<std::uint16_t>(codice << 5 | (c - 'A' + 1));
        b[8] = static_cast<std::uint8_t>(codice >> 8);
        b[9] = static_cast<std::uint8_t>(codice);
        b[10] = static_cast<std::uint8_t>(prodotto);
        b[11] = static_cast<std::uint8_t>(prodotto >> 8);
        for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<std::uint8_t>(seriale >> (8 * i));
        b[16] = 10, b[17] = 34, b[18] = 1, b[19] = 4;  // week 10 of 2024, EDID 1.4
        // 2560x1440 at 60 Hz: a detailed timing, non-zero pixel clock.
        b[54] = 0x56, b[55] = 0x5E, b[56] = 0x00, b[57] = 0xA0, b[58] = 0xA0, b[59] = 0xA0;
        if (nome) {
            descrittore(b, 72, 0xFC, nome);
        } else {
            descrittore(b, 72, 0x10, std::nullopt);  // a dummy descriptor
        }
        descrittore(b, 90, 0xFF, "M1LMQS000123");
        descrittore(b, 108, 0xFD, std::nullopt);
        std::uint8_t somma = 0;
        for (int i = 0; i < 127; ++i) somma = static_cast<std::uint8_t>(somma + b[i]);
        b[127] = static_cast<std::uint8_t>(0x100 - somma);
        return b;
    }

    // A display descriptor: its text ends with a line feed and is padded with spaces.
    static void descrittore(std::vector<std::uint8_t>& b, std::size_t da, std::uint8_t etichetta,
                            const std::optional<std::string>& testo) {
        b[da + 3] = etichetta;
        if (!testo) return;
        std::string campo = testo->substr(0, 13);
        if (campo.size() < 13) campo += '\n';
        campo.resize(13, ' ');
        std::copy(campo.begin(), campo.end(), b.begin() + static_cast<std::ptrdiff_t>(da + 5));
    }
};

}  // namespace velarco
