#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velarco {

// What a child process needs to run on the fake root `radice` with the preload library's
// simulated buses (`bus` as BusI2cFinto::configura reads it). The library is built with the
// build's sanitizers; a program that is not (ddcutil) gets their runtime through it, which
// the runtime must then be told to accept.
inline std::vector<std::string> ambientePreload(const std::filesystem::path& radice,
                                                const std::string& bus) {
    std::string asan = "verify_asan_link_order=0";
    if (const char* gia = std::getenv("ASAN_OPTIONS")) asan = std::string(gia) + ":" + asan;
    return {"LD_PRELOAD=" VELARCO_I2C_FINTO_LIB, "VELARCO_RADICE=" + radice.string(),
            "VELARCO_I2C_FINTO=" + bus, "ASAN_OPTIONS=" + asan};
}

}  // namespace velarco
