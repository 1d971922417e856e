#pragma once

#include <memory>
#include <string>

#include "base/BloccoEsclusivo.h"
#include "base/CartellaRuntime.h"

namespace velarco {

// This machine's DDC/CI bus is one: two programs of ours talking on it at once would garble
// each other's transactions. The running app holds this lock for its whole life, a one-shot
// command for its run. The simulated monitor has a bus of its own per process and needs none.
namespace BloccoBus {

// Tries once to take the lock, a file in `cartella`. None, with why (translated) in
// `motivo`, when another program of ours holds it or the file cannot be locked.
std::unique_ptr<BloccoEsclusivo> prendi(const CartellaRuntime& cartella, std::string& motivo);

}  // namespace BloccoBus

}  // namespace velarco
