#pragma once

#include <string>

// "major.minor.release.build" of the running program; "0.0.0.0" when it carries none.
std::string ObterVersaoAtual();
