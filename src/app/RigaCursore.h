#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velarco {

// A slider row inside a menu: one monitor control, its label and where its slider stands.
// Moving the slider writes the control; the renderer reports every rounded value.
struct RigaCursore {
    std::uint8_t ctrl = 0;      // VCP code of the control the slider drives
    std::string titolo;         // label, already translated
    std::optional<int> valore;  // none while the monitor has not reported it
    int minimo = 0;
    int massimo = 100;

    // The text of the value label: the decimal value, or "…" while it is unknown.
    std::string numero() const { return valore ? std::to_string(*valore) : "…"; }

    bool operator==(const RigaCursore&) const = default;
};

}  // namespace velarco
