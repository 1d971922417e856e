#pragma once

#include <string>

#include "platform/ServiziAV.h"

namespace velarco {

// What to do about a monitor bus that exists but cannot be used, in the user's words and the
// interface language: the menu and the panel's status both say it.
std::string rigaProblemaAccesso(const ProblemaAccesso& problema);

}  // namespace velarco
