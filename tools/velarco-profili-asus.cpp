// velarco-profili-asus OUTPUT.cpp: writes the C++ source that gives the simulated DisplayWidget
// Center its ASUS-style colour profiles (platform/sim/ProfiliDisplayWidget.h), made here by the
// colour library's generator. Run by the build; exit code 1 when LittleCMS or the write fails.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "colour/ProfiliStandard.h"

int main(int argc, char** argv) {
    using namespace velarco;
    if (argc != 2) {
        std::cerr << "usage: velarco-profili-asus OUTPUT.cpp\n";
        return 2;
    }
    std::ofstream uscita(argv[1], std::ios::binary | std::ios::trunc);
    uscita << "// Written by velarco-profili-asus during the build.\n"
              "#include \"platform/sim/ProfiliDisplayWidget.h\"\n\n"
              "namespace velarco::ProfiliDisplayWidget {\n\nnamespace {\n";
    const auto spazi = ProfiliStandard::tutti();
    for (std::size_t i = 0; i < spazi.size(); ++i) {
        const auto byte = ProfiliStandard::crea(spazi[i], "ASUS " + std::string(spazi[i].spazio));
        if (!byte) {
            std::cerr << "velarco-profili-asus: LittleCMS could not build " << spazi[i].file
                      << "\n";
            return 1;
        }
        uscita << "constexpr std::uint8_t profilo" << i << "[] = {";
        for (std::size_t k = 0; k < byte->size(); ++k) {
            uscita << (k % 16 == 0 ? "\n   " : "") << ' ' << unsigned{(*byte)[k]} << ',';
        }
        uscita << "\n};\n";
    }
    uscita << "\n}  // namespace\n\nstd::span<const File> tutti() {\n"
              "    static constexpr File file[] = {\n";
    for (std::size_t i = 0; i < spazi.size(); ++i) {
        uscita << "        {\"" << spazi[i].file << "\", profilo" << i << "},\n";
    }
    uscita << "    };\n    return file;\n}\n\n}  // namespace velarco::ProfiliDisplayWidget\n";
    uscita.close();
    if (!uscita) {
        std::cerr << "velarco-profili-asus: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
