#pragma once

#include <QMessageBox>
#include <memory>

namespace velarco::Informazioni {

// The project's page, where the source, the issues and the releases are.
inline constexpr const char* paginaProgetto = "https://github.com/velarco/velarco";

// The "About" box, not yet shown: the version, the licence and the project's page as a link.
std::unique_ptr<QMessageBox> riquadro();

}  // namespace velarco::Informazioni
