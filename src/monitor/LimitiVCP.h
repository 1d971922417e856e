#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "monitor/Ctrl.h"

namespace velarco {

// The widths DDC/CI carries: a VCP code is one byte, its value two. A number from outside (a
// menu item, a panel element, the command line) reaches the monitor only within them.
namespace LimitiVCP {

// `n` as a VCP code (0…0xFF) or a VCP value (0…0xFFFF); none when it does not fit.
std::optional<std::uint8_t> codice(std::int64_t n);
std::optional<int> valore(std::int64_t n);

// A control and the value to give it.
struct Scrittura {
    Ctrl ctrl;
    int valore;
};
// [VCP code, value] as menu choices and panel elements carry them: none unless there are
// exactly these two numbers, both fit and the code is a control's.
std::optional<Scrittura> scrittura(std::span<const std::int64_t> numeri);

}  // namespace LimitiVCP

}  // namespace velarco
