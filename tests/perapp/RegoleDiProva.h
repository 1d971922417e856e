#pragma once

#include <string>
#include <vector>

#include "perapp/PresetApp.h"

namespace velarco {

// The two lists of rules the crash test's writer saves in turn: long enough for a save to take
// a while, different in every rule.
inline std::vector<PresetApp::Regola> regoleDiProva(int quale) {
    std::vector<PresetApp::Regola> regole;
    for (int i = 0; i < 150; ++i) {
        const std::string nome = "App " + std::to_string(i) + (quale == 0 ? " è prima" : " → dopo");
        regole.push_back({"com.esempio.app" + std::to_string(i), nome + std::string(40, 'x'),
                          "/Applications/" + nome + ".app", quale == 0 ? 8 : 5});
    }
    return regole;
}

}  // namespace velarco
