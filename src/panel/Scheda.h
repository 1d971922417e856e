#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// The tabs of the control panel, in sidebar order. The raw value is what "schedaPannello"
// stores; titles are the Italian keys of the translation table.
class Scheda {
  public:
    enum Caso { generale, immagine, colore, macpc, finestre, app, rotazione, sistema, manuale };

    constexpr Scheda(Caso caso) : caso_(caso) {}
    constexpr operator Caso() const { return caso_; }

    std::string_view rawValue() const;
    // None for a word that names no tab (the stored default then applies).
    static std::optional<Scheda> daRawValue(std::string_view raw);

    std::string_view titolo() const;  // Italian, shown through L
    std::string_view icona() const;   // a named symbol image
    // Whether the monitor (MonitorASUS::shared()) can use the tab now; without an identified
    // monitor only the tabs that need none.
    bool disponibile() const;

    static const std::array<Scheda, 9> allCases;

    // The user-defaults key of the chosen tab and its default.
    static constexpr const char* chiave = "schedaPannello";
    static constexpr Caso predefinita = generale;

  private:
    Caso caso_;
};

}  // namespace velarco
