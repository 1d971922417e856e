#pragma once

namespace velarco {

// A VCP code's current and maximum value as the monitor reports them (both 16-bit unsigned).
struct ValoreVCP {
    int cur = 0;
    int max = 0;

    bool operator==(const ValoreVCP&) const = default;
};

}  // namespace velarco
