#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velarco {

// A monitor control, identified by its VCP code. Wraps an enumeration so that the cases read
// `Ctrl::luminosita` and the type carries its own table (`allCases`, `sempre`).
class Ctrl {
  public:
    enum Caso : std::uint8_t {
        modo = 0xE3,         // ProArt preset mode (high byte of the value = mode code)
        luminosita = 0x10,   // brightness
        contrasto = 0x12,    // contrast
        saturazione = 0x8A,  // saturation
        tinta = 0x90,        // hue
        nitidezza = 0x87,    // sharpness
        gamma = 0x72,        // gamma (high byte carries the choice)
        temperatura = 0x14,  // colour temperature preset
        lucBlu = 0xE6,       // blue-light filter
        volume = 0x62,       // audio volume
        gainR = 0x16,        // red gain (white balance)
        gainG = 0x18,        // green gain
        gainB = 0x1A,        // blue gain
        offR = 0x6C,         // red black level (offset)
        offG = 0x6E,         // green black level
        offB = 0x70,         // blue black level
        ingresso = 0x60,     // input source
        risparmio = 0xE1,    // power saving
        lingua = 0xCC,       // on-screen-display language
        ore = 0xC0,          // usage time (hours)
    };

    constexpr Ctrl(Caso caso) : caso_(caso) {}
    constexpr operator Caso() const { return caso_; }

    // The VCP code.
    constexpr std::uint8_t rawValue() const { return caso_; }
    // The control of a VCP code; none for any other code (the orientation sensor included).
    static std::optional<Ctrl> daRawValue(std::uint8_t codice);

    // The case's name as written here ("luminosita"), for dumps and scenarios, and back.
    std::string_view nome() const;
    static std::optional<Ctrl> daNome(std::string_view nome);

    // Every control in declaration order: the polling order of the value cache.
    static const std::array<Ctrl, 20> allCases;

    // The five controls no ProArt mode ever locks.
    static const std::array<Ctrl, 5> sempre;
    bool inSempre() const;

  private:
    Caso caso_;
};

}  // namespace velarco
