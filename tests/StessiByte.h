#pragma once

// Two byte strings compared as a test reads them: equal, or where they first part ways (the
// offset, the bytes there, both sizes), rather than two whole blobs side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velarco {

inline ::testing::AssertionResult stessiByte(std::span<const std::uint8_t> letti,
                                             std::span<const std::uint8_t> attesi) {
    const std::size_t comuni = std::min(letti.size(), attesi.size());
    const std::size_t primo = static_cast<std::size_t>(
        std::mismatch(letti.begin(), letti.begin() + static_cast<std::ptrdiff_t>(comuni),
                      attesi.begin())
            .first -
        letti.begin());
    if (primo == comuni && letti.size() == attesi.size()) return ::testing::AssertionSuccess();
    const auto byte = [](std::span<const std::uint8_t> b, std::size_t i) {
        char testo[8];
        if (i >= b.size()) return std::string("end");
        std::snprintf(testo, sizeof testo, "0x%02X", b[i]);
        return std::string(testo);
    };
    char dove[48];
    std::snprintf(dove, sizeof dove, "%zu (0x%zX)", primo, primo);
    return ::testing::AssertionFailure()
           << "first difference at offset " << dove << ": " << byte(letti, primo) << " instead of "
           << byte(attesi, primo) << "; " << letti.size() << " bytes read, " << attesi.size()
           << " expected";
}

// The same for a result that may be missing (a template, so that a plain vector still takes
// the overload above).
template <class Byte>
::testing::AssertionResult stessiByte(const std::optional<Byte>& letti,
                                      std::span<const std::uint8_t> attesi) {
    if (!letti)
        return ::testing::AssertionFailure() << "no bytes, " << attesi.size() << " expected";
    return stessiByte(std::span<const std::uint8_t>(*letti), attesi);
}

}  // namespace velarco
